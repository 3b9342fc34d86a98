/*
 * Draws tags for objects in the world: an icon with a label where the target is seen, and an arrow
 * with an icon at the screen's edge when it is not. An HWP component shares its info with
 * HWPManager, so later changes to the text, colour or hidden state reach the drawing without
 * registering again. OnGui walks the list, trying OnScreen and then OffScreen for each entry.
 * Entries whose target has gone are dropped during that walk, by GetHudDistance or View, so an
 * index holds only as long as the list keeps its size.
 */
#include "presentation/hwp.h"

#include "core/a.h"
#include "core/game_controller.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/screen.h"
#include "platform/ui/ui_system.h"
#include "presentation/hwp_utility.h"
#include "util/M.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nb {

namespace {

constexpr float kPulseSpeed = 0.5f; // alpha per second
constexpr float kCoveringAlpha = 0.75f; // a screen panel this opaque hides what lies under it

bool IsHudMode(FollowType mode) {
    return mode == FollowType::Hud || mode == FollowType::HudPointer || mode == FollowType::HudPointerOff;
}

Transform* TargetOf(const HWPInfo& hud) { return hud.m_Target ? hud.m_Target->transform() : nullptr; }

} // namespace

std::string HWPDistanceLabel(const std::string& text, float distance, const char* separator) {
    // Distances below zero count as 0, and the rest are rounded to the nearest whole number.
    std::string digits = std::to_string(std::llround(std::max(0.0f, distance)));
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 12345 gets one at i = 2,
        // with three left, giving 12,345. The test for i > 0 keeps 123 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    std::string distanceTag = "<color=whitte>[" + grouped + "m]</color>";
    return text.empty() ? distanceTag : text + separator + distanceTag;
}

// ------------------------------------------------------------------------------------ HWP
void HWP::Label(const std::string& text, Color color, TagOwner* owner, float unit) {
    info->arrow.size = unit;
    // TextStyle belongs to the manager, so the latest call sets the font for all tags. A unit of
    // 20 gives font size 20 and lifts the text by 32, as y runs down in the GUI. Without a manager
    // the tag's own fields are still set.
    if (HWPManager* manager = HWPManager::instance()) {
        manager->TextStyle.fontSize = M::RoundInt(unit);
        manager->TextStyle.contentOffset = Vec2(0, -1.6f * unit);
    }
    info->text = text;
    info->color = color;
    info->character = owner;
}

// The entry stays in the list and keeps its character, so it still follows the rules for a
// fighter's tag.
void HWP::Unlabel() {
    info->text = "";
    info->arrow.size = 0;
}

void HWP::OnStart() {
    HWPManager* manager = HWPManager::instance();
    if (!manager) {
        Log::Error("Need have a Hud Manager in scene");
        return;
    }
    if (!info->m_Target) info->m_Target = go();
    // Such a tag is registered hidden and waits for Show().
    if (info->ShowDynamically) info->Hide = true;
    manager->CreateHud(info);
}

void HWP::Show() {
    HWPManager* manager = HWPManager::instance();
    if (!manager) {
        Log::Warning("the instance of zq_HudManager in scene wasn't found.");
        return;
    }
    manager->HideStateHud(info, false);
}

void HWP::Hide() {
    HWPManager* manager = HWPManager::instance();
    if (!manager) {
        Log::Warning("the instance of zq_HudManager in scene wasn't found.");
        return;
    }
    manager->HideStateHud(info, true);
}

// ----------------------------------------------------------------------------- the list
HWPManager* HWPManager::instance() {
    // Searches the scene only while no manager is remembered. The result is null when there is
    // none, which is why callers check it.
    if (!_instance) _instance = FindObjectOfType<HWPManager>();
    return _instance.get();
}

void HWPManager::OnDestroy() {
    // Only the remembered manager clears the reference; destroying another one leaves it as it is.
    if (_instance.get() == this) _instance.reset();
}

// Duplicates are not filtered: an info added twice is drawn twice, and removal by pointer takes
// out only the first.
void HWPManager::CreateHud(std::shared_ptr<HWPInfo> info) { Huds.push_back(std::move(info)); }

void HWPManager::RemoveHud(int i) {
    // A bad index throws here, while the overload taking a pointer only logs an unknown tag.
    if (i < 0 || size_t(i) >= Huds.size())
        throw std::out_of_range("RemoveHud: no tag at index " + std::to_string(i));
    Huds.erase(Huds.begin() + i);
}

void HWPManager::RemoveHud(const std::shared_ptr<HWPInfo>& hud) {
    auto it = std::find(Huds.begin(), Huds.end(), hud);
    if (it == Huds.end()) {
        Log::Info("Huds list don't contain this hud!");
        return;
    }
    Huds.erase(it);
}

