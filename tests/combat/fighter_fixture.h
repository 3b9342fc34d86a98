// Fighters on the real rig in a headless engine, stepped with a fixed dt of 1/64 s (exact in
// binary, so times like 0.125 s fall on frame boundaries).
#pragma once

#include "combat/bot.h"
#include "combat/player.h"
#include "content/fighter_rig.h"
#include "core/core_fixture.h"
#include "platform/animation.h"
#include "platform/random.h"
#include "platform/render/text_mesh.h"
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace nb::test {

class FighterTest : public CoreTest {
  protected:
    static constexpr float kDt = 1 / 64.0f;

    void SetUp() override {
        CoreTest::SetUp();
        Bot::InstallTurnHooks();
        Random::InitState(7);
        Screen::SetSize(1000, 800);
        GameController::State = GameState::Playing;
    }

    void Step(int frames = 1) { engine_->RunFrames(frames, kDt); }
    // Frames until the scaled clock has moved on by `seconds`.
    void Run(float seconds) { Step(int(seconds / kDt + 0.5f)); }

    template <class T = Character> T* Fighter(bool isPlayer, Vec3 at = Vec3::zero) {
        SceneObject* go = BuildFighter(nullptr, isPlayer, Color(0.2f, 0.4f, 0.9f, 1));
        go->transform()->SetPosition(at);
        return dynamic_cast<T*>(go->GetComponent<Character>());
    }
    // A fighter past its first run (Init), its action handed to a counter.
    template <class T = Character> T* Ready(bool isPlayer, Vec3 at = Vec3::zero) {
        T* fighter = Fighter<T>(isPlayer, at);
        Step();
        return fighter;
    }

    static SceneObject* Child(const Ref<SceneObject>& parent, int index) {
        return parent->transform()->GetChild(index)->sceneObject();
    }
    static TextMesh* Popup(Character* fighter) {
        return fighter->damagaAnimation->transform()->GetChild(0)->sceneObject()->GetComponent<TextMesh>();
    }
    static Animator* AnimatorOf(Character* fighter) { return fighter->GetComponent<Animator>(); }

    // Counts the raises of a fighter's plain event from now on.
    std::shared_ptr<int> Count(Character::PlainEvent& event) {
        auto count = std::make_shared<int>(0);
        keep_.push_back(event += [count](Character*, const EventArgs&) { ++*count; });
        return count;
    }

    std::vector<Connection> keep_;
};

} // namespace nb::test
