/*
 * Checks delayed writes to VarTime fields looked up by name. VarTimeSet stamps the field with the
 * current game time at once and stores the boxed value when the wait is over; a newer request on
 * the same field replaces the older one. The fixture supplies the GameController that takes the
 * requests, a Door with one instance field and one static field, and a clock moved in fixed steps.
 */
#include "core/var_time.h"

#include "core/a.h"
#include "core/core_fixture.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::CoreTest;

class Door : public MB {
  public:
    VarTime<float> openness{0, 0};
    static inline VarTime<int> lock{0, 0};
};
// Set during static initialisation, so the names are registered before a test runs. The static
// field needs Door named explicitly, as a plain pointer to it carries no class.
const bool kDoorFields =
    VarTimeFields::Add("openness", &Door::openness) && VarTimeFields::AddStatic<Door>("lock", &Door::lock);

class VarTimeTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        gc_ = AddController();
        door_ = SceneObject::Create("Door")->AddComponent<Door>();
        Frame();
    }
    // Frames of 0.05 s until the clock reaches `time`.
    void RunTo(float time) {
        // The margin absorbs rounding from adding 0.05 repeatedly, which could otherwise cost an
        // extra frame.
        while (Time::time() < time - 1e-4f)
            engine_->Step(0.05f);
    }
    GameController* gc_ = nullptr;
    Door* door_ = nullptr;
};

TEST_F(VarTimeTest, HolderSetsStampTheGameClock) {
    RunTo(0.5f);
    VarTime<float> holder;
    holder.Set(3.0f);
    EXPECT_EQ(holder.value, 3.0f);
    EXPECT_FLOAT_EQ(holder.time, Time::time());
    holder.Set(4.0f, 9.0f);
    EXPECT_EQ(holder.time, 9.0f);
}

TEST_F(VarTimeTest, TheLastRequestOnAFieldWins) {
    const float start = Time::time();
    gc_->VarTimeSet(door_, "openness", Boxed{1.0f}, 1.0f);
    EXPECT_EQ(door_->openness.value, 0.0f) << "only stamped at once";
    EXPECT_FLOAT_EQ(door_->openness.time, start);
    RunTo(start + 0.1f);
    VarTime<float>::Set(door_, "openness", 2.0f, 1.0f);
    const float second = Time::time();

    RunTo(start + 1.05f); // the first request's wait is over, but it was overtaken
    EXPECT_EQ(door_->openness.value, 0.0f);
    // The second request came about 0.1 s after the first, so its value is due near start + 1.1;
    // this stops just short of that.
    RunTo(second + 0.95f);
    EXPECT_EQ(door_->openness.value, 0.0f);
    RunTo(second + 1.1f);
    EXPECT_EQ(door_->openness.value, 2.0f);
    EXPECT_GE(door_->openness.time, second + 1.0f);
}

TEST_F(VarTimeTest, StaticFieldsAndMistakes) {
    gc_->VarTimeSet(door_, "lock", Boxed{7}, 0.2f);
    RunTo(Time::time() + 0.3f);
    EXPECT_EQ(Door::lock.value, 7);
    EXPECT_THROW(gc_->VarTimeSet(door_, "missing", Boxed{1}, 0), UsageError);
    EXPECT_THROW(gc_->VarTimeSet(gc_, "openness", Boxed{1.0f}, 0), UsageError) << "not a door";
    EXPECT_THROW(gc_->VarTimeSet(nullptr, "openness", Boxed{1.0f}, 0), NullError);
    gc_->VarTimeSet(door_, "openness", Boxed{std::string("wide")}, 0.1f);
    // The call accepts the wrong type; the error surfaces when the wait ends and the value is
    // written.
    EXPECT_THROW(RunTo(Time::time() + 0.2f), CastError);
}

TEST_F(VarTimeTest, ADestroyedTargetIsLeftAlone) {
    gc_->VarTimeSet(door_, "openness", Boxed{1.0f}, 0.2f);
    Destroy(door_);
    EXPECT_NO_THROW(RunTo(Time::time() + 0.4f));
}

} // namespace
} // namespace nb
