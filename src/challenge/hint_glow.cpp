/*
 * Lights one number block out of many with no central manager. In each frame the first block to
 * reach Choose writes its pick to static members that all blocks share; each block then compares
 * itself with that pick and passes the result to Light. Light saves the original colours as it
 * goes on, because going off restores from them.
 */
#include "challenge/hint_glow.h"

#include "challenge/answer.h"
#include "challenge/chose_controller.h"
#include "challenge/number.h"
#include "platform/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"

#include <cmath>
#include <numbers>

namespace nb {

void HintGlow::OnStart() { chose_ = FindObjectOfType<ChoseController>(); }

void HintGlow::Choose(ChoseController& chose) {
    // Stamped before the early returns, so a frame with nothing to hint costs one look and not one
    // per block.
    chosenAt_ = Time::frameCount();
    Answer* live = chose.LiveAnswer();
    if (hintedFor_.get() != live) {
        hinted_ = {};
        hintedFor_ = live;
    }
    if (!live || hinted_ || live->wrongDrops < kWrongDrops) return;
    for (HintGlow* candidate : FindObjectsOfType<HintGlow>()) {
        const Number* number = candidate->GetComponent<Number>();
        if (number && number->number == live->answer && chose.CanPick(*number)) {
            hinted_ = candidate;
            return;
        }
    }
}

void HintGlow::OnFrame() {
    if (!chose_) return;
    if (chosenAt_ != Time::frameCount()) Choose(*chose_);
    Light(hinted_.get() == this && hintedFor_);
}

void HintGlow::Light(bool on) {
    if (!on && !lit_) return; // every block but the hinted one, every frame
    std::vector<MeshRenderer*> meshes = sceneObject()->GetComponentsInChildren<MeshRenderer>(true);
    std::vector<TextMesh*> digits = sceneObject()->GetComponentsInChildren<TextMesh>(true);
    if (on && !lit_) {
        for (MeshRenderer* mesh : meshes)
            colours_.push_back(mesh->material()->color());
        for (TextMesh* digit : digits)
            inks_.push_back(digit->color);
    }
    // wave runs from 0 to 1, so k swings between 0.45 and 0.9 and a lit mesh never falls back
    // fully to its own colour.
    const float wave = 0.5f + 0.5f * std::sin(2 * std::numbers::pi_v<float> * pulseHz * Time::time());
    const float k = on ? 0.45f + 0.45f * wave : 0;
    for (size_t i = 0; i < meshes.size() && i < colours_.size(); ++i)
        meshes[i]->material()->SetColor(Color::Lerp(colours_[i], glow, k));
    for (size_t i = 0; i < digits.size() && i < inks_.size(); ++i)
        digits[i]->color = on ? ink : inks_[i];
    lit_ = on;
    if (!on) {
        // Colours are paired with meshes by index, so leftovers would put the next save out of
        // step.
        colours_.clear();
        inks_.clear();
    }
}

} // namespace nb
