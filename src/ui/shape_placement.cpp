/*
 * Keeps an element's placement matched to the screen's aspect ratio. OnCreate records the original
 * placement, Below adds alternatives, and OnFrame compares the step now called for with applied_,
 * calling Apply only when they differ.
 */
#include "ui/shape_placement.h"

#include "platform/screen.h"
#include "platform/ui/rect_transform.h"

namespace nb {

namespace {
float ScreenAspect() { return float(Screen::width) / float(Screen::height); }
} // namespace

void ShapePlacement::OnCreate() {
    if (RectTransform* rt = GetComponent<RectTransform>())
        own_ = {rt->anchorMin(), rt->pivot(), rt->anchoredPosition(), rt->sizeDelta()};
}

void ShapePlacement::Below(float aspect, UiPlacement placement) {
    steps_.push_back({aspect, placement});
    // StepFor returns -1 or an index, so -2 matches neither and the next frame applies again, even
    // if the chosen step is unchanged.
    applied_ = -2;
}

int ShapePlacement::StepFor(float aspect) const {
    // With steps below 1.6 and 1.0, aspect 0.8 picks the 1.0 step, 1.3 the 1.6 step, and exactly
    // 1.6 neither. Of equal ratios, the first added wins.
    int chosen = -1;
    for (int i = 0; i < int(steps_.size()); ++i)
        if (aspect < steps_[size_t(i)].below &&
            (chosen < 0 || steps_[size_t(i)].below < steps_[size_t(chosen)].below))
            chosen = i;
    return chosen;
}

const UiPlacement& ShapePlacement::For(float aspect) const {
    const int step = StepFor(aspect);
    return step < 0 ? own_ : steps_[size_t(step)].placement;
}

void ShapePlacement::Apply() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    applied_ = StepFor(ScreenAspect());
    const UiPlacement& placement = For(ScreenAspect());
    rt->SetAnchors(placement.anchor, placement.anchor);
    rt->SetPivot(placement.pivot);
    rt->SetSizeDelta(placement.size);
    rt->SetAnchoredPosition(placement.position);
}

void ShapePlacement::OnFrame() {
    if (StepFor(ScreenAspect()) != applied_) Apply();
}

} // namespace nb
