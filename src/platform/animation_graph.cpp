/*
 * Plays a graph of animation states and turns the playing clips into poses. Setters store
 * parameter values as floats. Update advances normalised time, collects passed clip events, then
 * either moves a running blend on or tests transitions against those values; Sample evaluates the
 * current clip and mixes in the incoming one during a blend. Call Update before Sample, or the
 * pose shows the previous time. The playing states are raw pointers into the controller's state
 * list, which the held shared pointer keeps alive; adding states while a machine plays it can
 * reallocate that list and leave them dangling.
 */
#include "platform/animation_graph.h"

#include "platform/log.h"

#include <algorithm>
#include <cmath>

namespace nb {

namespace {

float Clamp01(float t) { return t < 0 ? 0 : t > 1 ? 1 : t; }

// Interpolates only when both sides are set, so a part animated by one clip alone takes that
// clip's value in full at any t. The vector lerp does not clamp, so callers clamp t first.
template <class T>
std::optional<T> BlendValue(const std::optional<T>& a, const std::optional<T>& b, float t) {
    if (a && b) {
        if constexpr (std::is_same_v<T, Quat>)
            return Quat::Slerp(*a, *b, t);
        else
            return T::LerpUnclamped(*a, *b, t);
    }
    return a ? a : b;
}

// Clip time for a normalised time: loops wrap (also backwards), others hold their ends.
float ClipTime(const AnimationClip& clip, float normalizedTime) {
    // Subtracting the floor maps a loop to 0 up to but not including 1: 2.25 gives 0.25, and -0.25
    // gives -0.25 - (-1) = 0.75. A loop at exactly 1 therefore samples its start, while a one-shot
    // clip at 1 samples its end.
    float n = clip.loop ? normalizedTime - std::floor(normalizedTime) : Clamp01(normalizedTime);
    return n * clip.length;
}

// Keeps the divisions in Update finite: a clip with zero or negative length advances as if it
// lasted one second.
float SafeLength(const AnimationClip& clip) { return clip.length > 0 ? clip.length : 1; }

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

} // namespace

// ---------------------------------------------------------------------------------------- Pose
PartPose& Pose::Part(std::string_view name) {
    for (PartPose& p : parts)
        if (p.part == name) return p;
    // Adding a part can reallocate the vector, so a reference from an earlier Part call must not
    // be used after a call that adds one.
    parts.push_back(PartPose{std::string(name), {}, {}, {}});
    return parts.back();
}

const PartPose* Pose::Find(std::string_view name) const {
    for (const PartPose& p : parts)
        if (p.part == name) return &p;
    return nullptr;
}

void Pose::BlendInto(Pose& a, const Pose& b, float t) {
    t = Clamp01(t);
    // Parts copied over from b are appended behind this count, so both loops look only at what a
    // held at the start.
    size_t own = a.parts.size();
    for (size_t i = 0; i < own; ++i) {
        PartPose& p = a.parts[i];
        if (const PartPose* other = b.Find(p.part)) {
            p.localPosition = BlendValue(p.localPosition, other->localPosition, t);
            p.localRotation = BlendValue(p.localRotation, other->localRotation, t);
            p.localScale = BlendValue(p.localScale, other->localScale, t);
        }
    }
    // Parts only b lists are copied whole, without weighting by t. The iterators are taken afresh
    // for each part because push_back may have moved the vector.
    for (const PartPose& p : b.parts)
        if (std::none_of(a.parts.begin(), a.parts.begin() + std::ptrdiff_t(own),
                         [&](const PartPose& q) { return q.part == p.part; }))
            a.parts.push_back(p);
}

void Pose::ClearValues() {
    for (PartPose& p : parts) {
        p.localPosition.reset();
        p.localRotation.reset();
        p.localScale.reset();
    }
}

// Leaves both inputs untouched and returns a new pose, at the cost of copying a's part list;
// BlendInto avoids that copy.
Pose Pose::Blend(const Pose& a, const Pose& b, float t) {
    t = Clamp01(t);
    Pose out = a;
    for (PartPose& p : out.parts) {
        if (const PartPose* other = b.Find(p.part)) {
            p.localPosition = BlendValue(p.localPosition, other->localPosition, t);
            p.localRotation = BlendValue(p.localRotation, other->localRotation, t);
            p.localScale = BlendValue(p.localScale, other->localScale, t);
        }
    }
    for (const PartPose& p : b.parts)
        if (!a.Find(p.part)) out.parts.push_back(p);
    return out;
}

// ---------------------------------------------------------------------------------- controller
AnimatorController& AnimatorController::Parameter(std::string name, AnimatorParameterType type,
                                                  float defaultValue) {
    parameters.push_back({std::move(name), type, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::State(std::string name, AnimationClip clip, float speed,
                                              std::string speedParameter) {
    states.push_back({std::move(name), std::move(clip), speed, std::move(speedParameter)});
    return *this;
}

AnimatorController& AnimatorController::Transition(AnimatorTransition transition) {
    transitions.push_back(std::move(transition));
    return *this;
}

// The first match wins, so a later state with a duplicate name cannot be reached by name.
const AnimatorStateDef* AnimatorController::FindState(std::string_view name) const {
    for (const AnimatorStateDef& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// ------------------------------------------------------------------------------- state machine
AnimationStateMachine::AnimationStateMachine(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

// Values are rebuilt from the new controller's defaults, so earlier settings are lost, and both
// playing states are cleared because they point into the old controller. Warnings already given
// stay remembered.
void AnimationStateMachine::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    current_ = {};
    next_ = {};
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters)
        values_.push_back({p.name, {p.type, p.defaultValue}});
    const AnimatorStateDef* start = controller_->FindState(controller_->defaultState);
    // An unknown default state also falls back to the first one. With no states the current state
    // stays null, and Update and Sample then do nothing.
    if (!start && !controller_->states.empty()) start = &controller_->states.front();
    current_.def = start;
}

// Lookup for writing, strict about type: a name of the wrong type ends the search and warns like a
// missing one. The one exception lets SetBool write a trigger; SetTrigger on a bool is refused.
AnimationStateMachine::Value*
AnimationStateMachine::FindValue(std::string_view name, AnimatorParameterType type, const char* operation) {
    // A rig without a graph yet (content still to come) takes parameters quietly.
    if (!controller_) return nullptr;
    for (auto& [n, v] : values_)
        if (n == name) {
            bool compatible = v.type == type || (type == AnimatorParameterType::Bool &&
                                                 v.type == AnimatorParameterType::Trigger);
            if (compatible) return &v;
            break;
        }
    WarnOnce(std::string("Animator.") + operation + ": no " + TypeName(type) + " parameter \"" +
             std::string(name) + "\"");
    return nullptr;
}

// Lookup for reading, with no type check and no warning. Getters convert whatever is stored, so
// GetInteger on a float of 2.7 returns 2.
const AnimationStateMachine::Value* AnimationStateMachine::FindValue(std::string_view name) const {
    for (const auto& [n, v] : values_)
        if (n == name) return &v;
    return nullptr;
}

void AnimationStateMachine::SetTrigger(std::string_view name) {
    if (Value* v = FindValue(name, AnimatorParameterType::Trigger, "SetTrigger")) v->value = 1;
}
void AnimationStateMachine::ResetTrigger(std::string_view name) {
    if (Value* v = FindValue(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->value = 0;
}
void AnimationStateMachine::SetBool(std::string_view name, bool value) {
    if (Value* v = FindValue(name, AnimatorParameterType::Bool, "SetBool")) v->value = value ? 1.0f : 0.0f;
}
bool AnimationStateMachine::GetBool(std::string_view name) const {
    const Value* v = FindValue(name);
    return v && v->value != 0;
}
void AnimationStateMachine::SetFloat(std::string_view name, float value) {
    if (Value* v = FindValue(name, AnimatorParameterType::Float, "SetFloat")) v->value = value;
}
float AnimationStateMachine::GetFloat(std::string_view name) const {
    const Value* v = FindValue(name);
    return v ? v->value : 0;
}
void AnimationStateMachine::SetInteger(std::string_view name, int value) {
    if (Value* v = FindValue(name, AnimatorParameterType::Int, "SetInteger")) v->value = float(value);
}
int AnimationStateMachine::GetInteger(std::string_view name) const {
    const Value* v = FindValue(name);
    return v ? int(v->value) : 0;
}
bool AnimationStateMachine::HasParameter(std::string_view name) const { return FindValue(name) != nullptr; }

void AnimationStateMachine::Play(std::string_view stateName, float normalizedTime) {
    const AnimatorStateDef* def = controller_ ? controller_->FindState(stateName) : nullptr;
    if (!def) {
        WarnOnce("Animator.Play: no state \"" + std::string(stateName) + "\"");
        return;
    }
    // Drops any blend in progress. Parameters are left alone, so a trigger already set can still
    // cause a transition in the next Update.
    current_ = {def, normalizedTime};
    next_ = {};
}

void AnimationStateMachine::CrossFade(std::string_view stateName, float duration) {
    const AnimatorStateDef* def = controller_ ? controller_->FindState(stateName) : nullptr;
    if (!def) {
        WarnOnce("Animator.CrossFade: no state \"" + std::string(stateName) + "\"");
        return;
    }
    // This transition has no conditions, so Start consumes no triggers. Called during a blend, it
    // replaces the incoming state and restarts the blend from the current one; a duration of 0 or
    // less switches at once.
    AnimatorTransition t;
    t.to = def->name;
    t.duration = duration;
    Start(t, *def);
}

void AnimationStateMachine::WarnOnce(const std::string& text) {
    // Compares the whole message, which includes the operation, so the same bad name warns
    // separately for SetBool and SetTrigger.
    if (std::find(warned_.begin(), warned_.end(), text) != warned_.end()) return;
    warned_.push_back(text);
    Log::Warning(text);
}

// A missing speed parameter leaves the state's own speed. With speed 1.5 and a parameter of -1 the
// result is -1.5, which makes normalised time run backwards.
float AnimationStateMachine::StateSpeed(const AnimatorStateDef& def) const {
    float speed = def.speed;
    if (!def.speedParameter.empty())
        if (const Value* v = FindValue(def.speedParameter)) speed *= v->value;
    return speed;
}

// An empty condition list holds, and a condition on an unknown parameter fails without a warning.
// Every mode compares the stored float, so bools and triggers count as 0 or non-zero.
bool AnimationStateMachine::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Value* v = FindValue(c.parameter);
        if (!v) return false;
        bool holds = false;
        switch (c.mode) {
        case ConditionMode::If:
            holds = v->value != 0;
            break;
        case ConditionMode::IfNot:
            holds = v->value == 0;
            break;
        case ConditionMode::Greater:
            holds = v->value > c.threshold;
            break;
        case ConditionMode::Less:
            holds = v->value < c.threshold;
            break;
        case ConditionMode::Equals:
            holds = v->value == c.threshold;
            break;
        case ConditionMode::NotEqual:
            holds = v->value != c.threshold;
            break;
        }
        if (!holds) return false;
    }
    return true;
}

// For a loop with exit time 0.75, going from 1.7 to 1.8 passes: floor(1.05) = 1 exceeds
// floor(0.95) = 0. The step from 1.8 to 1.9 does not, so conditions that become true just after
// the exit wait for the next loop. Exit times of 1 or more count total loops, even for looping
// clips.
bool AnimationStateMachine::ExitReached(const AnimatorTransition& t, float before, float after) const {
    if (!t.exitTime) return true;
    float e = *t.exitTime;
    // A looping state offers its exit once per loop; a one-shot one from its exit time on.
    if (current_.def->clip.loop && e < 1)
        return after > before && std::floor(after - e) > std::floor(before - e);
    return after >= e;
}

void AnimationStateMachine::Start(const AnimatorTransition& t, const AnimatorStateDef& target) {
    // Consumes every trigger the conditions name. Without this the same trigger would still be set
    // when the blend ends and could start another transition.
    for (const AnimatorCondition& c : t.conditions)
        for (auto& [n, v] : values_)
            if (n == c.parameter && v.type == AnimatorParameterType::Trigger) v.value = 0;
    if (t.duration <= 0 || !current_.def) {
        current_ = {&target, 0};
        next_ = {};
        return;
    }
    // The current state stays in place and keeps advancing under the blend; Update swaps the
    // states once the duration has elapsed.
    next_ = {&target, 0};
    blendElapsed_ = 0;
    blendDuration_ = t.duration;
}

std::vector<std::string> AnimationStateMachine::Update(float dt) {
    std::vector<std::string> fired;
    if (!current_.def) return fired;
    const AnimationClip& clip = current_.def->clip;
    float length = SafeLength(clip);
    float before = current_.normalizedTime;
    // Time is counted in clip lengths and is not wrapped: dt 0.5 at speed 1 on a 2-second clip
    // adds 0.25. The whole part counts loops, which the event and exit tests rely on.
    float after = before + dt * StateSpeed(*current_.def) / length;
    current_.normalizedTime = after;

    if (after > before)
        for (const ClipEvent& e : clip.events) {
            float at = e.time / length; // normalised within one loop
            // A loop fires when the floor steps up: an event at 0.25 passes between 0.9 and 1.3,
            // as floor(1.05) = 1 exceeds floor(0.65) = 0. For one-shot clips the start of the step
            // is excluded and its end included, so an event on a frame boundary fires once.
            bool passed =
                clip.loop ? std::floor(after - at) > std::floor(before - at) : before < at && at <= after;
            if (passed) fired.push_back(e.name);
        }

    // A running blend blocks transitions, including in the frame that completes it. Triggers set
    // meanwhile stay set and are tested in the next Update. The incoming state keeps its
    // accumulated time when it becomes current.
    if (next_.def) {
        next_.normalizedTime += dt * StateSpeed(*next_.def) / SafeLength(next_.def->clip);
        blendElapsed_ += dt;
        if (blendElapsed_ >= blendDuration_) {
            current_ = next_;
            next_ = {};
        }
        return fired;
    }

    // Transitions from any state come first, then the current state's own, in the order given.
    for (int pass = 0; pass < 2; ++pass)
        for (const AnimatorTransition& t : controller_->transitions) {
            bool fromAny = t.from.empty();
            if (pass == 0 ? !fromAny : (fromAny || t.from != current_.def->name)) continue;
            // Without this, a condition that stays true, such as a bool, would keep restarting the
            // state from any-state transitions. A transition that names its source may still lead
            // back to the same state.
            if (fromAny && t.to == current_.def->name) continue;
            const AnimatorStateDef* target = controller_->FindState(t.to);
            if (!target || !ConditionsHold(t) || !ExitReached(t, before, after)) continue;
            if (t.conditions.empty() && !t.exitTime) continue; // would fire every frame
            Start(t, *target);
            return fired;
        }
    return fired;
}

void AnimationStateMachine::SampleInto(const Playing& p, Pose& pose) {
    // A state without a sample function adds nothing to the pose, so the rig keeps its placement.
    if (p.def && p.def->clip.sample) p.def->clip.sample(ClipTime(p.def->clip, p.normalizedTime), pose);
}

Pose AnimationStateMachine::Sample() const {
    Pose a;
    SampleInto(current_, a);
    if (!next_.def) return a;
    Pose b;
    SampleInto(next_, b);
    return Pose::Blend(a, b, blendDuration_ > 0 ? blendElapsed_ / blendDuration_ : 1);
}

// The two poses must be distinct objects, since clearing scratch would wipe the current state's
// values. Parts left from earlier states remain listed but unset, so they change nothing.
void AnimationStateMachine::Sample(Pose& out, Pose& scratch) const {
    out.ClearValues();
    SampleInto(current_, out);
    if (!next_.def) return;
    scratch.ClearValues();
    SampleInto(next_, scratch);
    // The weight is the elapsed share of the blend: 0.025 s into 0.1 s gives 0.25, a quarter of
    // the way to the incoming pose.
    Pose::BlendInto(out, scratch, blendDuration_ > 0 ? blendElapsed_ / blendDuration_ : 1);
}

AnimatorStateInfo AnimationStateMachine::Info(const Playing& p) {
    if (!p.def) return {};
    return {p.def->name, p.normalizedTime, p.def->clip.length, p.def->clip.loop};
}

AnimatorStateInfo AnimationStateMachine::GetCurrentAnimatorStateInfo() const { return Info(current_); }
AnimatorStateInfo AnimationStateMachine::GetNextAnimatorStateInfo() const { return Info(next_); }

} // namespace nb
