// ChoseController: the player's hand during a fight: drags number blocks to the answer slot.
//
// Each frame while the game is playing (input is ignored otherwise, a held block stays frozen):
//  1. Pick: in the frame the pointer goes down, with no block selected, the press picks
//     BodyAt(where it went down), judged once: a press that picks nothing then picks nothing
//     while it is held, whatever it moves over. BodyAt is the first collider on the ray from
//     `mainCamera` (the answer slots let it through) whose object has a Rigidbody, unless the
//     press lands on UI that takes the pointer. The body is turned to (0, -270, 0) in the camera's frame (so its
//     face meets the view), its position remembered and all its axes frozen.
//  2. Drag: the selected block is held at the point under the pointer `dragHeight` in front of
//     the camera. A ray from it towards -x against `answerLayer` looks for slots named
//     "Answer"; when the parent (the answer holder) carries an Answer equal to the block's
//     Number, the block is taken: the challenge runs again, the body is removed, the block is
//     parented to the equation root and glides at 5 units/s to the holder + (-0.15, 0.05, 0).
//     Once it is within 0.01 the action fires (MathCompiler::MakeFight) and the root's
//     Tweening shrinks the equation away, the block with it.
//  3. Release: a block still selected when the pointer goes up is dropped. Dropped on a slot
//     (its rectangle on screen overlapping the slot's), a correct block is taken exactly as in
//     step 2, and a wrong one is refused: it flashes red while it shakes there, the slot
//     shakes, the device gives an error vibration, and both GameController::WrongDrops and the
//     slot (Answer::Wrong) count it. A wrong block let go on the slot's leftward line beside it
//     is refused the same way (Answer::JudgeRelease), but flies back at once, red on its way.
//     Any block not taken gets its constraints released and flies back at 25 units/s to its
//     place in the heap (InsNumbers::HomeOf), or to where it was picked when it has none; each
//     released block flies on its own, until it is home or picked again.
//  4. Keys: a digit key (main row or keypad) answers with the nearest block of that digit the
//     player could pick (CanPick): it is picked and carried to the live slot along the path a
//     drag takes, over kKeyFlightFrames frames, and then dropped there, so the same rules
//     judge it. A digit with no such block is refused as a wrong drop; while a block is held
//     or flying to the slot, keys are ignored (and so is the pointer during a key's flight).
// A slot takes one block: once it has taken one, another correct block stays in hand.
// A block in hand is lifted and casts a soft shadow on the heap (HeldLook, `look`).
// A taken block makes the slot glow, its digit pop in, and the slot's "Burst" particles (a
// child of the Answer holder, if it has one) burst. Sounds: Cue::BlockPicked on a pick,
// Cue::CorrectDrop when a block is taken, Cue::WrongDrop when one is refused.
//
//   controller->BodyAt(screen)      what a press there would pick (null: nothing)
//   controller->CanPick(block)      wholly on screen, no UI over it, and a press at its centre
//                                   picks it
//   ChoseController::OnScreen(camera, box)   the face a camera sees of a box collider (its
//                                   section through the centre across the axis nearest the
//                                   line of sight), as a screen rectangle (pixels, y up)
//
// Depends on: core/mb.h, core/game_controller.h, core/a.h (vibration), core/sound.h,
// challenge/answer.h, held_look.h, number.h, math_compiler.h, ins_numbers.h, behaviours/tweening.h,
// platform/camera.h, platform/physics, platform/ui/ui_system.h, platform/routine.h.
#pragma once

#include "challenge/held_look.h"
#include "core/mb.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics.h"
#include "platform/reflection.h"
#include "platform/routine.h"

#include <vector>

namespace nb {

class Answer;
class BoxCollider;
class Camera;
class MathCompiler;
class Number;

class ChoseController : public MB {
  public:
    static constexpr float kSendBackSpeed = 25;
    static constexpr float kSettleSpeed = 5;
    static constexpr float kArrived = 0.01f;
    static constexpr int kKeyFlightFrames = 12;
    static constexpr float kRefuseSeconds = 0.35f; // a refused block's flash and shake

    // ---- scene settings
    Ref<Camera> mainCamera;
    LayerMask answerLayer;

    Ref<MathCompiler> mathCompiler; // found by type at the first run
    Ref<Rigidbody> selectedObject;  // the block in hand
    Ref<Answer> answer;             // the slot of the last correct block
    Ref<SceneObject> correctGo;     // the correct block settling into it
    HeldLook look;                  // its shadow is set by the scene

    void HandleInput();
    std::vector<RaycastHit> CheckCollisions();
    Routine SendBackObject(Ref<SceneObject> block, Vec3 pickedAt);
    Routine SendCorrectAnswer();

    Rigidbody* BodyAt(Vec2 screen) const;
    bool CanPick(const Number& block) const;
    static Rect OnScreen(const Camera& camera, const BoxCollider& box);
    // The equation on offer: an Answer whose slot has taken no block (null: none).
    Answer* LiveAnswer() const;

    void OnStart() override;
    void OnFrame() override { HandleInput(); }

  private:
    void Pick();
    void Select(Rigidbody& body);
    void HoldAt(Vec2 screen); // the drag's step, for the pointer and for a key's flight
    void Drop();              // the block in hand, where it is held
    void AnswerByKeys();
    // The block in hand matches this hit's slot: takes it and starts its glide.
    bool TakeIfCorrect(const RaycastHit& hit);
    bool Take(Answer& slot);
    // The live slot the held block was dropped on, if any.
    Answer* SlotUnder(const Rigidbody& body) const;
    // Answers a wrong drop: counted, heard, felt, the slot shaken, and with `shakeThere` the
    // block shaken where it was let go before it flies back.
    void Refuse(Answer* slot, Rigidbody* body, bool shakeThere);
    Routine FlyToSlot(Ref<Rigidbody> body, Vec2 from, Vec2 to);
    // Shakes `shaken` across the view; with `body`, it is a refused block, flashing red, that
    // stops shaking when it is picked again.
    Routine Shake(Ref<Transform> shaken, float seconds, float amplitude, Ref<Rigidbody> body);
    Routine RefuseAndSendBack(Ref<Rigidbody> body, Vec3 pickedAt);
    Routine FlashBack(Ref<Rigidbody> body, Vec3 pickedAt); // red on its way home
    Routine Glow(Ref<SceneObject> slot);
    Routine PopIn(Ref<SceneObject> block);
    bool Held(const Rigidbody* body) const { return body && selectedObject.get() == body; }

    float dragHeight = 5.7f; // world units in front of the camera
    bool isDragging = false;
    Vec3 firstPos; // where the block in hand was picked
    Vec3 lastPos;  // where the correct block settles
    RoutineHandle keyFlight;

    NB_REFLECT(ChoseController, NB_FIELD(dragHeight))
};

} // namespace nb
