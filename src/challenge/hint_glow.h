// HintGlow: the look of a number block that the player is shown as the answer, after two wrong
// drops on one equation.
//
//   block->AddComponent<HintGlow>();   // on every block, beside its Number
//
// Once the equation on offer (ChoseController::LiveAnswer) has had kWrongDrops wrong drops, one
// block showing its answer, one the player can pick (ChoseController::CanPick), glows: its
// meshes pulse between their own colours and `glow`, pulseHz times a second, and its digit turns
// `ink`, which reads on the bright face. It glows until the slot takes a block (the equation is
// no longer on offer), and then takes its own colours back.
// One block glows at a time; the choice is made once a frame, by the first block that runs.
//
// Depends on: core/mb.h, challenge/chose_controller.h, challenge/answer.h, challenge/number.h,
// platform/render/mesh_renderer.h, platform/render/text_mesh.h.
#pragma once

#include "core/mb.h"
#include "platform/values.h"

#include <cstdint>
#include <vector>

namespace nb {

class Answer;
class ChoseController;

class HintGlow : public MB {
  public:
    static constexpr int kWrongDrops = 2;

    Color glow{1, 0.9f, 0.35f, 1};
    Color ink{0.13f, 0.15f, 0.2f, 1};
    float pulseHz = 1.5f;

    bool glowing() const { return lit_; }

    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override { Light(false); }

  private:
    static void Choose(ChoseController& chose);
    void Light(bool on);

    static inline Ref<HintGlow> hinted_;
    static inline Ref<Answer> hintedFor_;
    static inline uint64_t chosenAt_ = ~uint64_t(0); // the frame the choice was made

    Ref<ChoseController> chose_;
    std::vector<Color> colours_; // the meshes' own, while lit
    std::vector<Color> inks_;    // the digit's own, while lit
    bool lit_ = false;
};

} // namespace nb
