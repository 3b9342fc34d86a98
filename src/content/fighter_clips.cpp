/*
 * Computes the fighter's joint angles directly from the time within a clip, with no keyframe data.
 * Each clip function hands its own moves to Clip, which writes the guard pose first and lets the
 * moves overwrite the joints they need. The loops are timed by sines, the one-shots by eased
 * weights from Smooth and Bump. The samplers keep no state between calls, so a pose depends on t
 * alone.
 */
#include "content/fighter_clips.h"

#include "util/M.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace nb {

// The clamp lets callers pass a phase that has not begun or is already over: it yields 0 before
// and 1 after. The slope is zero at both ends, so chained phases join without a jerk.
float Smooth(float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    return f * f * (3 - 2 * f);
}

namespace {

// Half a sine: 0 at both ends of length and 1 in the middle, for moves that go out and come back.
float Bump(float t, float length) { return std::sin(kPi * std::clamp(t / length, 0.0f, 1.0f)); }

// Fists up, knees soft: every clip starts from it so that blends always have both sides.
void Guard(Pose& p) {
    for (const char* part : {"Body", "Spine", "Head"})
        p.SetEuler(part, Vec3::zero);
    p.SetEuler("ShoulderR", {-30, 0, 12});
    p.SetEuler("ShoulderL", {-30, 0, -12});
    p.SetEuler("ElbowR", {-100, 0, 0});
    p.SetEuler("ElbowL", {-100, 0, 0});
    p.SetEuler("HipR", {-8, 0, 0});
    p.SetEuler("HipL", {-8, 0, 0});
    p.SetEuler("KneeR", {16, 0, 0});
    p.SetEuler("KneeL", {16, 0, 0});
}

// Angles in moves are absolute, not offsets from the guard, which is why the guard's numbers recur
// in the clips below. Guard must run first, or it would wipe out the moves.
AnimationClip Clip(const char* name, float length, bool loop, std::function<void(float, Pose&)> moves) {
    AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    clip.sample = [moves = std::move(moves)](float t, Pose& p) {
        Guard(p);
        moves(t, p);
    };
    return clip;
}

} // namespace

AnimationClip IdleClip() {
    return Clip("idle", 2, true, [](float t, Pose& p) {
        // One full period in the clip's 2 s, so the loop closes without a jump; length and divisor
        // must change together.
        const float breath = std::sin(2 * kPi * t / 2);
        p.SetEuler("Spine", {2 * breath, 0, 0});
        p.SetEuler("ElbowR", {-100 - 5 * breath, 0, 0});
        p.SetEuler("ElbowL", {-100 + 5 * breath, 0, 0});
    });
}

AnimationClip WalkClip() {
    return Clip("walk", 0.8f, true, [](float t, Pose& p) {
        const float s = std::sin(2 * kPi * t / 0.8f);
        p.SetEuler("HipR", {-8 + 32 * s, 0, 0});
        p.SetEuler("HipL", {-8 - 32 * s, 0, 0});
        // The max bends a knee only in the half cycle when its own hip swings back: at s = 1 the
        // right knee is at 46 and the left stays at 16.
        p.SetEuler("KneeR", {16 + 30 * std::max(0.0f, s), 0, 0});
        p.SetEuler("KneeL", {16 + 30 * std::max(0.0f, -s), 0, 0});
        p.SetEuler("ShoulderR", {-30 - 18 * s, 0, 12});
        p.SetEuler("ShoulderL", {-30 + 18 * s, 0, -12});
        p.SetEuler("Spine", {4, 6 * s, 0});
    });
}

// The fist is drawn out to the side with the shoulders turned away, then swung round into the
// target as the shoulders turn into it (the blow lands 0.3 s in), and comes back to the guard.
AnimationClip PunchClip() {
    return Clip("punch", kPunchLength, false, [](float t, Pose& p) {
        // The draw ends at 0.12 s, the throw at 0.26 s, and the return runs from 0.3 s to 0.45 s,
        // the clip's end, so the blow is held for 0.04 s. The return's times are literals and do
        // not follow kPunchLength.
        const float draw = Smooth(t / kPunchDraw), throwIn = Smooth((t - kPunchDraw) / kPunchThrow),
                    back = Smooth((t - 0.3f) / 0.15f);
        // Each Lerp starts from the result of the one before, so a later phase takes over fully at
        // weight 1. The right shoulder's pitch goes -30, -20, -92 and back to -30.
        auto phases = [&](float guard, float drawn, float thrown) {
            return M::Lerp(M::Lerp(M::Lerp(guard, drawn, draw), thrown, throwIn), guard, back);
        };
        p.SetEuler("ShoulderR", {phases(-30, -20, -92), 0, phases(12, 70, 0)});
        p.SetEuler("ElbowR", {phases(-100, -60, -8), 0, 0});
        p.SetEuler("Spine", {phases(0, -4, 9), phases(0, 30, -36), 0});
        p.SetEuler("ShoulderL", {phases(-30, -40, -18), 0, -12});
    });
}

