/*
 * Draws a badge's kind and power, shows them, and moves copies outward in a straight line. Whether
 * the name appears depends on a set of kinds held in the run state and shared by all badges, so
 * ShowName checks it again every frame and a name vanishes once its kind is marked.
 */
#include "combat/af_gem.h"

#include "core/run_state.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"
#include "util/M.h"

#include <set>
#include <string>

namespace nb {

namespace {
constexpr float kFlyOut = 0.3f;

std::set<GemType>& ActedKinds() { return RunState::Get().actedKinds; }
} // namespace

void AfGem::SetPrivateSettings(Ref<SceneObject> bodol, Ref<TextMesh> countText, Ref<TextMesh> nameLabel) {
    Bodol = bodol;
    text = countText;
    nameText = nameLabel;
}

void AfGem::MarkActed(GemType type) { ActedKinds().insert(type); }
bool AfGem::Acted(GemType type) { return ActedKinds().count(type) > 0; }
void AfGem::ForgetActed() { ActedKinds().clear(); }

void AfGem::ShowName() {
    if (!nameText) return;
    const char* name = Acted(gemObj.type) ? "" : GemAction::Of(gemObj.type).label;
    if (nameText->text != name) nameText->text = name;
}

void AfGem::OnFrame() { ShowName(); }

void AfGem::DropName() {
    if (nameText) nameText->text = "";
    // Without this, OnFrame would have ShowName write the name back on the next frame.
    nameText = {};
}

void AfGem::ChangeType() {
    AssignRandomGemObj();
    if (objRendered) objRendered->material()->SetColor(gemObj.color);
    Count = Random::Range(min, max);
    if (text) text->text = std::to_string(Count);
    ShowName();
}

void AfGem::DestroySelf(SceneObject* goal) {
    if (!goal) return;
    const Vec3 to =
        goal->transform()->position() + Vec3(0, Random::Range(2.0f, 4.0f), Random::Range(-1.0f, 1.0f));
    StartRoutine(FlyOutRoutine(to));
}

Routine AfGem::FlyOutRoutine(Vec3 to) {
    const Vec3 start = tf()->position();
    float t = 0;
    while (t < kFlyOut) {
        t += Time::deltaTime();
        // The clamp ends the flight exactly at the target: with t at 0.31 the ratio passes 1 and
        // is cut to 1.
        tf()->SetPosition(Vec3::Lerp(start, to, M::Clamp01(t / kFlyOut)));
        co_await NextFrame{};
    }
}

} // namespace nb
