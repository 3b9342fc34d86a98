// BlowTrail: a streak behind a part of the fighter through a blow (the fist of a punch, the foot
// of a kick), so that the blow's path reads at a glance.
//
//   auto* trail = fighterRoot.AddComponent<BlowTrail>();    // on the animator's object
//   trail->state = "Punch";                 // the animator state it follows
//   trail->follows = glove->transform();    // the part that leaves the streak
//   trail->look = {.width = 0.2f, .rim = 0.08f, .color = …, .from = 0.25f, .to = 0.6f};
//   trail->streak = streakObject->AddComponent<MeshFilter>();   // drawn by its MeshRenderer
//
// While the animator plays `state` (or blends into it) between the shares look.from and look.to
// of its clip, the followed part leaves a point behind every frame. Each point lasts look.fade
// seconds of scaled time (a hit-stop holds the streak). The streak runs through the points of
// one stroke facing the camera, look.width × the part's scale wide where it is newest, narrowing
// and fading to nothing with age; its middle is brighter than its edges. It stops at the part's
// rim (look.rim × its scale from its centre) and is drawn over the world, so it shows behind
// the part even where the fighters' bodies stand in its way. A new stroke does not join the
// fading one.
//
// It samples in the animation's IK pass, once the frame's pose is set, so the streak meets the
// part where it is drawn. It draws from no random generator and changes nothing of the fight.
//
// Depends on: core/mb.h, platform/animation.h, platform/camera.h, platform/render/mesh_renderer.h.
#pragma once

#include "core/mb.h"
#include "platform/ref.h"
#include "platform/values.h"

#include <string>
#include <vector>

namespace nb {

class Animator;
class MeshFilter;

// How a blow's streak looks (an action's look names it, content/action_looks.h).
struct TrailLook {
    float width = 0; // world units at the part's unit scale; 0: no streak
    float rim = 0;   // the part's radius at unit scale: the streak stops there
    Color color{1, 1, 1, 1};
    float from = 0, to = 0; // the share of the clip it is drawn in: the strike
    float fade = 0.2f;      // seconds a point lasts

    constexpr bool shown() const { return width > 0; }
};

class BlowTrail : public MB {
  public:
    std::string state;
    Ref<Transform> follows;
    TrailLook look;
    Ref<MeshFilter> streak;

    // The points alive now, oldest first (for tests).
    size_t points() const { return points_.size(); }

    void OnIk(int layer) override;

  private:
    struct Point {
        Vec3 at;
        float age = 0;
        bool startsStroke = false;
    };
    // The share of `state`'s clip the animator has played, or -1 when it plays another state.
    float StateTime() const;
    void Draw();

    Ref<Animator> animator_;
    std::vector<Point> points_;
    bool drawing_ = false;
};

} // namespace nb
