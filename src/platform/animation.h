// Animation components: the parameter-driven Animator with its IK pass, and the one-shot
// LegacyAnimation clip player.
//
//   auto* animator = fighter->AddComponent<Animator>();
//   animator->SetController(FighterController());          // a shared AnimatorController
//   animator->SetTrigger("punch"); animator->SetFloat("speed", 1); animator->SetBool("death", true);
//   animator->Play("StageDone");
//   animator->SetIKChain(AvatarIKGoal::RightHand, shoulder, elbow, hand);
//
//   // in a component on the same object, during the IK pass:
//   void OnIk(int layer) override {
//       animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.8f);
//       animator->SetIKPosition(AvatarIKGoal::RightHand, target->transform()->position());
//   }
//
//   auto* popup = go->AddComponent<LegacyAnimation>();
//   popup->AddClip(riseAndFade); popup->Play("riseAndFade"); popup->isPlaying();
//
// Each frame, after the OnAfterFrame callbacks (scaled time):
//   1. every active Animator advances its state machine by deltaTime × speed, takes at most
//      one transition, and poses its rig: a pose part names the animator's own object ("") or
//      a descendant (by name, or by a slash path of names under the animator's object);
//   2. clip events call the method of that name (listed with NB_METHOD) on the components of
//      the animator's object;
//   3. the IK pass: OnIk(0) on the components of the animator's object, then each goal with a
//      weight above 0 and a chain set is solved (two-bone IK towards the goal position, the
//      chain's end turned towards the goal rotation). Weights are clamped to 0..1. Goals and
//      weights keep their values from pass to pass until changed;
//   4. every LegacyAnimation advances and poses its object the same way.
// Parameter and state names the controller does not have warn once and change nothing.
//
// Depends on: platform/animation_graph.h, platform/animation_ik.h, platform/component.h,
// platform/engine.h, platform/reflection.h.
#pragma once

#include "platform/animation_graph.h"
#include "platform/component.h"
#include "platform/ref.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

class SceneObject;

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

class Animator final : public Behaviour {
  public:
    Animator() = default;
    Animator(const Animator& other);
    ~Animator() override;

    void SetController(std::shared_ptr<const AnimatorController> controller); // restarts the graph
    const AnimatorController* controller() const { return machine_.controller().get(); }

    void SetTrigger(std::string_view name) { machine_.SetTrigger(name); }
    void ResetTrigger(std::string_view name) { machine_.ResetTrigger(name); }
    void SetBool(std::string_view name, bool value) { machine_.SetBool(name, value); }
    bool GetBool(std::string_view name) const { return machine_.GetBool(name); }
    void SetFloat(std::string_view name, float value) { machine_.SetFloat(name, value); }
    float GetFloat(std::string_view name) const { return machine_.GetFloat(name); }
    void SetInteger(std::string_view name, int value) { machine_.SetInteger(name, value); }
    int GetInteger(std::string_view name) const { return machine_.GetInteger(name); }

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    void Play(std::string_view stateName, float normalizedTime = 0) {
        machine_.Play(stateName, normalizedTime);
    }
    void CrossFade(std::string_view stateName, float duration) { machine_.CrossFade(stateName, duration); }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int /*layer*/ = 0) const {
        return machine_.GetCurrentAnimatorStateInfo();
    }
    AnimatorStateInfo GetNextAnimatorStateInfo(int /*layer*/ = 0) const {
        return machine_.GetNextAnimatorStateInfo();
    }
    bool IsInTransition(int /*layer*/ = 0) const { return machine_.IsInTransition(); }

    // IK goals, in world space.
    void SetIKPosition(AvatarIKGoal goal, Vec3 position) { Goal(goal).position = position; }
    void SetIKPositionWeight(AvatarIKGoal goal, float weight) { Goal(goal).positionWeight = weight; }
    void SetIKRotation(AvatarIKGoal goal, Quat rotation) { Goal(goal).rotation = rotation; }
    void SetIKRotationWeight(AvatarIKGoal goal, float weight) { Goal(goal).rotationWeight = weight; }
    Vec3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    Quat GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }
    // The bones a goal moves: upper (shoulder, hip), lower (elbow, knee), end (hand, foot),
    // each a descendant of the one before. `hint` is where a straight chain bends towards.
    void SetIKChain(AvatarIKGoal goal, Ref<SceneObject> upper, Ref<SceneObject> lower, Ref<SceneObject> end,
                    Vec3 hint = Vec3::back);

    // One frame's work on this animator (steps 1-3 above); the frame runs it.
    void Animate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct IkGoal {
        Vec3 position;
        Quat rotation;
        float positionWeight = 0, rotationWeight = 0;
        Ref<SceneObject> upper, lower, end;
        Vec3 hint = Vec3::back;
    };

    IkGoal& Goal(AvatarIKGoal goal) { return goals_[size_t(goal)]; }
    const IkGoal& Goal(AvatarIKGoal goal) const { return goals_[size_t(goal)]; }
    void SolveIk();

    AnimationStateMachine machine_;
    float speed_ = 1;
    std::array<IkGoal, 4> goals_;
    std::vector<std::pair<std::string, Ref<SceneObject>>> parts_; // pose part name -> rig object
    Pose pose_, fadePose_; // sampled into every frame; kept so their part lists are reused
};

// Plays clips on its object, one at a time: a one-shot clip plays once and holds its last
// pose, a looping one plays until stopped or replaced.
class LegacyAnimation final : public Behaviour {
  public:
    LegacyAnimation() = default;
    LegacyAnimation(const LegacyAnimation& other);
    ~LegacyAnimation() override;

    std::string clip;               // the clip Play() plays; the first added when left empty
    bool playAutomatically = false; // play `clip` whenever the component is enabled

    void AddClip(AnimationClip clip); // replaces a clip of the same name
    const AnimationClip* GetClip(std::string_view name) const;
    int clipCount() const { return int(clips_.size()); }

    bool Play();                          // false when there is no clip
    bool Play(std::string_view clipName); // from the start; false (and a warning) for an unknown clip
    void Stop();                          // keeps the current pose
    bool isPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view clipName) const;
    float time() const { return time_; } // seconds into the playing clip
    const AnimationClip* playingClip() const { return playing_ >= 0 ? &clips_[size_t(playing_)] : nullptr; }

    void Animate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    int IndexOf(std::string_view name) const;

    std::vector<AnimationClip> clips_;
    int playing_ = -1; // index into clips_
    float time_ = 0;
    std::vector<std::pair<std::string, Ref<SceneObject>>> parts_;
};

} // namespace nb
