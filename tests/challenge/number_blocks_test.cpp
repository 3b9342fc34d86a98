/*
 * Checks when number blocks are put into a scene and how many. InsNumbers copies the digit
 * templates in batches of fifty: one at its first run, then another when an Answer appears whose
 * digit no present block shows. The tests set up the factory and the slots by hand, let frames run
 * and count the Number components.
 */
#include "challenge/answer.h"
#include "challenge/ins_numbers.h"

#include "challenge/challenge_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace nb {
namespace {

using NumberBlocksTest = test::ChallengeTest;

std::vector<Number*> Blocks() { return FindObjectsOfType<Number>(); }

InsNumbers* AddFactory(SceneObject* numParent, Transform* parent) {
    SceneObject* go = SceneObject::Create("InsNumbers", parent);
    InsNumbers* factory = go->AddComponent<InsNumbers>();
    factory->numParent = numParent;
    return factory;
}

TEST_F(NumberBlocksTest, TheFactoryPlacesABatchOfFiftyAtItsFirstRun) {
    SceneObject* holder = SceneObject::Create("Blocks");
    // The offset of 10 separates local from world placing: the x range checked below, -1.6 to 2.6,
    // fits positions measured from the holder.
    holder->transform()->SetPosition({10, 0, 0});
    AddFactory(BlockTemplates(), holder->transform());
    EXPECT_TRUE(Blocks().empty());
    Frame();
    std::vector<Number*> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 50u);
    std::vector<int> digits;
    for (Transform* child : holder->transform()->children()) {
        Number* block = child->sceneObject()->GetComponent<Number>();
        if (!block) continue; // the factory itself
        digits.push_back(block->number);
        Vec3 p = child->localPosition();
        EXPECT_TRUE(p.x >= -1.6f && p.x <= 2.6f && p.y >= 0.6f && p.y <= 2.8f && p.z == 0.5f)
            << p.x << " " << p.y << " " << p.z;
    }
    std::vector<int> expected;
    for (int d = 0; d < 10; ++d)
        expected.insert(expected.end(), 5, d);
    EXPECT_EQ(digits, expected) << "five of each template, in template order";
}

TEST_F(NumberBlocksTest, AnEquationBringsABatchOnlyWhenNoBlockShowsItsAnswer) {
    AddFactory(BlockTemplates(), nullptr);
    Frame();
    ASSERT_EQ(Blocks().size(), 50u);

    struct Case {
        int answer;
        int removeDigit; // blocks of this digit are taken out first; -1 none
        size_t blocksAfter;
    };
    // The cases share one scene, so the counts build up. Taking out five 3s leaves 45, and a batch
    // makes 95; the next 3 finds blocks and adds none. By then two batches hold ten 0s, so taking
    // them out leaves 85, and another fifty makes 135.
    const Case cases[] = {{7, -1, 50}, {3, 3, 95}, {3, -1, 95}, {0, 0, 135}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        if (c.removeDigit >= 0)
            for (Number* block : Blocks())
                if (block->number == c.removeDigit) DestroyImmediate(block->go());
        SceneObject* holder = SceneObject::Create("AnswerHolder");
        holder->AddComponent<Answer>()->answer = c.answer;
        Frame();
        EXPECT_EQ(Blocks().size(), c.blocksAfter);
        DestroyImmediate(holder);
    }
}

TEST_F(NumberBlocksTest, WithoutAFactoryOrTemplatesNothingIsCreated) {
    SceneObject::Create("AnswerHolder")->AddComponent<Answer>()->answer = 4;
    Frame();
    AddFactory(nullptr, nullptr);
    Frame();
    EXPECT_TRUE(Blocks().empty());
}

} // namespace
} // namespace nb
