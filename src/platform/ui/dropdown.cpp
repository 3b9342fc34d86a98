/*
 * Runs a drop-down selector: a caption showing the chosen option and, while open, a list built
 * anew on the root canvas. A click on the dropdown opens that list, measured from its place on the
 * canvas, or closes it. A click on an item goes through Choose, which closes the list and then
 * sets the value, notifying subscribers if it changed. Wheel and drag both end in ScrollList,
 * which moves the first visible index and has PlaceItems show that window of items. PlaceItems
 * relies on the child order that Show builds: the panel first under the blocker, and in it the
 * items followed by the bar.
 */
#include "platform/ui/dropdown.h"

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_utility.h"

#include <algorithm>
#include <cmath>

namespace nb {

namespace {
constexpr float kLabelInset = 10; // between an item's edge and its text, at the dropdown's scale
constexpr float kScrollBarWidth = 6;
constexpr float kDragToScroll = 6; // pixels a press may wander before it drags the list instead

// Fills the parent less the two insets. With a centred pivot, insets of 10 and 16 make the width
// 26 smaller and move the centre by -3, which leaves exactly 10 on the left and 16 on the right.
SceneObject* Stretched(const char* name, Transform* parent, float leftInset = 0, float rightInset = 0) {
    SceneObject* go = CreateUiObject(name, parent);
    RectTransform* rt = go->GetComponent<RectTransform>();
    rt->SetAnchors(Vec2::zero, Vec2::one);
    rt->SetSizeDelta({-leftInset - rightInset, 0});
    rt->SetAnchoredPosition({(leftInset - rightInset) / 2, 0});
    return go;
}
} // namespace

// An empty option list gives 0, so callers must still check for emptiness before indexing with the
// result.
int Dropdown::Clamped(int index) const {
    if (options.empty()) return 0;
    return std::clamp(index, 0, int(options.size()) - 1);
}

// The first match wins when several options share a value; -1 means none has it.
int Dropdown::ValueIndex(std::string_view v) const {
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i].value == v) return int(i);
    return -1;
}

