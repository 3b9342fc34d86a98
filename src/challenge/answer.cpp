#include "challenge/answer.h"

#include "challenge/ins_numbers.h"
#include "challenge/number.h"

namespace nb {

void Answer::CheckNumbers() {
    for (Number* block : FindObjectsOfType<Number>())
        if (block->number == answer) return;
    if (InsNumbers* factory = FindObjectOfType<InsNumbers>()) factory->CreateNumbers();
}

void Answer::Wrong(int number) {
    ++wrongDrops;
    OnWrongDrop(this, number);
}

void Answer::JudgeRelease(const std::vector<RaycastHit>& hits, const Component& block) {
    const Number* shown = block.GetComponent<Number>();
    if (!shown) return;
    for (const RaycastHit& hit : hits) {
        if (!hit.sceneObject || hit.sceneObject->name != "Answer") continue;
        Transform* holder = hit.sceneObject->transform()->parent();
        Answer* slot = holder ? holder->sceneObject()->GetComponent<Answer>() : nullptr;
        if (!slot) continue;
        if (slot->answer != shown->number) slot->Wrong(shown->number);
        return;
    }
}

} // namespace nb