HWPInfo* HWPManager::Entry(int i) const {
    return i >= 0 && size_t(i) < Huds.size() ? Huds[size_t(i)].get() : nullptr;
}

void HWPManager::HideStateHud(int i, bool hide) {
    if (HWPInfo* hud = Entry(i)) hud->Hide = hide;
}

void HWPManager::HideStateHud(const std::shared_ptr<HWPInfo>& hud, bool hide) {
    // An info that was never registered, or was already removed, is left untouched.
    if (hud && std::find(Huds.begin(), Huds.end(), hud) != Huds.end()) hud->Hide = hide;
}

float HWPManager::GetHudDistance(int i) {
    HWPInfo* hud = Entry(i);
    Transform* target = hud ? TargetOf(*hud) : nullptr;
    if (!target) {
        // Asking for the distance can shorten the list. The 0 returned then is the same value as
        // for a bad index or a missing local player, so callers detect the removal by comparing
        // the list's size.
        if (hud) Huds.erase(Huds.begin() + i);
        return 0;
    }
    if (!LocalPlayer) return 0;
    return (LocalPlayer->transform()->position() - (target->position() + hud->Offset)).magnitude();
}

void HWPManager::Palpating(HWPInfo& hud) {
    const float step = Time::deltaTime() * kPulseSpeed;
    float& alpha = hud.color.a;
    // The ends are tested first and turn the direction round; in between, tip means fading. At 0.5
    // per second, a full fade and return takes about four seconds.
    if (alpha <= 0) {
        hud.tip = false;
        alpha += step;
    } else if (alpha >= 1) {
        hud.tip = true;
        alpha -= step;
    } else {
        alpha += hud.tip ? -step : step;
    }
}

// A fighter whose health is gone keeps its live row until it is destroyed 2 s later; its tag must
// not linger over the result screens meanwhile.
bool HWPManager::Alive(const HWPInfo& hud) {
    return hud.character && hud.character->InPlay();
}

// ---------------------------------------------------------------------------- drawing
void HWPManager::OnFrame() {
    if (AutoScale) m_ReferenceResolution = {float(Screen::width), float(Screen::height)};
}

void HWPManager::OnGui() {
    if (!HWPUtility::mCamera() || !LocalPlayer || A::FollowType() == FollowType::None) return;
    // Tags label the world: under the screen's panels and what overlay cameras show.
    const GUILayer outer = GUI::layer;
    GUI::layer = GUILayer::Scene;
    // An entry dropped on the way leaves the next one at the same index, drawn in this pass too.
    for (size_t i = 0; i < Huds.size();) {
        const size_t before = Huds.size();
        const int index = int(i);
        const std::shared_ptr<HWPInfo> hud = Huds[i]; // held: a distance query may drop it
        // A limit of 0 or less switches that distance test off.
        bool skip =
            hud->Hide || (hud->HideOnCloseDistance > 0 && GetHudDistance(index) < hud->HideOnCloseDistance);
        if (!skip && Huds.size() == before)
            skip = hud->HideOnLargeDistance > 0 && GetHudDistance(index) > hud->HideOnLargeDistance;
        // Once the entry is gone, the index names its neighbour, so the size is compared before
        // each further use. OnScreen returns true whether or not it drew anything, which gives
        // OffScreen its turn; false means the entry was removed.
        if (!skip && Huds.size() == before && OnScreen(index)) OffScreen(index);
        if (Huds.size() == before) ++i;
    }
    GUI::layer = outer;
}

HWPManager::TagView HWPManager::View(int i) {
    TagView view;
    view.hud = Entry(i);
    if (!view.hud) return view;
    view.target = TargetOf(*view.hud);
    if (!view.target) {
        RemoveHud(i);
        // Cleared because the removal may have freed the info. Callers test `removed` first, then
        // that both the entry and the camera are there.
        view = TagView{};
        view.removed = true;
        return view;
    }
    if (LocalPlayer) view.cam = HWPUtility::mCamera();
    return view;
}