// Compares after clamping: with three options and index 2 chosen, SetValue(7) stays at 2 and
// notifies nobody.
void Dropdown::SetValue(int index) {
    int before = value_;
    SetValueWithoutNotify(index);
    if (value_ != before) onValueChanged(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = Clamped(index);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.get();
    if (!caption) return;
    caption->text = options.empty() ? std::string() : options[size_t(Clamped(value_))].text;
    // A long option shrinks its caption's type, down to 60 % of the designed size, to fit on one line.
    if (captionFontSize_ == 0) captionFontSize_ = caption->fontSize;
    const float room = caption->rectTransform()->rect().width;
    // Starts again from the designed size, so a short option after a long one gets its full type
    // back. A designed size of 20 shrinks no further than 12, where 12 * 5 is no longer above 20 *
    // 3.
    caption->fontSize = captionFontSize_;
    while (caption->fontSize * 5 > captionFontSize_ * 3 && caption->preferredSize().x > room)
        --caption->fontSize;
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (isExpanded())
        Hide();
    else
        Show();
}

// The list is closed before subscribers hear of the change, so a handler may open it again without
// this call closing it.
void Dropdown::Choose(int index) {
    Hide();
    SetValue(index);
}

void Dropdown::Show() {
    if (isExpanded() || !IsInteractable() || options.empty()) return;
    Canvas* canvas = nullptr;
    // Only the topmost canvas among the parents passes the test, so the list escapes nested
    // canvases.
    for (Canvas* c : GetComponentsInParent<Canvas>())
        if (c->isRootCanvas()) canvas = c;
    if (!canvas) return;

    SceneObject* blocker = CreateUiObject("Dropdown List", canvas->transform());
    RectTransform* blockerRt = blocker->GetComponent<RectTransform>();
    blockerRt->SetAnchors(Vec2::zero, Vec2::one);
    blockerRt->SetSizeDelta(Vec2::zero);
    blockerRt->SetAnchoredPosition(Vec2::zero);
    // An invisible image over the whole canvas gives the button below an area to catch clicks
    // outside the list, which close it.
    blocker->AddComponent<Image>()->color = Color::clear;
    Ref<Dropdown> me(this);
    blocker->AddComponent<Button>()->onClick.Subscribe(this, [me] {
        if (me) me->Hide();
    });

    // The dropdown as it stands on the canvas: a panel that scales it (a card shrunk to fit a
    // small screen) scales its list alike.
    const std::array<Vec2, 4> corners = rectTransform()->GetScreenCorners();
    Vec2 below, above, right; // lower-left, upper-left and lower-right corners, in the blocker's space
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*blockerRt, corners[0], below);
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*blockerRt, corners[1], above);
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*blockerRt, corners[3], right);
    const float width = right.x - below.x;
    itemHeight_ = std::max(above.y - below.y, 1.0f);
    // Kept apart from itemHeight_ because drags are measured in screen pixels while the layout
    // uses the blocker's units.
    itemScreenHeight_ = std::max(corners[1].y - corners[0].y, 1.0f);
    // A dropdown 40 high inside a panel scaled by 0.5 measures 20 here, so the scale is 0.5 and
    // the label inset of 10 becomes 5.
    const float scale = itemHeight_ / std::max(rectTransform()->size().y, 1.0f);

    // Below the dropdown, unless the list would leave the canvas there and fits above, or has more
    // room above; never more items than fit on the chosen side.
    const Rect room = blockerRt->rect();
    const float roomBelow = below.y - room.yMin() - listMargin;
    const float roomAbove = room.yMax() - listMargin - above.y;
    const float wanted = itemHeight_ * float(options.size());
    const bool up = wanted > roomBelow && (wanted <= roomAbove || roomAbove > roomBelow);
    // The small addition keeps rounding from losing an item when the room is an exact multiple.
    // With ten items of 30, 200 below and 250 above, the list opens upwards and shows 8.
    const int fit = int(std::floor((up ? roomAbove : roomBelow) / itemHeight_ + 1e-3f));
    // At least one item is shown, even where the room is smaller than that or negative.
    shown_ = std::clamp(fit, 1, int(options.size()));
    first_ = std::clamp(value_ - shown_ + 1, 0, int(options.size()) - shown_); // the chosen one in view
    dragRest_ = 0;

    SceneObject* panel = CreateUiObject("Panel", blocker->transform());
    RectTransform* panelRt = panel->GetComponent<RectTransform>();
    const bool scrolls = shown_ < int(options.size());
    float widest = 0; // the longest option's text
    for (size_t i = 0; i < options.size(); ++i) {
        SceneObject* item = CreateUiObject("Item " + std::to_string(i) + ": " + options[i].text, panel->transform());
        RectTransform* itemRt = item->GetComponent<RectTransform>();
        itemRt->SetAnchors({0, 1}, {1, 1});
        itemRt->SetPivot({0.5f, 1});
        itemRt->SetSizeDelta({0, itemHeight_});
        Image* background = item->AddComponent<Image>();
        background->color = itemColor;
        if (options[i].image) background->sprite = options[i].image;
        DropdownItem* choice = item->AddComponent<DropdownItem>();
        choice->dropdown = this;
        choice->index = int(i);
        choice->targetGraphic = background;

        SceneObject* label = Stretched("Item Label", item->transform(), kLabelInset * scale,
                                       (kLabelInset + (scrolls ? kScrollBarWidth : 0)) * scale);
        Text* text = label->AddComponent<Text>();
        text->text = options[i].text;
        text->color = itemTextColor;
        text->fontSize = std::max(1, int(std::lround(float(itemFontSize) * scale)));
        text->alignment = TextAnchor::MiddleLeft;
        text->wordWrap = false;
        // Presses on the text must reach the item's background.
        text->raycastTarget = false;
        // Measured over every option, including those out of view, so the width holds while
        // scrolling.
        widest = std::max(widest, text->preferredSize().x);
    }
    // As wide as the dropdown, or as its longest option, within the canvas.
    const float inset = (2 * kLabelInset + (scrolls ? kScrollBarWidth : 0)) * scale;
    const float listWidth = std::min(std::max(width, widest + inset), room.width - 2 * listMargin);
    // The width was capped to the canvas less both margins, which keeps the upper bound here from
    // falling below the lower one.
    const float x = std::clamp(below.x, room.xMin() + listMargin, room.xMax() - listMargin - listWidth);
    // The pivot sits on the edge touching the dropdown, so the panel grows away from it.
    panelRt->SetPivot({0, up ? 0.0f : 1.0f});
    panelRt->SetSizeDelta({listWidth, itemHeight_ * float(shown_)});
    panelRt->SetAnchoredPosition({x, up ? above.y : below.y});
    if (scrolls) {
        // Added after the items, so its child index equals the option count; PlaceItems finds it
        // that way.
        SceneObject* bar = CreateUiObject("Scrollbar", panel->transform());
        RectTransform* barRt = bar->GetComponent<RectTransform>();
        barRt->SetAnchors({1, 0}, {1, 1});
        barRt->SetPivot({1, 0.5f});
        barRt->SetSizeDelta({kScrollBarWidth * scale, 0});
        barRt->SetAnchoredPosition(Vec2::zero);
        Image* thumb = bar->AddComponent<Image>();
        thumb->color = Color(itemTextColor.r, itemTextColor.g, itemTextColor.b, 0.45f);
        thumb->raycastTarget = false;
    }
    // Must be set before PlaceItems, which does nothing without a list.
    list_ = blocker;
    PlaceItems();
}

