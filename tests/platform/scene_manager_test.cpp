/*
 * Checks how scenes are registered under a name, built and replaced. LoadSceneNow builds at once
 * and is refused inside a frame; LoadScene only queues the change, which Step carries out at the
 * end of the frame by destroying the old scene and building the new one. Trees marked with
 * DontDestroyOnLoad move to the engine's surviving scene and stay findable. The builder registered
 * in SetUp counts its runs and logs callbacks, so the tests can tell when each step happened.
 */
#include "platform/engine.h"
#include "platform/scene_manager.h"

#include "recorder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace nb {
namespace {

using Log = std::vector<std::string>;

class Keeper : public Behaviour {};

class SceneManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Captures this, so each test registers the name again with its own fixture.
        SceneManager::Register("TestLevel", [this](Scene&) {
            ++builds;
            SceneObject* root = SceneObject::Create("Level");
            root->AddComponent<test::Recorder>(&log, "level");
            root->CreateChild("Floor");
        });
    }
    // Declared before engine and so destroyed after it, since callbacks during the engine's
    // teardown may still write here.
    test::CallLog log;
    int builds = 0;
    Engine engine;
};

TEST_F(SceneManagerTest, LoadReplacesTheSceneAtTheEndOfTheFrame) {
    engine.LoadSceneNow("TestLevel");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "TestLevel");
    EXPECT_EQ(log.entries, (Log{"level:create", "level:enable"})); // after the builder returned
    Ref<SceneObject> firstLevel = SceneObject::Find("Level");
    engine.Step(0.01f);
    log.Clear();

    EXPECT_FALSE(engine.sceneLoadPending());
    SceneManager::LoadScene("TestLevel");
    EXPECT_TRUE(firstLevel); // not before the frame ends
    EXPECT_TRUE(engine.sceneLoadPending());
    engine.Step(0.01f);
    EXPECT_FALSE(firstLevel);
    EXPECT_FALSE(engine.sceneLoadPending());
    // One build from LoadSceneNow and one from the queued load.
    EXPECT_EQ(builds, 2);
    // The new level has been created and enabled but not started, as it was built at the end of
    // the frame.
    EXPECT_EQ(log.entries.back(), "level:enable");
    EXPECT_NE(SceneObject::Find("Level/Floor"), nullptr);
    EXPECT_THROW(SceneManager::LoadScene("Nowhere"), UsageError);

    // Loading at once from inside a frame would destroy the caller under its own callback.
    bool threw = false;
    engine.AddHook(FrameStage::Render, [&] {
        try {
            engine.LoadSceneNow("TestLevel");
        } catch (const UsageError&) {
            threw = true;
        }
    });
    engine.Step(0.01f);
    EXPECT_TRUE(threw);
}

TEST_F(SceneManagerTest, ObjectsMarkedToSurviveMoveAlong) {
    engine.LoadSceneNow("TestLevel");
    SceneObject* keeper = SceneObject::Create("Keeper");
    keeper->AddComponent<Keeper>();
    SceneObject* keptChild = keeper->CreateChild("Child");
    DontDestroyOnLoad(keptChild); // takes its root along
    Ref<SceneObject> kept = keeper;
    Ref<SceneObject> dropped = SceneObject::Find("Level");

    SceneManager::LoadScene("TestLevel");
    engine.Step(0.01f);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(kept->scene(), &engine.survivingScene());
    EXPECT_EQ(FindObjectOfType<Keeper>(), kept->GetComponent<Keeper>());
    EXPECT_EQ(SceneObject::Find("Keeper/Child"), keptChild);
}

TEST_F(SceneManagerTest, NamesListsEveryRegisteredSceneInOrder) {
    SceneManager::Register("AnotherTestLevel", [](Scene&) {});
    std::vector<std::string> names = SceneManager::Names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::count(names.begin(), names.end(), "TestLevel"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "AnotherTestLevel"), 1);
}

} // namespace
} // namespace nb