bool HWPManager::OnScreen(int i) {
    const TagView view = View(i);
    if (view.removed) return false;
    if (!view.hud || !view.cam) return true;
    HWPInfo& hud = *view.hud;
    Transform* target = view.target;
    Camera* cam = view.cam;
    const bool playing = GameController::State == GameState::Playing;
    // A tag without a character needs a running game and a target on screen. A fighter's tag needs
    // a fighter in play and one of the HUD modes, and is not tested for being on screen here.
    const bool draw =
        (!hud.character && playing && HWPUtility::isOnScreen(HWPUtility::ScreenPosition(target), target)) ||
        (Alive(hud) && IsHudMode(A::FollowType()));
    if (!draw) return true;

    const Transform* local = LocalPlayer->transform();
    const Vec3 point = target->position() + hud.Offset;
    // Measured from the local player rather than the camera: a point level with the player or
    // behind it gets no tag.
    if (Vec3::Dot(point - local->position(), local->forward()) <= 0) return true;

    const float W = float(Screen::width), H = float(Screen::height);
    const Vec3 viewport = cam->WorldToViewportPoint(point);
    // Viewport y runs up and GUI y runs down, so 0.9 of the height lands at 0.1 from the top.
    float x = viewport.x * W, y = (1 - viewport.y) * H;
    // With ShowArrow set, the position stays as projected and may lie beyond the edge; otherwise
    // it is held clampBorder pixels inside.
    if (!hud.arrow.ShowArrow) {
        x = x < clampBorder ? clampBorder : std::min(x, W - clampBorder);
        y = y < clampBorder ? clampBorder : std::min(y, H - clampBorder);
    }

    const float d = (local->position() - point).magnitude();
    // A distance above m_MaxSize counts as 50. At a distance of 20 within that limit, Decreasing
    // gives 70 / 25 * 0.9 + 0.1 = 2.62 and Increasing gives 1.18; at 50 they give 3.7 and 0.1. The
    // same m_MaxSize then caps the icon's width and height, each on its own.
    const float capped = d > hud.m_MaxSize ? 50 : d;
    float scale = IconSize;
    if (hud.m_TypeHud == HWPType::Decreasing) scale = ((capped + 50) / 25) * 0.9f + 0.1f;
    if (hud.m_TypeHud == HWPType::Increasing) scale = ((50 - capped) / 25) * 0.9f + 0.1f;
    const float iconW = hud.m_Icon ? float(hud.m_Icon->width()) : 0;
    const float iconH = hud.m_Icon ? float(hud.m_Icon->height()) : 0;
    float w = scale * iconW, h = scale * iconH;
    if (w >= hud.m_MaxSize) w = hud.m_MaxSize;
    if (h >= hud.m_MaxSize) h = hud.m_MaxSize;

    const bool labelled = hud.ShowDistance || !hud.text.empty();
    const std::string label = hud.ShowDistance ? HWPDistanceLabel(hud.text, d, "\n") : hud.text;
    const Vec2 size = labelled ? TextStyle.CalcSize(GUIContent(label)) : Vec2{};
    const Rect iconRect{x - w / 2, y - h / 2, w, h};
    // The label's middle sits 5 pixels above the icon's top and 10 to the right of its centre,
    // before the style's offset is added: with y 300 and h 40 it is at 275.
    Rect labelRect{x - size.x / 2 + 10, y - size.y / 2 - (h / 2 + 5), size.x, size.y};
    // A name is never shown cut by a panel of the screen (the HUD's leaderboard, say): one that
    // would stand under a panel goes below its icon instead, and a tag whose name still would is
    // left out.
    auto covered = [H](Rect r) {
        // ImageOver is given a rect with y up: on a screen 720 high, one at y 100 with height 20
        // becomes y 600.
        return UiSystem::ImageOver({r.x, H - r.y - r.height, r.width, r.height}, kCoveringAlpha);
    };
    // The test uses the place where the text really appears, which includes the style's offset.
    auto drawnText = [this](Rect r) { return Rect(r.position() + TextStyle.contentOffset, r.size()); };
    if (labelled && covered(drawnText(labelRect))) {
        // Taking the offset away here cancels the one added in drawing, so the text starts 5
        // pixels below the icon instead of being lifted back over it.
        labelRect.y = y + h / 2 + 5 - TextStyle.contentOffset.y;
        if (covered(drawnText(labelRect))) return true;
    }

    // The pulse comes before the colour is set, so this drawing already uses the new alpha.
    if (hud.isPalpitin) Palpating(hud);
    GUI::color = hud.color;
    GUI::DrawTexture(iconRect, hud.m_Icon);
    if (labelled) GUI::Label(labelRect, label, TextStyle);
    return true;
}