void Dropdown::PlaceItems() {
    SceneObject* blocker = list_.get();
    if (!blocker) return;
    Transform* panel = blocker->transform()->GetChild(0);
    // Options must keep the count they had in Show while the list is open, since it indexes the
    // panel's children.
    const int count = int(options.size());
    for (int i = 0; i < count; ++i) {
        SceneObject* item = panel->GetChild(i)->sceneObject();
        const bool inView = i >= first_ && i < first_ + shown_;
        item->SetActive(inView);
        if (inView) item->GetComponent<RectTransform>()->SetAnchoredPosition({0, -itemHeight_ * float(i - first_)});
    }
    if (panel->childCount() > count) { // the scroll bar's thumb: where the view stands in the list
        RectTransform* bar = panel->GetChild(count)->sceneObject()->GetComponent<RectTransform>();
        // With ten options, eight shown and the first at 2, the thumb spans 0.8 down to 0 of the
        // panel's height.
        const float top = 1 - float(first_) / float(count), bottom = 1 - float(first_ + shown_) / float(count);
        bar->SetAnchors({1, bottom}, {1, top});
        bar->SetAnchoredPosition(Vec2::zero);
    }
}

void Dropdown::ScrollList(int by) {
    const int first = std::clamp(first_ + by, 0, std::max(0, int(options.size()) - shown_));
    if (first == first_) return;
    first_ = first;
    PlaceItems();
}

// Returns whether the press now counts as a drag, which stops the item from being chosen on
// release.
bool Dropdown::DragList(const PointerEventData& e) {
    if (!isExpanded() || shown_ >= int(options.size())) return false;
    dragRest_ += e.delta.y; // dragging up brings the lower items into view
    // Truncates to whole items and keeps the rest: at 40 pixels an item, two moves of 30 scroll
    // one item and leave 20.
    const int steps = int(dragRest_ / itemScreenHeight_);
    if (steps == 0) return std::fabs(e.position.y - e.pressPosition.y) > kDragToScroll;
    dragRest_ -= float(steps) * itemScreenHeight_;
    ScrollList(steps);
    return true;
}

// One item per frame whatever the wheel's amount, and only with the pointer over the panel.
void Dropdown::OnFrame() {
    if (!isExpanded() || Input::wheel() == 0) return;
    RectTransform* panel = list_->transform()->GetChild(0)->sceneObject()->GetComponent<RectTransform>();
    if (RectTransformUtility::RectangleContainsScreenPoint(*panel, Input::pointerPosition()))
        ScrollList(Input::wheel() > 0 ? -1 : 1);
}

void Dropdown::Hide() {
    if (SceneObject* list = list_.get()) {
        list->SetActive(false); // gone from view and from the pointer at once
        Destroy(list);
    }
    list_.reset();
}

void DropdownItem::OnDrag(const PointerEventData& e) {
    if (Dropdown* d = dropdown.get(); d && d->DragList(e)) dragged_ = true;
}

void DropdownItem::OnPointerClick(const PointerEventData&) {
    Dropdown* d = dropdown.get();
    if (dragged_ || !d || !IsInteractable()) return;
    OnPressed(this);
    d->Choose(index);
}

} // namespace nb
