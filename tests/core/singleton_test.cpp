/*
 * Pins down which object a Singleton's Instance() hands out. An active component already in a
 * scene is returned where it stands; failing that, a new one is made on its own object in the
 * surviving scene. A reload destroys the scene's old instance, so later lookups must reach the new
 * scene's component, checked here through A::GC().
 */
#include "core/singleton.h"

#include "core/a.h"
#include "core/core_fixture.h"
#include "platform/scene_manager.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::CoreTest;

class Spawner : public Singleton<Spawner> {
  public:
    int bots = 2;
};

// Asks for its own instance while it is being created.
class Eager : public Singleton<Eager> {
  public:
    Eager* seenAtCreation = nullptr;
    void OnCreate() override { seenAtCreation = Instance(); }
};

using SingletonTest = CoreTest;

TEST_F(SingletonTest, FindsTheSceneComponentOrCreatesOneThatSurvivesLoads) {
    SceneObject* holder = SceneObject::Create("Holder");
    Spawner* placed = holder->AddComponent<Spawner>();
    placed->bots = 6;
    EXPECT_EQ(Spawner::Instance(), placed);
    EXPECT_EQ(holder->scene(), &engine_->activeScene()) << "a found instance is not moved";

    // Removed at once, so the next lookup finds nothing and must create; bots going from 6 back to
    // 2 shows that no setting carries over.
    DestroyImmediate(holder);
    Spawner* made = Spawner::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->go()->name, "Spawner");
    EXPECT_EQ(made->bots, 2) << "default settings only";
    EXPECT_EQ(made->go()->scene(), &engine_->survivingScene());
    EXPECT_EQ(Spawner::Instance(), made);
}

TEST_F(SingletonTest, InactiveComponentsAreNotFound) {
    SceneObject* holder = SceneObject::Create("Holder");
    Spawner* hidden = holder->AddComponent<Spawner>();
    holder->SetActive(false);
    EXPECT_NE(Spawner::Instance(), hidden);
}

TEST_F(SingletonTest, AfterAReloadTheNewScenesComponentServes) {
    SceneManager::Register("SingletonScene",
                           [](Scene&) { SceneObject::Create("GC")->AddComponent<GameController>(); });
    engine_->LoadSceneNow("SingletonScene");
    // Held as a Ref because the reload destroys the controller: the Ref then tests false, where a
    // raw pointer would dangle.
    Ref<GameController> first = A::GC();
    ASSERT_TRUE(first);
    engine_->LoadSceneNow("SingletonScene");
    EXPECT_FALSE(first);
    GameController* second = A::GC();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->go()->scene(), &engine_->activeScene());
}

TEST_F(SingletonTest, CreationCallbacksSeeTheInstanceBeingCreated) {
    // The nested Instance() call in OnCreate must find the half-made object instead of starting a
    // second creation.
    Eager* eager = Eager::Instance();
    EXPECT_EQ(eager->seenAtCreation, eager);
}

} // namespace
} // namespace nb
