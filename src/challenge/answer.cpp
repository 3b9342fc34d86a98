#include "challenge/answer.h"

#include "challenge/ins_numbers.h"
#include "challenge/number.h"

namespace nb {

void Answer::CheckNumbers() {
    for (Number* block : FindObjectsOfType<Number>())
        if (block->number == answer) return;
    if (InsNumbers* factory = FindObjectOfType<InsNumbers>()) factory->CreateNumbers();
}

} // namespace nb
