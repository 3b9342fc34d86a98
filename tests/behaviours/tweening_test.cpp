/*
 * Runs the Tweening component on small object trees against the game clock and checks the sizes at
 * the start and end of growing, then the shrink and the destruction that follows. RunFor steps
 * whole frames, so its times round up to the next sixtieth of a second.
 */
#include "behaviours/tweening.h"

#include "platform/engine.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

constexpr float kDt = 1 / 60.0f;

class TweeningTest : public ::testing::Test {
  protected:
    Engine engine;
    // Frames until the game clock has passed `seconds` from now.
    void RunFor(float seconds) {
        const float until = Time::time() + seconds;
        // The small slack keeps rounding in the summed clock from adding a frame.
        while (Time::time() < until - 1e-4f)
            engine.Step(kDt);
    }
};

TEST_F(TweeningTest, PartsGrowFromNothingToAUniformScaleOfTheirOwnX) {
    SceneObject* root = SceneObject::Create("Equation");
    struct Part {
        Vec3 designed, grown;
    };
    const Part parts[] = {{{2, 3, 4}, {2, 2, 2}}, {{1, 1, 1}, {1, 1, 1}}, {{0.5f, 7, 7}, {0.5f, 0.5f, 0.5f}}};
    for (const Part& part : parts)
        root->CreateChild("Part")->transform()->SetLocalScale(part.designed);
    SceneObject* deep = root->transform()->GetChild(0)->sceneObject()->CreateChild("Deep");
    deep->transform()->SetLocalScale({3, 3, 3});
    root->AddComponent<Tweening>();

    engine.Step(kDt);
    for (int i = 0; i < 3; ++i) {
        Vec3 s = root->transform()->GetChild(i)->localScale();
        EXPECT_LT(s.x, 0.1f * parts[i].grown.x) << "starts from zero size";
        EXPECT_FLOAT_EQ(s.x, s.y);
        EXPECT_FLOAT_EQ(s.y, s.z);
    }
    RunFor(0.5f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(root->transform()->GetChild(i)->localScale(), parts[i].grown);
    EXPECT_EQ(deep->transform()->localScale(), Vec3(3, 3, 3)) << "only direct children";
}

TEST_F(TweeningTest, ResizeDownShrinksThenDestroysEverythingAfterOneSecond) {
    SceneObject* root = SceneObject::Create("Equation");
    SceneObject* text = root->CreateChild("Text");
    Tweening* tweening = root->AddComponent<Tweening>();
    tweening->speed = 0.25f;
    RunFor(0.3f);
    // Parented after the growth, so it shows that the destruction takes the root's children as
    // they are by then.
    SceneObject* block = SceneObject::Create("Block");
    block->transform()->SetParent(root->transform()); // the settled number block
    Ref<SceneObject> rootRef = root, textRef = text, blockRef = block;

    tweening->ResizeDown();
    RunFor(0.3f);
    EXPECT_EQ(text->transform()->localScale(), Vec3(0.05f, 0.05f, 0.05f));
    // Frames are whole: 18 + 41 = 59 frames have run after this wait and 62 after the next, on
    // either side of the 60 that make one second.
    RunFor(0.68f);
    EXPECT_TRUE(rootRef && textRef && blockRef) << "still there at 0.98 s";
    RunFor(0.04f);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(textRef);
    EXPECT_FALSE(blockRef);
}

} // namespace
} // namespace nb
