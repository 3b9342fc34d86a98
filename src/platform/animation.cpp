/*
 * Advances and poses animators and clip players from one hook on the engine's animation stage.
 * Enabling a component lists it in a shared registry and makes sure the current engine has the
 * hook; disabling or destroying it takes it off the list. A pass runs the animators first and the
 * clip players after them, so where both pose the same part, the player's values stay. Both write
 * sampled poses as local transforms through ApplyPose, each with its own cache of part lookups.
 */
#include "platform/animation.h"

#include "platform/animation_ik.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/scene_object.h"

#include <algorithm>
#include <cmath>

namespace nb {

namespace {

using PartCache = std::vector<std::pair<std::string, Ref<SceneObject>>>;

// The lists hold plain pointers and own nothing, so a component must be removed before its memory
// goes.
struct AnimationRegistry {
    std::vector<Animator*> animators;
    std::vector<LegacyAnimation*> players;
    Engine* engine = nullptr;
    // Held by the engine's hook, so it expires with that engine (see JoinFrame).
    std::weak_ptr<int> hookAlive;
};

AnimationRegistry& Reg() {
    static AnimationRegistry registry;
    return registry;
}

// Skips an item already listed, which would otherwise advance twice per frame.
template <class T> void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T> void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

void RunAnimationPass() {
    float dt = Time::deltaTime();
    // Handles, not pointers: an animation callback may destroy or disable any of them.
    std::vector<Ref<Animator>> animators(Reg().animators.begin(), Reg().animators.end());
    for (const Ref<Animator>& a : animators)
        if (a && a->isActiveAndEnabled()) a->Animate(dt);
    // Copied only after the animators have run, so a player enabled by an animator's clip event
    // still advances in this pass.
    std::vector<Ref<LegacyAnimation>> players(Reg().players.begin(), Reg().players.end());
    for (const Ref<LegacyAnimation>& p : players)
        if (p && p->isActiveAndEnabled()) p->Animate(dt);
}

// The engine's animation stage runs every animator and clip player once per frame.
void JoinFrame() {
    AnimationRegistry& r = Reg();
    Engine* engine = Engine::TryCurrent();
    // The address alone cannot prove that the hook is in place, since a new engine may be created
    // where the old one stood; the expired token tells them apart.
    if (!engine || (engine == r.engine && !r.hookAlive.expired())) return;
    auto alive = std::make_shared<int>(0);
    engine->AddHook(FrameStage::Animation, [alive] { RunAnimationPass(); });
    r.engine = engine;
    r.hookAlive = alive;
}

SceneObject* FindPart(const std::string& name, SceneObject& root, PartCache& cache) {
    if (name.empty()) return &root;
    // A cached entry counts only while its object lives. A dead one falls through to a new search,
    // whose result overwrites it.
    for (auto& [n, ref] : cache)
        if (n == name) {
            if (ref) return ref.get();
            break;
        }
    SceneObject* found = nullptr;
    if (name.find('/') != std::string::npos) {
        if (Transform* t = root.transform()->Find(name)) found = t->sceneObject();
    } else {
        root.ForEachInTree([&](SceneObject& go) { return !(go.name == name && (found = &go)); }, true);
    }
    // Misses are not cached, so a part added to the rig later is found, at the price of a search
    // each time until then.
    if (!found) return nullptr;
    auto it = std::find_if(cache.begin(), cache.end(), [&](const auto& e) { return e.first == name; });
    if (it != cache.end())
        it->second = found;
    else
        cache.emplace_back(name, found);
    return found;
}

void ApplyPose(const Pose& pose, SceneObject& root, PartCache& cache) {
    for (const PartPose& part : pose.parts) {
        if (!part.localPosition && !part.localRotation && !part.localScale) continue;
        SceneObject* target = FindPart(part.part, root, cache);
        if (!target) continue;
        Transform* t = target->transform();
        // A channel the pose leaves unset keeps the transform's present value.
        if (part.localPosition) t->SetLocalPosition(*part.localPosition);
        if (part.localRotation) t->SetLocalRotation(*part.localRotation);
        if (part.localScale) t->SetLocalScale(*part.localScale);
    }
}

std::vector<Ref<Component>> ComponentsOf(const SceneObject& go) {
    std::vector<Ref<Component>> list;
    for (const auto& c : go.components())
        list.emplace_back(c.get());
    return list;
}

} // namespace

// ------------------------------------------------------------------------------------ Animator
Animator::Animator(const Animator& other) : Behaviour(other), speed_(other.speed_), goals_(other.goals_) {
    // The copy shares the controller but not the running state. The parts cache is left empty
    // because its entries point into the other animator's rig.
    machine_.SetController(other.machine_.controller());
}

Animator::~Animator() { Remove(Reg().animators, this); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    machine_.SetController(std::move(controller));
}

void Animator::SetIKChain(AvatarIKGoal goal, Ref<SceneObject> upper, Ref<SceneObject> lower,
                          Ref<SceneObject> end, Vec3 hint) {
    IkGoal& g = Goal(goal);
    g.upper = upper;
    g.lower = lower;
    g.end = end;
    g.hint = hint;
}

void Animator::Animate(float dt) {
    // Events are collected here but called after the pose is applied, so their handlers see the
    // rig as it stands this frame.
    std::vector<std::string> events = machine_.Update(dt * speed_);
    if (machine_.controller()) {
        machine_.Sample(pose_, fadePose_);
        ApplyPose(pose_, *sceneObject(), parts_);
    }

    // Handles taken once for both loops below: a handler may destroy or disable components, hence
    // the test before each call. One added by a handler waits for the next frame.
    std::vector<Ref<Component>> components = ComponentsOf(*sceneObject());
    for (const std::string& name : events)
        for (const Ref<Component>& c : components)
            if (c && c->isActiveAndEnabled())
                if (const MethodInfo* m = Reflection::FindMethod(*c, name)) m->Call(*c);

    for (const Ref<Component>& c : components)
        if (c && c->isActiveAndEnabled()) c->OnIk(0);
    // Tested again because a callback above may have disabled this animator.
    if (isActiveAndEnabled()) SolveIk();
}

void Animator::SolveIk() {
    for (IkGoal& g : goals_) {
        if (!g.upper || !g.lower || !g.end) continue;
        Transform* end = g.end->transform();
        SolveTwoBoneIk(*g.upper->transform(), *g.lower->transform(), *end, g.position, g.positionWeight,
                       g.hint);
        // The end's rotation comes after the position solve, because turning the upper and lower
        // bones carries the end with them. The blend starts from that solved rotation: weight 0.5
        // goes halfway to the goal, and 1.5 counts as 1.
        float w = std::clamp(g.rotationWeight, 0.0f, 1.0f);
        if (w > 0) end->SetRotation(Quat::Slerp(end->rotation(), g.rotation, w));
    }
}

void Animator::OnEnable() {
    JoinFrame();
    Add(Reg().animators, this);
}

void Animator::OnDisable() { Remove(Reg().animators, this); }
void Animator::OnDestroy() { Remove(Reg().animators, this); }

// ----------------------------------------------------------------------------- LegacyAnimation
LegacyAnimation::LegacyAnimation(const LegacyAnimation& other)
    : Behaviour(other), clip(other.clip), playAutomatically(other.playAutomatically), clips_(other.clips_) {}

LegacyAnimation::~LegacyAnimation() { Remove(Reg().players, this); }

// Clips are replaced in place or appended, so existing indexes do not shift. Replacing the playing
// clip leaves time_ alone, and play goes on from the same second in the new one.
void LegacyAnimation::AddClip(AnimationClip newClip) {
    std::string playingName = playing_ >= 0 ? clips_[size_t(playing_)].name : std::string();
    auto same = std::find_if(clips_.begin(), clips_.end(),
                             [&](const AnimationClip& c) { return c.name == newClip.name; });
    if (same != clips_.end())
        *same = std::move(newClip);
    else
        clips_.push_back(std::move(newClip));
    if (!playingName.empty()) playing_ = IndexOf(playingName);
}

int LegacyAnimation::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return int(i);
    return -1;
}

