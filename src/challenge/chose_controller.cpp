#include "challenge/chose_controller.h"

#include "behaviours/tweening.h"
#include "challenge/answer.h"
#include "challenge/math_compiler.h"
#include "challenge/number.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/physics/rigidbody.h"

namespace nb {

namespace {
const Vec3 kPickedRotation{0, -270, 0};
const Vec3 kSettleOffset{-0.15f, 0.05f, 0};
} // namespace

void ChoseController::OnStart() { mathCompiler = FindObjectOfType<MathCompiler>(); }

void ChoseController::HandleInput() {
    if (!IsPlaying()) return;
    Pick();
    Drag();
    Release();
}

void ChoseController::Pick() {
    if (!IsClick() || selectedObject || !mainCamera) return;
    RaycastHit hit;
    if (!Physics::Raycast(mainCamera->ScreenPointToRay(MP()), hit) || !hit.sceneObject) return;
    Rigidbody* body = hit.sceneObject->GetComponent<Rigidbody>();
    if (!body) return;
    isDragging = true;
    selectedObject = body;
    body->SetRotation(Quat::Euler(kPickedRotation));
    firstPos = body->transform()->position();
    body->SetConstraints(kFreezeAll);
}

void ChoseController::Drag() {
    if (!isDragging || !selectedObject || !mainCamera) return;
    const Vec3 pointer = MP();
    selectedObject->SetPosition(mainCamera->ScreenToWorldPoint({pointer.x, pointer.y, dragHeight}));
    for (const RaycastHit& hit : CheckCollisions())
        if (TakeIfCorrect(hit)) return;
}

std::vector<RaycastHit> ChoseController::CheckCollisions() {
    return Physics::RaycastAll(selectedObject->position(), Vec3(-1, 0, 0), kInfinity, answerLayer);
}

bool ChoseController::TakeIfCorrect(const RaycastHit& hit) {
    if (!hit.sceneObject || hit.sceneObject->name != "Answer") return false;
    Transform* holder = hit.sceneObject->transform()->parent();
    Answer* slot = holder ? holder->sceneObject()->GetComponent<Answer>() : nullptr;
    Number* block = selectedObject->GetComponent<Number>();
    if (!slot || !block || block->number != slot->answer) return false;
    if (answer == slot && IsRunning(settling)) return false; // the slot is already being filled

    if (mathCompiler) mathCompiler->isStop = true;
    answer = slot;
    SceneObject* taken = selectedObject->sceneObject();
    Destroy(selectedObject.get());
    taken->transform()->SetParent(holder->parent(), true);
    correctGo = taken;
    lastPos = holder->position() + kSettleOffset;
    selectedObject.reset();
    isDragging = false;
    settling = StartRoutine(SendCorrectAnswer());
    return true;
}

void ChoseController::Release() {
    if (!selectedObject || !IsUp()) return;
    Answer::JudgeRelease(CheckCollisions(), *selectedObject);
    isDragging = false;
    selectedObject->SetConstraints(kConstraintsNone);
    lastGo = selectedObject->sceneObject();
    StartRoutine(SendBackObject());
    selectedObject.reset();
}

Routine ChoseController::SendBackObject() {
    while (lastGo) {
        Transform* block = lastGo->transform();
        if (Vec3::Distance(firstPos, block->position()) <= kArrived) break;
        block->SetPosition(Vec3::MoveTowards(block->position(), firstPos, kSendBackSpeed * DT()));
        co_await NextFrame{};
    }
}

Routine ChoseController::SendCorrectAnswer() {
    while (correctGo) {
        Transform* block = correctGo->transform();
        if (Vec3::Distance(lastPos, block->position()) > kArrived) {
            block->SetPosition(Vec3::MoveTowards(block->position(), lastPos, kSettleSpeed * DT()));
            co_await NextFrame{};
            continue;
        }
        if (mathCompiler) mathCompiler->MakeFight();
        Transform* root = answer ? answer->transform()->parent() : nullptr;
        if (Tweening* tweening = root ? root->sceneObject()->GetComponent<Tweening>() : nullptr)
            tweening->ResizeDown();
        break;
    }
}

} // namespace nb
