/*
 * Draws level progress in one of two modes: Data clamps the level, then PlainData updates fixed
 * widgets in place, or StageData rebuilds a row of marker objects from templates on each call.
 * StageData shows the caption only when the level markers are switched off. No list of markers is
 * kept between calls: earlier ones are found again by their Stage component among the bar's direct
 * children.
 */
#include "ui/level_bar.h"

#include "core/a.h"
#include "core/level_number.h"
#include "core/type_cast.h"
#include "platform/engine.h"
#include "platform/resources.h"

#include <vector>

namespace nb {

namespace {
template <class T> bool Shown(const Ref<T>& element) {
    return element && element->sceneObject()->activeSelf();
}

// Progress 0.5 puts x at 0, and 0.75 on a 400-wide background puts it at 100; y is kept.
void PlaceAlong(Image& pointer, const Image& background, float progress) {
    RectTransform* rt = pointer.rectTransform();
    float width = background.rectTransform()->rect().width;
    rt->SetAnchoredPosition({(progress - 0.5f) * width, rt->anchoredPosition().y});
}
} // namespace

void LevelBar::Data(int level, float progressScore, float progressBest, const std::string& progressText,
                    int stage) {
    level = ClampLevel(level);
    if (isStage)
        StageData(level, progressScore, stage);
    else
        PlainData(level, progressScore, progressBest, progressText);
}

void LevelBar::SetCaption(int level) {
    if (Shown(lvlTxt)) lvlTxt->text = A::Format(format, {"(data)", ExtensionTypeCast::Str(level)});
}

void LevelBar::PlainData(int level, float progressScore, float progressBest,
                         const std::string& progressText) {
    using TC = ExtensionTypeCast;
    if (Shown(curLvlTxt)) curLvlTxt->text = TC::Str(level);
    if (Shown(nxtLvlTxt)) nxtLvlTxt->text = TC::Str(NextLevel(level));
    SetCaption(level);
    if (Shown(dataTxt)) dataTxt->text = progressText;
    if (Shown(bstImg)) bstImg->fillAmount = progressBest;
    if (Shown(scrImg)) scrImg->fillAmount = progressScore;
    if (Shown(bgImg)) {
        if (Shown(scrPtrImg)) PlaceAlong(*scrPtrImg, *bgImg, progressScore);
        if (Shown(bstPtrImg)) PlaceAlong(*bstPtrImg, *bgImg, progressBest);
    }
    // The threshold sits just below 1, so a progress that rounding leaves slightly short still
    // counts as complete.
    if (progressScore >= 0.999f && Shown(nxtLvlImg) && Shown(scrImg)) nxtLvlImg->color = scrImg->color;
}

Stage* LevelBar::Marker(const Stage* original, float x) {
    Stage* marker = Instantiate(original, transform());
    marker->transform()->SetLocalRotation(Quat::identity);
    marker->transform()->SetLocalPosition({x, 0, 0});
    return marker;
}

void LevelBar::StageData(int level, float progressScore, int stage) {
    using TC = ExtensionTypeCast;
    // Collected first: destroying while walking the children would skip some.
    std::vector<SceneObject*> earlier;
    // A direct child with a Stage counts as an earlier marker whoever made it, so one placed there
    // by hand is destroyed too.
    for (int i = 0; i < transform()->childCount(); ++i) {
        SceneObject* child = transform()->GetChild(i)->sceneObject();
        if (child->GetComponent<Stage>()) earlier.push_back(child);
    }
    for (SceneObject* child : earlier)
        Destroy(child);

    // In floats: any int stage, however far off, lays out without overflowing.
    const float a = (1 - float(stage)) * 0.5f * spc;
    Stage* current = nullptr;
    Stage* next = nullptr;
    // With 3 stages, spc 80 and dSpc 95, a is -80: the stages stand at -80, 0 and 80, the level
    // markers at -175 and 175.
    if (isCurNxtLvl && stgLvlPf) {
        current = Marker(stgLvlPf.get(), a - dSpc);
        current->SetState(StageState::Done);
        next = Marker(stgLvlPf.get(), a + spc * (float(stage) - 1) + dSpc);
    } else if (!isCurNxtLvl) {
        SetCaption(level);
    }
    std::vector<Stage*> markers;
    if (stgPf)
        for (int i = 0; i < stage; ++i)
            markers.push_back(Marker(stgPf.get(), a + spc * i));

    if (current && current->levelTxt) current->levelTxt->text = TC::Str(level);
    if (next && next->levelTxt) next->levelTxt->text = TC::Str(NextLevel(level));
    if (current) current->SetState(StageState::Done);

    // With 4 stages at 0.6, 2.4 truncates to 2: markers 0 and 1 are Done, 2 is Selected, 3 is
    // None. At progress 1, d equals stage, so no marker is Selected.
    const int d = TC::I(stage * progressScore);
    for (int i = 0; i < int(markers.size()); ++i)
        markers[i]->SetState(i < d ? StageState::Done : i == d ? StageState::Selected : StageState::None);
    if (next) next->SetState(d < stage ? StageState::None : StageState::Done);
}

} // namespace nb
