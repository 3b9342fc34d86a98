#include "challenge/answer.h"

#include "challenge/chose_controller.h"
#include "challenge/ins_numbers.h"
#include "challenge/number.h"
#include "platform/physics/physics.h"

namespace nb {

bool Answer::Reachable() const {
    const ChoseController* hand = FindObjectOfType<ChoseController>();
    if (hand) Physics::SyncTransforms(); // blocks placed this frame are picked where they stand
    for (Number* block : FindObjectsOfType<Number>()) {
        if (block->number != answer) continue;
        if (!hand) return true;
        if (hand->selectedObject && hand->selectedObject->sceneObject() == block->sceneObject()) return true;
        if (hand->CanPick(*block)) return true;
    }
    return false;
}

void Answer::CheckNumbers() {
    if (Reachable()) return;
    InsNumbers* factory = FindObjectOfType<InsNumbers>();
    if (!factory) return;
    factory->Arrange();
    if (Reachable()) return;
    factory->CreateNumbers();
}

} // namespace nb