const AnimationClip* LegacyAnimation::GetClip(std::string_view name) const {
    int i = IndexOf(name);
    // Points into the clip vector, so use it only until the next AddClip, which may move the
    // clips.
    return i >= 0 ? &clips_[size_t(i)] : nullptr;
}

bool LegacyAnimation::Play() {
    if (clips_.empty()) return false;
    return Play(clip.empty() ? std::string_view(clips_.front().name) : std::string_view(clip));
}

bool LegacyAnimation::Play(std::string_view clipName) {
    int i = IndexOf(clipName);
    // An unknown name leaves whatever is playing untouched.
    if (i < 0) {
        Log::Warning("LegacyAnimation.Play: no clip \"" + std::string(clipName) + "\" on \"" + name() + "\"");
        return false;
    }
    playing_ = i;
    time_ = 0;
    // The first pose shows at once, not a frame late.
    if (sceneObject()) Animate(0);
    return true;
}

void LegacyAnimation::Stop() { playing_ = -1; }

bool LegacyAnimation::IsPlaying(std::string_view clipName) const {
    return playing_ >= 0 && clips_[size_t(playing_)].name == clipName;
}

void LegacyAnimation::Animate(float dt) {
    if (playing_ < 0) return;
    const AnimationClip& c = clips_[size_t(playing_)];
    // A length of zero or less counts as one second, which also keeps fmod from a zero divisor.
    float length = c.length > 0 ? c.length : 1;
    time_ += dt;
    // Decided before sampling but acted on last, so a one-shot clip still shows its final pose.
    // With length 0.5, time 0.48 and dt 0.04, time becomes 0.52: a one-shot samples at 0.5 and
    // ends, a loop samples at 0.02.
    bool finished = !c.loop && time_ >= length;
    float at = c.loop ? std::fmod(time_, length) : std::min(time_, length);
    if (c.sample) {
        Pose pose;
        c.sample(at, pose);
        ApplyPose(pose, *sceneObject(), parts_);
    }
    if (finished) playing_ = -1;
}

void LegacyAnimation::OnEnable() {
    JoinFrame();
    Add(Reg().players, this);
    if (playAutomatically) Play();
}

// The clip index and time are kept, so an interrupted clip resumes when enabled again, unless
// playAutomatically restarts it from 0.
void LegacyAnimation::OnDisable() { Remove(Reg().players, this); }
void LegacyAnimation::OnDestroy() { Remove(Reg().players, this); }

} // namespace nb