bool HWPManager::OffScreen(int i) {
    const TagView view = View(i);
    if (view.removed) return false;
    if (!view.hud || !view.cam) return true;
    HWPInfo& hud = *view.hud;
    Transform* target = view.target;
    Camera* cam = view.cam;
    const FollowType mode = A::FollowType();
    const bool playing = GameController::State == GameState::Playing;
    // With ten characters and showFollowLive at 3, the fighters' pointers appear from the seventh
    // kill on.
    const bool enoughFallen = GameController::Kills + A::GC()->showFollowLive >= int(A::Characters().size());
    const bool draw = (!hud.character && hud.arrow.ArrowIcon && hud.arrow.ShowArrow && playing) ||
                      (Alive(hud) && enoughFallen && mode != FollowType::Follow && mode != FollowType::Hud);
    if (!draw) return true;

    if (!HWPUtility::isOnScreen(HWPUtility::ScreenPosition(target), target)) {
        const Transform* eye = cam->transform();
        // Only the direction in the camera's own axes counts, so this also works for targets
        // behind it. A target at the camera itself leaves nx and ny at 0 instead of dividing by
        // zero.
        const Vec3 q = eye->InverseTransformDirection(target->position() - eye->position());
        const float length = q.magnitude();
        const float nx = length > 0.00001f ? q.x / length : 0, ny = length > 0.00001f ? q.y / length : 0;

        GUI::color = hud.color;
        if (hud.isPalpitin) Palpating(hud);

        const float W = float(cam->pixelWidth()), H = float(cam->pixelHeight());
        // The factor works out as 4: nx 0.1 with an aspect of 1.6 gives 0.4 / 1.6 + 0.5, three
        // quarters of the width. The result may lie far outside the screen; it serves to give a
        // direction and the input for GetPivot.
        const float px = ((nx / 5 * 20) / cam->aspect() + 0.5f) * W;
        const float py = (1 - (ny / 5 * 20 + 0.5f)) * H;
        const float dx = px - float(cam->pixelWidth() / 2), dy = py - float(cam->pixelHeight() / 2);
        // Straight ahead or behind there is no side to turn to: point down, as GetPivot does.
        float angle = 90;
        if (dx != 0 || dy != 0) {
            // atan covers only the right half, so the left half is turned by 180: dx -1 and dy 1
            // give -45 + 180 = 135. With dx 0 the quotient is infinite and the angle is 90 or -90.
            angle = std::atan(dy / dx) * 180 / std::numbers::pi_v<float>;
            if (dx < 0) angle += 180;
        }
        const Vec2 edge = HWPUtility::GetPivot(px, py, hud.arrow.size);
        const float radians = angle * std::numbers::pi_v<float> / 180;
        const Vec2 along{std::cos(radians), std::sin(radians)};

        const Vec2 arrowAt = edge - along * offScreenArrowDis;
        const float size = hud.arrow.size;
        // The rotation changes the shared matrix, so it is restored before the icon, which stays
        // upright.
        const Mat4 saved = GUI::matrix;
        // An angle of 90, straight down in GUI space, draws the arrow texture unturned.
        GUI::RotateAroundPivot(angle - 90, arrowAt);
        GUI::DrawTexture({arrowAt.x - size / 2, arrowAt.y - size / 2, size, size}, hud.arrow.ArrowIcon);
        GUI::matrix = saved;

        const float SW = float(Screen::width), SH = float(Screen::height);
        // Keeps the icon 20 pixels inside each side: on a width of 1280 with an icon of 40, x is
        // at most 1220.
        const float iconX = edge.x < 20 ? 20 : std::min(edge.x, SW - OffScreenIconSize - 20);
        const float iconY = edge.y < 20 ? 20 : std::min(edge.y, SH - OffScreenIconSize - 20);
        GUI::DrawTexture(HWPUtility::ScalerRect({iconX, iconY, OffScreenIconSize, OffScreenIconSize}),
                         hud.m_Icon);

        // The two PointerOff modes keep the arrow and icon and drop only the text.
        if (mode != FollowType::HudPointerOff && mode != FollowType::FollowPointerOff) {
            if (hud.ShowDistance) {
                const float d = (LocalPlayer->transform()->position() - target->position()).magnitude();
                const std::string label = HWPDistanceLabel(hud.text, d, "\n ");
                const Vec2 text = TextStyle.CalcSize(GUIContent(label));
                // A label with a distance stays upright, so its limits leave room for its own size
                // and the icon's.
                const float lowX = text.x + OffScreenIconSize + 30, lowY = text.y + OffScreenIconSize + 35;
                const float tx =
                    edge.x < lowX ? lowX : std::min(edge.x, SW - OffScreenIconSize - 10 - text.x);
                const float ty =
                    edge.y < lowY ? lowY : std::min(edge.y, SH - text.y - OffScreenIconSize - 20);
                GUI::Label(HWPUtility::ScalerRect({tx - text.x / 2, ty - text.y / 2, text.x, text.y}), label,
                           TextStyle);
            } else if (!hud.text.empty()) {
                const Vec2 text = TextStyle.CalcSize(GUIContent(hud.text));
                const Vec2 nameAt = edge - along * offScreenNameDis;
                // A name without a distance turns with the arrow, so it needs its own pivot and
                // another restore of the matrix.
                GUI::RotateAroundPivot(angle - 90, nameAt);
                GUI::Label(
                    HWPUtility::ScalerRect({nameAt.x - text.x / 2, nameAt.y - text.y / 2, text.x, text.y}),
                    hud.text, TextStyle);
                GUI::matrix = saved;
            }
        }
    }
    // The tint is shared GUI state and would otherwise colour whatever is drawn next.
    GUI::color = Color::white;
    return true;
}

} // namespace nb