// The knee is drawn up behind, then the leg whips forward and up, straightening (the blow lands
// 0.3 s in), holds a moment and comes down to the guard.
AnimationClip KickClip() {
    return Clip("kick", kKickLength, false, [](float t, Pose& p) {
        // The leg is fully swung at 0.28 s, stays there until 0.36 s and is back in the guard at
        // 0.6 s.
        const float draw = Smooth(t / kKickDraw), swing = Smooth((t - kKickDraw) / kKickSwing),
                    back = Smooth((t - 0.36f) / 0.24f);
        auto phases = [&](float guard, float drawn, float swung) {
            return M::Lerp(M::Lerp(M::Lerp(guard, drawn, draw), swung, swing), guard, back);
        };
        p.SetEuler("HipR", {phases(-8, 18, -96), 0, 0});
        p.SetEuler("KneeR", {phases(16, 80, 4), 0, 0});
        p.SetEuler("Spine", {phases(0, 6, -16), 0, 0});
        p.SetEuler("ShoulderL", {phases(-30, -40, -60), 0, phases(-12, -20, -40)});
        p.SetEuler("ShoulderR", {phases(-30, -40, -20), 0, phases(12, 20, 40)});
    });
}

AnimationClip SlapClip() {
    return Clip("chappa", 0.5f, false, [](float t, Pose& p) {
        // f sweeps one way while k rises and falls: the shoulder's yaw runs from 70 to -50, and
        // the elbow opens to -20 halfway and folds again.
        const float f = std::clamp(t / 0.5f, 0.0f, 1.0f), k = Bump(t, 0.5f);
        p.SetEuler("ShoulderR", {-30 - 55 * k, 70 - 120 * Smooth(f), 12 + 50 * k});
        p.SetEuler("ElbowR", {-100 + 80 * k, 0, 0});
        p.SetEuler("Spine", {0, 20 - 40 * Smooth(f), 0});
    });
}

AnimationClip SwordClip() {
    return Clip("sword", 0.7f, false, [](float t, Pose& p) {
        const float raise = Smooth(t / 0.3f), chop = Smooth((t - 0.3f) / 0.15f),
                    back = Smooth((t - 0.5f) / 0.2f);
        const float shoulder = -30 - 140 * raise + 150 * chop + 20 * back;
        p.SetEuler("ShoulderR", {shoulder, 0, 12});
        p.SetEuler("ElbowR", {-100 + 90 * raise - 90 * back, 0, 0});
        // The three weights cancel out, so the spine ends upright: -8 at 0.3 s, 14 at 0.45 s, 0 at
        // 0.7 s.
        p.SetEuler("Spine", {-8 * raise + 22 * chop - 14 * back, 0, 0});
    });
}

AnimationClip BlockClip() {
    return Clip("block", 0.7f, false, [](float t, Pose& p) {
        // The product makes a plateau: up by 0.15 s, held at 1 until 0.5 s, down to 0 at 0.7 s.
        const float k = Smooth(t / 0.15f) * (1 - Smooth((t - 0.5f) / 0.2f));
        p.SetEuler("ShoulderR", {-30 - 55 * k, -25 * k, 12});
        p.SetEuler("ShoulderL", {-30 - 55 * k, 25 * k, -12});
        p.SetEuler("ElbowR", {-100 + 10 * k, 0, 0});
        p.SetEuler("ElbowL", {-100 + 10 * k, 0, 0});
        p.SetEuler("Spine", {8 * k, 0, 0});
    });
}

AnimationClip DamageClip() {
    return Clip("damage", 0.4f, false, [](float t, Pose& p) {
        const float k = Bump(t, 0.4f);
        p.SetEuler("Spine", {-25 * k, 0, 6 * k});
        p.SetEuler("Head", {-18 * k, 0, 0});
        p.SetEuler("ShoulderR", {-30 + 20 * k, 0, 12 + 30 * k});
        p.SetEuler("ShoulderL", {-30 + 20 * k, 0, -12 - 30 * k});
    });
}

AnimationClip DeathClip() {
    return Clip("death", 1.2f, false, [](float t, Pose& p) {
        // Nothing brings the pose back: the fall is complete at 0.9 s and the body lies still for
        // the rest of the clip.
        const float fall = Smooth(t / 0.9f);
        p.SetEuler("Body", {-88 * fall, 0, 0});
        p.SetEuler("ShoulderR", {-30 - 120 * fall, 0, 12 + 40 * fall});
        p.SetEuler("ShoulderL", {-30 - 120 * fall, 0, -12 - 40 * fall});
        p.SetEuler("ElbowR", {-100 * (1 - fall), 0, 0});
        p.SetEuler("ElbowL", {-100 * (1 - fall), 0, 0});
        p.SetEuler("KneeR", {16 + 30 * fall, 0, 0});
    });
}

AnimationClip KickChargeClip() {
    return Clip("kickCharge", 1, true, [](float t, Pose& p) {
        // The period equals the 1 s length, so the held leg sways 3 degrees either way without a
        // jump at the loop.
        const float wobble = std::sin(2 * kPi * t);
        p.SetEuler("HipR", {24 + 3 * wobble, 0, 0});
        p.SetEuler("KneeR", {60, 0, 0});
        p.SetEuler("Spine", {6, 0, 0});
    });
}

} // namespace nb
