/*
 * Fits the camera rig, equations and block heap to the screen's shape. Apply records the size it
 * framed, and OnFrame compares against that record to decide when to apply again. Within Apply,
 * the field of view is set before the slot and heap are placed, because InCamera derives their
 * positions from it.
 */
#include "presentation/view_framing.h"

#include "behaviours/camera_controller.h"
#include "challenge/ins_numbers.h"
#include "challenge/math_compiler.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/screen.h"

#include <cmath>
#include <numbers>

namespace nb {

namespace {
// Runs during static initialisation, so the order is registered before a component's callbacks;
// the comma expression merely gives the constant its value.
const bool kFramesFirst = (Engine::SetExecutionOrder<ViewFraming>(ViewFraming::kExecutionOrder), true);
} // namespace

const FramingPreset& ViewFraming::PresetFor(int width, int height) const {
    return width >= height ? landscape : portrait;
}

void ViewFraming::OnFrame() {
    if (Screen::width != framedWidth_ || Screen::height != framedHeight_) Apply();
    FaceEquations();
}

void ViewFraming::FaceEquations() const {
    if (!equationHolder) return;
    // Uses the recorded size, so the pitch matches the preset last applied.
    const Quat facing = Quat::Euler(PresetFor(framedWidth_, framedHeight_).rigEuler.x, 0, 0);
    for (Transform* equation : equationHolder->children())
        equation->SetRotation(facing);
}

Vec3 ViewFraming::InCamera(const Camera& camera, const ViewPlace& place) const {
    // Dividing by 360 halves the angle as well as converting it to radians. With a field of view
    // of 90 and depth 5, halfHeight is 5; on a 2:1 screen halfWidth is 10, so anchor (-1, -1)
    // lands at (-10, -5, 5) before the offset.
    const float halfHeight = depth * std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360);
    const float halfWidth = halfHeight * float(Screen::width) / float(Screen::height);
    return {place.anchor.x * halfWidth + place.offset.x, place.anchor.y * halfHeight + place.offset.y, depth};
}

void ViewFraming::Apply() {
    framedWidth_ = Screen::width;
    framedHeight_ = Screen::height;
    const FramingPreset& preset = PresetFor(framedWidth_, framedHeight_);
    if (rig) {
        Transform* rigTf = rig->transform();
        rigTf->SetEulerAngles(preset.rigEuler);
        if (subject) rigTf->SetPosition(subject->position() + preset.rigOffset);
        rig->offset = preset.rigOffset;
    }
    for (const Ref<Camera>& camera : cameras)
        if (camera) camera->fieldOfView = preset.fieldOfView;
    Camera* main = cameras.empty() ? nullptr : cameras.front().get();
    if (!main) return;
    const Transform& eye = *main->transform();
    if (equationHolder) {
        const Vec3 slot = eye.TransformPoint(InCamera(*main, preset.slot));
        // Solved backwards from the slot: an equation's root stands at the holder plus
        // kEquationOffset, and its slot at the root plus the turned slotOffset. Subtracting both
        // leaves the holder's position.
        equationHolder->SetPosition(slot - Quat::Euler(preset.rigEuler.x, 0, 0) * slotOffset -
                                    MathCompiler::kEquationOffset);
        // An equation on offer stands where the challenge would place it now.
        for (Transform* equation : equationHolder->children())
            equation->SetPosition(equationHolder->position() + MathCompiler::kEquationOffset);
        FaceEquations();
    }
    if (heap && heap->transform()->parent()) {
        Transform* tray = heap->transform()->parent();
        const Vec3 centre = InCamera(*main, preset.heap);
        tray->SetLocalScale(Vec3::one * preset.heapScale);
        // The tray's centre is not its origin, so the centre offset is scaled and turned like the
        // tray, then subtracted to bring the centre onto the requested point.
        tray->SetPosition(eye.TransformPoint(centre) -
                          tray->rotation() * (InsNumbers::kTrayCentre * preset.heapScale));
        heap->SetTray(preset.heapColumns, preset.heapRows, preset.heapPitch);
    }
}

} // namespace nb
