/*
 * Runs the drag lesson as a one-way sequence: wait for an equation, aim the hand once, then wait
 * for the slot to be taken. OnStart finds the challenge's components and may end the lesson at
 * once; OnFrame times the equation LiveAnswer returns and has Aim lay the path. Once aimed is set
 * the search stops, and finished_ makes later frames do nothing.
 */
#include "ui/tutorial_guide.h"

#include "challenge/answer.h"
#include "challenge/chose_controller.h"
#include "challenge/math_compiler.h"
#include "challenge/number.h"
#include "core/extension_data.h"
#include "core/game_controller.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/screen.h"
#include "ui/fight_tips.h"
#include "ui/tutorial_hand.h"

namespace nb {

namespace {

// A point behind the camera can still project within the screen's width and height, so its depth
// must be positive too.
bool OnScreen(Vec3 screen) {
    return screen.z > 0 && screen.x >= 0 && screen.y >= 0 && screen.x <= float(Screen::width) &&
           screen.y <= float(Screen::height);
}

Transform* SlotOf(const Answer& answer) {
    for (Transform* child : answer.transform()->children())
        if (child->sceneObject()->name == "Answer") return child;
    return nullptr;
}

// A free block showing `digit` in view: one that a press at its centre picks when there is one.
Number* BlockFor(Camera& camera, int digit) {
    Number* inView = nullptr;
    for (Number* block : FindObjectsOfType<Number>()) {
        if (block->number != digit || !block->GetComponent<Rigidbody>()) continue;
        const Vec3 screen = camera.WorldToScreenPoint(block->transform()->position());
        if (!OnScreen(screen)) continue;
        RaycastHit hit;
        // A block covered by another object fails this test; the first such block is kept as the
        // fallback.
        if (Physics::Raycast(camera.ScreenPointToRay({screen.x, screen.y, 0}), hit) &&
            hit.sceneObject.get() == block->sceneObject())
            return block;
        if (!inView) inView = block;
    }
    return inView;
}

} // namespace

void TutorialGuide::OnStart() {
    compiler = FindObjectOfType<MathCompiler>();
    chose = FindObjectOfType<ChoseController>();
    if (!FightTips::Due(Data::IsTutorialShown)) Finish(false);
}

void TutorialGuide::OnFrame() {
    if (finished_) return;
    if (GameController::State == GameState::GameOver || GameController::State == GameState::LevelCompleted)
        return Finish(false);
    if (aimed) {
        if (chose && chose->answer == aimed) Finish(true);
        return;
    }
    Answer* live = LiveAnswer();
    // A change of equation, or its absence, restarts the wait: with the default delay, one first
    // seen at 10.0 is aimed at from 10.6 on.
    if (seen != live) {
        seen = live;
        seenAt = Time::time();
    }
    // When Aim fails, aimed stays unset and the next frame tries again.
    if (live && Time::time() - seenAt >= delay && Aim(*live)) aimed = live;
}

Answer* TutorialGuide::LiveAnswer() const {
    if (!compiler || !compiler->isStop) return nullptr;
    for (Answer* answer : FindObjectsOfType<Answer>())
        if (!chose || chose->answer != answer) return answer;
    return nullptr;
}

bool TutorialGuide::Aim(Answer& answer) {
    Camera* camera = Camera::main();
    Transform* slot = SlotOf(answer);
    if (!hand || !camera || !slot) return false;
    Number* block = BlockFor(*camera, answer.answer);
    if (!block) return false;
    const Vec3 from = camera->WorldToScreenPoint(block->transform()->position());
    const Vec3 to = camera->WorldToScreenPoint(slot->position());
    const Transform& path = *hand->transform();
    hand->points = {path.InverseTransformPoint({from.x, from.y, 0}),
                    path.InverseTransformPoint({to.x, to.y, 0})};
    hand->dis = 0;
    // Moved before the object is shown, so the hand does not appear at an old place.
    if (hand->handTf) hand->handTf->SetPosition({from.x, from.y, 0});
    hand->go()->SetActive(true);
    return true;
}

void TutorialGuide::Finish(bool playedThrough) {
    finished_ = true;
    if (hand) hand->go()->SetActive(false);
    // An early end leaves the key alone, so the lesson can still come up another time.
    if (playedThrough) ExtensionData::Set(Data::IsTutorialShown, true);
}

} // namespace nb
