/*
 * Checks that an equation can be solved with the blocks in the scene, and judges a block let go in
 * line with a slot. CheckNumbers asks Reachable again after the heap is rearranged, so new blocks
 * are made only when that did not help. JudgeRelease reports a mismatch through Wrong, which
 * counts it and raises the event.
 */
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
        // A block in hand counts without asking CanPick.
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

void Answer::Wrong(int number) {
    ++wrongDrops;
    OnWrongDrop(this, number);
}

Answer* Answer::JudgeRelease(const std::vector<RaycastHit>& hits, const Component& block) {
    const Number* shown = block.GetComponent<Number>();
    if (!shown) return nullptr;
    for (const RaycastHit& hit : hits) {
        if (!hit.sceneObject || hit.sceneObject->name != "Answer") continue;
        Transform* holder = hit.sceneObject->transform()->parent();
        Answer* slot = holder ? holder->sceneObject()->GetComponent<Answer>() : nullptr;
        if (!slot) continue;
        // The first hit that leads to a slot settles the matter: when it matches, later hits are
        // not looked at.
        if (slot->answer == shown->number) return nullptr;
        slot->Wrong(shown->number);
        return slot;
    }
    return nullptr;
}

} // namespace nb
