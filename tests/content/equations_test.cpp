/*
 * Tests the equation templates in three ways. The default set's printed text is solved by a
 * separate reader and compared with the Answer on the holder, the scene objects are probed for the
 * parts that tweening and dragging need, and the templates of each shared fact set are matched by
 * index against that set's facts. The tests reach into a template by child path, with Equation and
 * EquationEnd for the text and AnswerHolder/Answer for the slot, so these names are part of what a
 * template must keep.
 */
#include "content/equations.h"

#include "behaviours/tweening.h"
#include "challenge/answer.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/render/text_mesh.h"
#include "platform/resources.h"
#include "support/equation_reader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace nb {
namespace {

using Reader = test::EquationReader;

class EquationsTest : public ::testing::Test {
  protected:
    void TearDown() override { Resources::Clear(); }
};

TEST_F(EquationsTest, EveryPrintedEquationSolvesToItsSlotsAnswer) {
    std::vector<Ref<SceneObject>> templates = EquationTemplates();
    ASSERT_GE(templates.size(), 20u);
    std::set<int> answersOfFirstSixteen;
    int previousOperators = 0;
    for (size_t i = 0; i < templates.size(); ++i) {
        ASSERT_TRUE(templates[i]);
        SceneObject& root = *templates[i];
        SCOPED_TRACE(root.name);
        Transform* text = root.transform()->Find("Equation");
        Transform* holder = root.transform()->Find("AnswerHolder");
        // Fatal, because the lines below dereference both children.
        ASSERT_TRUE(text && holder);
        TextMesh* printed = text->sceneObject()->GetComponent<TextMesh>();
        Answer* answer = holder->sceneObject()->GetComponent<Answer>();
        ASSERT_TRUE(printed && answer);

        Reader reader(printed->text);
        // The number worked out from the text must equal the stored integer exactly, so an
        // equation that solves to 3.5 matches no answer.
        EXPECT_EQ(reader.Equation(), double(answer->answer)) << printed->text;
        EXPECT_TRUE(answer->answer >= 0 && answer->answer <= 9) << "blocks show single digits";
        // Equal operator counts may follow each other: 1, 1, 2 passes and 1, 2, 1 fails.
        EXPECT_GE(reader.operators(), previousOperators) << "easier ones first";
        previousOperators = reader.operators();
        if (i < 16) answersOfFirstSixteen.insert(answer->answer);
    }
    // Answers lie in 0 to 9, so ten different values mean each digit occurs. Sixteen templates
    // leave room for six repeats.
    EXPECT_EQ(answersOfFirstSixteen.size(), 10u) << "the first levels ask for every digit";
}

TEST_F(EquationsTest, TemplatesAreLaidOutForTheTweenAndTheDrag) {
    for (const Ref<SceneObject>& root : EquationTemplates()) {
        SCOPED_TRACE(root->name);
        EXPECT_NE(root->GetComponent<Tweening>(), nullptr);
        EXPECT_EQ(root->scene(), nullptr) << "a template stands outside the scenes";
        Transform* slot = root->transform()->Find("AnswerHolder/Answer");
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->sceneObject()->layer(), kAnswerLayer);
        EXPECT_NE(slot->sceneObject()->GetComponent<BoxCollider>(), nullptr);
    }
    EXPECT_EQ(LayerMask::NameToLayer("Answer"), kAnswerLayer);
    // Two separate calls must give the same object, so a change made to a template through one
    // call shows up for later callers.
    EXPECT_EQ(EquationTemplates()[3].get(), EquationTemplates()[3].get()) << "built once";
}

// Every generated set's templates: the slot at one place whatever the form, the printed text
// on either side of it, and the slot's Answer saying what the template prints.
TEST_F(EquationsTest, EverySetsTemplatesPutTheSlotWhereTheMissingNumberIs) {
    // The first default template's slot is the yardstick for the slots of the other sets.
    const Vec3 slotAt = EquationTemplates()[0]->transform()->Find("AnswerHolder/Answer")->position();
    for (const FactSetRow& row : FactSets()) {
        if (!row.shared) continue; // the player's own: challenge/fact_sets_test
        const std::string_view set = row.id;
        SCOPED_TRACE(set);
        const std::vector<Ref<SceneObject>> templates = EquationTemplates(set);
        const std::vector<Fact> facts = FactsOf(set);
        // Fatal, because the loop uses one index for both lists.
        ASSERT_EQ(templates.size(), facts.size());
        std::set<std::string> forms;
        for (size_t i = 0; i < templates.size(); ++i) {
            SceneObject& root = *templates[i];
            const Fact& fact = facts[i];
            Transform* slot = root.transform()->Find("AnswerHolder/Answer");
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(slot->position(), slotAt) << fact.printed;
            Answer* answer = slot->parent()->sceneObject()->GetComponent<Answer>();
            EXPECT_EQ(answer->answer, fact.answer);
            EXPECT_EQ(answer->printed, fact.printed);
            EXPECT_EQ(root.name, fact.printed);

            // Left text, slot, right text, in that order along x, and together the printed text.
            std::string shown = "?";
            // Either text may be missing, when the slot opens or closes the equation. Left "3 +"
            // and right "= 5" build "3 + ? = 5". The anchors make longer text grow away from the
            // slot.
            if (Transform* left = root.transform()->Find("Equation")) {
                EXPECT_LT(left->position().x, slotAt.x);
                EXPECT_EQ(left->sceneObject()->GetComponent<TextMesh>()->anchor, TextAnchor::MiddleRight);
                shown = left->sceneObject()->GetComponent<TextMesh>()->text + " " + shown;
            }
            if (Transform* right = root.transform()->Find("EquationEnd")) {
                EXPECT_GT(right->position().x, slotAt.x);
                EXPECT_EQ(right->sceneObject()->GetComponent<TextMesh>()->anchor, TextAnchor::MiddleLeft);
                shown += " " + right->sceneObject()->GetComponent<TextMesh>()->text;
            }
            EXPECT_EQ(shown, fact.printed);
            // An empty text before the slot counts as "first", even if nothing follows it either.
            forms.insert(fact.Before().empty() ? "first" : fact.After().empty() ? "last" : "middle");
        }
        if (set != kMixedSet) {
            EXPECT_GE(forms.size(), 2u) << "a set asks for the missing number too";
        }
    }
}

} // namespace
} // namespace nb
