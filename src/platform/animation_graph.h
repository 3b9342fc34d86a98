// Animation graph: procedural clips, poses, and the parameter-driven state machine that plays
// them. The `Animator` and `LegacyAnimation` components (animation.h) put this onto a rig of
// scene objects; nothing here knows scene objects.
//
//  - A `Pose` holds local placements of named rig parts ("" is the animated object itself,
//    other names are its descendants, found by name). A part may set any of position,
//    rotation and scale; what it leaves unset keeps whatever the rig had.
//  - An `AnimationClip` is a pose function over time: `sample(t, pose)` with t in seconds in
//    [0, length]. Looping clips wrap, others hold their last pose. Clip events fire when the
//    played time passes their time (forward play only).
//  - An `AnimatorController` is the graph: parameters (float, int, bool, trigger) with
//    defaults, named states (a clip, a speed, an optional float parameter multiplying the
//    speed — negative plays backwards), and transitions. A transition goes from a state (or
//    from any state) to a state when all its conditions hold and, with an exit time, once the
//    source state's normalised time reaches it (for looping states: on every loop). It blends
//    over `duration` seconds. Triggers stay set until a transition consumes them or they are
//    reset.
//  - `AnimationStateMachine` runs one controller: parameters, current state and normalised
//    time, the blend in progress. Unknown parameter or state names warn once and change
//    nothing (without a controller parameters are ignored quietly); reading an unknown
//    parameter gives 0 / false.
//
// Depends on: platform/values.h, platform/log.h.
#pragma once

#include "platform/values.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

struct PartPose {
    std::string part; // "" for the animated object itself
    std::optional<Vec3> localPosition;
    std::optional<Quat> localRotation;
    std::optional<Vec3> localScale;
};

struct Pose {
    std::vector<PartPose> parts;

    PartPose& Part(std::string_view name); // found or added
    const PartPose* Find(std::string_view name) const;
    void SetPosition(std::string_view part, Vec3 p) { Part(part).localPosition = p; }
    void SetRotation(std::string_view part, Quat q) { Part(part).localRotation = q; }
    void SetEuler(std::string_view part, Vec3 e) { Part(part).localRotation = Quat::Euler(e); }
    void SetScale(std::string_view part, Vec3 s) { Part(part).localScale = s; }

    // From a towards b by t in 0..1; a value only one side sets is taken from that side.
    static Pose Blend(const Pose& a, const Pose& b, float t);
    // The same blend, made in a.
    static void BlendInto(Pose& a, const Pose& b, float t);
    // Unsets every value but keeps the parts listed, so a pose sampled each frame into the same
    // Pose does not allocate its part names again.
    void ClearValues();
};

struct ClipEvent {
    float time = 0; // seconds into the clip
    std::string name;
};

struct AnimationClip {
    std::string name;
    float length = 1; // seconds, above 0
    bool loop = true;
    std::function<void(float time, Pose& pose)> sample;
    std::vector<ClipEvent> events;
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0; // bools and triggers: non-zero is set
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    ConditionMode mode = ConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from; // empty: from any state (never to the state it is already in)
    std::string to;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime; // normalised time of the source state
    float duration = 0.1f;         // seconds of blending
};

struct AnimatorStateDef {
    std::string name;
    AnimationClip clip;
    float speed = 1;
    std::string speedParameter; // a float parameter multiplying the speed; empty for none
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState; // empty: the first state

    AnimatorController& Parameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    AnimatorController& State(std::string name, AnimationClip clip, float speed = 1,
                              std::string speedParameter = {});
    AnimatorController& Transition(AnimatorTransition transition);

    const AnimatorStateDef* FindState(std::string_view name) const;
    const AnimatorParameter* FindParameter(std::string_view name) const;
};

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0; // whole loops plus the fraction of the current one
    float length = 0;         // of the clip, seconds
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

class AnimationStateMachine {
  public:
    AnimationStateMachine() = default;
    explicit AnimationStateMachine(std::shared_ptr<const AnimatorController> controller);

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    void SetController(std::shared_ptr<const AnimatorController> controller); // restarts

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Switches at once (no blend) to the state, at the normalised time.
    void Play(std::string_view stateName, float normalizedTime = 0);
    // Blends into the state over `duration` seconds.
    void CrossFade(std::string_view stateName, float duration);

    // Advances by dt seconds (already scaled by the caller's speed), then takes at most one
    // transition. Returns the clip events the current state passed.
    std::vector<std::string> Update(float dt);
    // The pose of the current state, blended with the one being faded into.
    Pose Sample() const;
    // The same into `out` after its values are cleared (see Pose::ClearValues); `scratch` takes
    // the pose of the state being faded into.
    void Sample(Pose& out, Pose& scratch) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    AnimatorStateInfo GetNextAnimatorStateInfo() const; // empty name unless in transition
    bool IsInTransition() const { return next_.def != nullptr; }

  private:
    struct Playing {
        const AnimatorStateDef* def = nullptr;
        float normalizedTime = 0;
    };
    struct Value {
        AnimatorParameterType type;
        float value;
    };

    Value* FindValue(std::string_view name, AnimatorParameterType type, const char* operation);
    const Value* FindValue(std::string_view name) const;
    // Scene code repeats its calls every frame; one line per mistake is enough.
    void WarnOnce(const std::string& text);
    float StateSpeed(const AnimatorStateDef& def) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitReached(const AnimatorTransition& t, float before, float after) const;
    void Start(const AnimatorTransition& t, const AnimatorStateDef& target);
    static void SampleInto(const Playing& p, Pose& pose);
    static AnimatorStateInfo Info(const Playing& p);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<std::pair<std::string, Value>> values_;
    Playing current_;
    Playing next_;
    float blendElapsed_ = 0, blendDuration_ = 0;
    std::vector<std::string> warned_;
};

} // namespace nb
