// Name tags: the floating tag of a fighter (HWPInfo with its pointer settings m_Arrow), the HWP
// component that registers it, and the HWPManager that draws every tag in the GUI pass.
//
//   HWP* tag = fighter->GetComponent<HWP>();
//   tag->Label("ANN", color, fighter, 43);   // text, colour, owner; pointer size 43, tag texts
//                                            // of font size 43 set 1.6 × 43 above their point
//   tag->info->text = "ANN";  tag->info->arrow.size = 43;  tag->info->character = fighter;
//   HWPManager* manager = HWPManager::instance();   // nullptr when the scene has none
//   manager->TextStyle.fontSize = 43;  manager->LocalPlayer = player->go();
//
// An HWP registers its record with the manager when it first runs (logging an error when the
// scene has no manager). Each GUI pass the manager draws, in list order and on the GUI's Scene
// layer (over the world, under the overlay cameras and the canvases, platform/gui.h), the tag
// over its target (icon and name, with the distance) and, when the target is off screen, a
// pointer at the screen edge turned towards it with the icon and, by mode, the name beside it.
// A tag's name over its target is never shown cut by an opaque panel of the screen (the HUD's
// leaderboard, the clock): a name that would stand under one is set below its icon instead, and
// a tag whose name still would is left out that pass.
// What is drawn for a fighter's tag follows the game's FollowType (None draws nothing), whether
// the fighter is in play (TagOwner::InPlay, combat/name_tag.h), and how many fighters have
// fallen (A::Characters, GameController::Kills and showFollowLive); a tag without a fighter is
// drawn only while the game is Playing. A tag whose target is gone is dropped from the list
// when a pass or a distance query finds it.
//
// HWPInfo is shared by reference: the HWP that owns it and the manager's list see the same
// record. A copied HWP (a fighter made from a template) gets its own record.
//
// Depends on: combat/name_tag.h (the fighter's side of the tag), core/a.h (game values),
// platform/gui.h, platform/camera.h, platform/ui/ui_system.h, presentation/hwp_utility.h.
#pragma once

#include "combat/name_tag.h"
#include "platform/gui.h"
#include "platform/render/texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nb {

class Camera;

// How the on-screen icon is scaled with distance.
enum class HWPType : int32_t { None = 0, Increasing = 1, Decreasing = 2 };

// The off-screen pointer of one tag.
struct m_Arrow {
    bool ShowArrow = true;
    std::shared_ptr<Texture2D> ArrowIcon;
    float size = 30; // pixels: side of the pointer and its inset from the screen edge
};

struct HWPInfo {
    Ref<TagOwner> character;
    std::string text;
    Ref<SceneObject> m_Target;
    std::shared_ptr<Texture2D> m_Icon;
    Color color{1, 1, 1, 1};
    Vec3 Offset;
    HWPType m_TypeHud = HWPType::Decreasing;
    float m_MaxSize = 50;
    float HideOnCloseDistance = 0; // world units; 0 is off
    float HideOnLargeDistance = 0; // world units; 0 is off
    bool ShowDistance = true;
    bool ShowDynamically = false;
    bool isPalpitin = true;
    m_Arrow arrow;
    bool tip = false;
    bool Hide = false;
};

class HWP : public NameTag {
  public:
    HWP() = default;
    HWP(const HWP& other) : NameTag(other), info(std::make_shared<HWPInfo>(*other.info)) {}

    std::shared_ptr<HWPInfo> info = std::make_shared<HWPInfo>();

    void Label(const std::string& text, Color color, TagOwner* owner, float unit) override;
    void Unlabel() override;

    void OnStart() override;
    void Show();
    void Hide();
};

class HWPManager : public MB {
  public:
    std::vector<std::shared_ptr<HWPInfo>> Huds;
    Ref<SceneObject> LocalPlayer;
    float offScreenArrowDis = 0;
    float offScreenNameDis = 100;
    float clampBorder = 12;
    float IconSize = 50;
    float OffScreenIconSize = 25;
    Vec2 m_ReferenceResolution{800, 600};
    float m_MatchWidthOrHeight = 0;
    bool AutoScale = true;
    GUIStyle TextStyle;

    // The cached manager, or the first one in the loaded scenes; nullptr when there is none.
    static HWPManager* instance();

    void CreateHud(std::shared_ptr<HWPInfo> info); // appended, duplicates allowed
    void RemoveHud(int i);                         // std::out_of_range for a bad index
    void RemoveHud(const std::shared_ptr<HWPInfo>& hud);
    void HideStateHud(int i, bool hide);
    void HideStateHud(const std::shared_ptr<HWPInfo>& hud, bool hide);
    // World distance from LocalPlayer to entry i's point; 0 (and the entry dropped) when the
    // entry or its target is gone.
    float GetHudDistance(int i);
    void Palpating(HWPInfo& hud); // one step of the alpha pulse

    // Draw entry i; each returns false when it dropped the entry (its target is gone).
    bool OnScreen(int i);
    bool OffScreen(int i);

    void OnFrame() override;
    void OnGui() override;
    void OnDestroy() override;

  private:
    HWPInfo* Entry(int i) const;
    // The tag at i with its target and the camera it is drawn through (none without a local
    // player). A tag whose target is gone is removed, and `removed` says so.
    struct TagView {
        HWPInfo* hud = nullptr;
        Transform* target = nullptr;
        Camera* cam = nullptr;
        bool removed = false;
    };
    TagView View(int i);
    static bool Alive(const HWPInfo& hud);

    static inline Ref<HWPManager> _instance;
};

// "<color=whitte>[" + distance + "]</color>" after the name (and `separator`), or alone for an
// empty name; the distance is rounded and grouped by thousands ("1,234m").
std::string HWPDistanceLabel(const std::string& text, float distance, const char* separator);

} // namespace nb
