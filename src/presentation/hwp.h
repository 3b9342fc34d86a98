// Name tags: the data of one fighter's floating tag (HWPInfo with its pointer settings m_Arrow),
// the HWP component that carries it on the fighter, and the HWPManager's shared text style.
//
//   HWP* tag = fighter->GetComponent<HWP>();
//   tag->info->text = "ANN";  tag->info->arrow.size = 43;  tag->info->character = fighter;
//   HWPManager* manager = HWPManager::instance();   // nullptr when the scene has none
//   manager->TextStyle.fontSize = 43;
//
// HWPInfo is shared by reference: the HWP that owns it and the manager's list see the same
// record. A copied HWP (a fighter made from a template) gets its own record.
//
// Depends on: core/mb.h, platform/gui.h, platform/render/texture.h.
#pragma once

#include "core/mb.h"
#include "platform/gui.h"
#include "platform/render/texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nb {

class Character;

// How the on-screen icon is scaled with distance.
enum class HWPType : int32_t { None = 0, Increasing = 1, Decreasing = 2 };

// The off-screen pointer of one tag.
struct m_Arrow {
    bool ShowArrow = true;
    std::shared_ptr<Texture2D> ArrowIcon;
    float size = 30; // pixels: side of the pointer and its inset from the screen edge
};

struct HWPInfo {
    Ref<Character> character;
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

class HWP : public MB {
  public:
    HWP() = default;
    HWP(const HWP& other) : MB(other), info(std::make_shared<HWPInfo>(*other.info)) {}

    std::shared_ptr<HWPInfo> info = std::make_shared<HWPInfo>();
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

    void OnDestroy() override;

  private:
    static inline Ref<HWPManager> _instance;
};

} // namespace nb
