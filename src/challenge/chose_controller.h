// ChoseController: the player's hand during a fight: drags number blocks to the answer slot.
//
// Each frame while the game is playing (input is ignored otherwise, a held block stays frozen):
//  1. Pick: with the pointer held and no block selected, the ray from `mainCamera` through
//     the pointer selects the first collider hit whose object has a Rigidbody: the body is
//     turned to (0, -270, 0), its position remembered and all its axes frozen.
//  2. Drag: the selected block is held at the point under the pointer `dragHeight` in front of
//     the camera. A ray from it towards -x against `answerLayer` looks for slots named
//     "Answer"; when the parent (the answer holder) carries an Answer equal to the block's
//     Number, the block is taken: the challenge runs again, the body is removed, the block is
//     parented to the equation root and glides at 5 units/s to the holder + (-0.15, 0.05, 0).
//     Once it is within 0.01 the action fires (MathCompiler::MakeFight) and the root's
//     Tweening shrinks the equation away, the block with it.
//  3. Release: a block still selected when the pointer goes up gets its constraints released
//     and flies back to where it was picked at 25 units/s (a later pick redirects it).
// A slot takes one block: while a block settles into it, another correct block stays in hand.
//
// Depends on: core/mb.h, challenge/answer.h, challenge/number.h, challenge/math_compiler.h,
// behaviours/tweening.h, platform/camera.h, platform/physics/physics.h, rigidbody.h,
// platform/routine.h.
#pragma once

#include "core/mb.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics.h"
#include "platform/reflection.h"
#include "platform/routine.h"

#include <vector>

namespace nb {

class Answer;
class Camera;
class MathCompiler;

class ChoseController : public MB {
  public:
    static constexpr float kSendBackSpeed = 25;
    static constexpr float kSettleSpeed = 5;
    static constexpr float kArrived = 0.01f;

    // ---- scene settings
    Ref<Camera> mainCamera;
    LayerMask answerLayer;

    Ref<MathCompiler> mathCompiler; // found by type at the first run
    Ref<Rigidbody> selectedObject;  // the block in hand
    Ref<Answer> answer;             // the slot of the last correct block
    Ref<SceneObject> correctGo;     // the correct block settling into it

    void HandleInput();
    std::vector<RaycastHit> CheckCollisions();
    Routine SendBackObject();
    Routine SendCorrectAnswer();

    void OnStart() override;
    void OnFrame() override { HandleInput(); }

  private:
    void Pick();
    void Drag();
    void Release();
    // The block in hand matches this hit's slot: takes it and starts its glide.
    bool TakeIfCorrect(const RaycastHit& hit);

    float dragHeight = 5.7f; // world units in front of the camera
    bool isDragging = false;
    Vec3 firstPos;
    Ref<SceneObject> lastGo; // the block being sent back
    Vec3 lastPos;            // where the correct block settles
    RoutineHandle settling;

    NB_REFLECT(ChoseController, NB_FIELD(dragHeight))
};

} // namespace nb
