// Answer: the answer slot of an equation: the number that solves it.
//
// At its first run it makes sure the player can answer: when no number block in the scene shows
// `answer`, the scene's block factory (InsNumbers) creates a fresh batch.
//
// Depends on: core/mb.h, challenge/number.h, challenge/ins_numbers.h.
#pragma once

#include "core/mb.h"

namespace nb {

class Answer : public MB {
  public:
    int answer = 0;

    void CheckNumbers();

    void OnStart() override { CheckNumbers(); }
};

} // namespace nb
