/*
 * Generates the animation clips as keyframes computed from formulas. Five fixed poses are written
 * as Euler degrees per bone, and Breathe lays a looping sway over them, while Win computes its
 * whole pose from the time alone. Sample calls such a function at even steps, and ToSample turns
 * each result into quaternions for the bones the skeleton really has. MakeClips ties these
 * together and fixes the clips' names and order.
 */
#include "Poses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace CharacterGen {

namespace {
constexpr float kTau = 6.28318530718f;

// Euler degrees per bone plus the hips' offset; left-side values are mirrored onto the right.
struct Pose {
    std::array<glm::vec3, BoneCount> euler{};
    glm::vec3 hips{0.0f};

    void Both(Bone left, glm::vec3 e) {
        // Adds rather than assigns, so Breathe can lay its motion over a finished pose.
        euler[left] += e;
        // The step from left to right depends on the order of the Bone enum: 4 for arm bones, 3
        // for leg bones, 1 for wings. Mirroring across x keeps the turn about x and reverses y and
        // z, so 42 degrees about z becomes -42.
        euler[left + (left >= UpperLegL ? (left >= WingL ? 1 : 3) : 4)] +=
            glm::vec3(e.x, -e.y, -e.z);
    }
};

float Smooth(float a, float b, float t) {
    // The clamp holds the result at 0 or 1 outside the range; a and b must differ.
    float x = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

Pose ArmsOpen() {
    Pose p;
    p.Both(UpperArmL, {0, 0, 42});
    p.Both(LowerArmL, {0, -20, 18});
    p.Both(UpperLegL, {0, 0, 3});
    p.euler[Head] = {-4, 0, 5};
    return p;
}
Pose HandsOnHips() {
    Pose p;
    p.Both(UpperArmL, {0, 15, 42});
    p.Both(LowerArmL, {0, 0, -100});
    p.Both(HandL, {0, 0, -15});
    p.euler[Hips] = {0, 0, 4};
    // Leans back against the hips' tilt: 4 - 5 leaves the upper body only 1 degree off upright.
    p.euler[Spine] = {0, 0, -5};
    p.euler[Head] = {0, 8, -6};
    p.euler[UpperLegR] = {0, 0, -8};
    return p;
}
Pose Wave() {
    Pose p;
    p.euler[UpperArmR] = {0, 0, -100};
    p.euler[LowerArmR] = {0, 0, -50};
    p.euler[UpperArmL] = {0, 0, 12};
    p.euler[Head] = {0, -6, -7};
    p.euler[Chest] = {0, -6, 0};
    return p;
}
Pose Ballet() {
    Pose p;
    p.euler[UpperArmL] = {-10, 0, 128};
    p.euler[LowerArmL] = {0, 0, 62};
    p.euler[HandL] = {0, 0, 20};
    p.euler[UpperArmR] = {0, 20, -62};
    p.euler[LowerArmR] = {0, 0, -18};
    p.euler[HandR] = {0, 0, 15};
    p.euler[UpperLegL] = {-12, 0, 24};
    p.euler[FootL] = {40, 0, 0};
    p.euler[UpperLegR] = {0, 0, -3};
    p.euler[Hips] = {0, 0, -4};
    p.euler[Spine] = {0, 0, 6};
    p.euler[Head] = {6, 0, 6};
    p.hips = {-0.015f, 0, 0};
    return p;
}
Pose StarJump() {
    Pose p;
    p.Both(UpperArmL, {0, 0, 118});
    p.Both(LowerArmL, {0, 0, 8});
    p.Both(HandL, {0, 0, 10});
    p.Both(UpperLegL, {0, 0, 17});
    // Cancels the 17 degrees the feet inherit from the upper legs, so the soles stay level.
    p.Both(FootL, {0, 0, -17});
    p.euler[Head] = {-8, 0, 0};
    p.hips = {0, -0.015f, 0};
    return p;
}

PoseSample ToSample(const Pose& p, int count) {
    PoseSample s;
    // A Pose has room for every bone, but only the first `count` are taken, so turns set on wings
    // are dropped for a skeleton that ends before them.
    for (int b = 0; b < count; ++b)
        s.rotations.push_back(glm::quat(glm::radians(p.euler[b])));
    s.hipsOffset = p.hips;
    return s;
}

// A gentle breath and sway that returns to its start after one loop.
Pose Breathe(Pose p, float t, bool waving) {
    // All the sines below run a whole number of cycles per loop, which is what makes the last key
    // match the first.
    float w = kTau * t / kPoseLoopSeconds;
    p.euler[Chest] += glm::vec3(2.0f * std::sin(w), 0, 0);
    p.euler[Spine] += glm::vec3(0, 0, 2.0f * std::sin(w));
    p.euler[Head] += glm::vec3(1.5f * std::sin(w + 1.0f), 0, -2.5f * std::sin(w));
    p.Both(UpperArmL, {0, 0, 3.0f * std::sin(w + 0.5f)});
    p.Both(WingL, {0, 12.0f * std::sin(2 * w), 0});
    p.hips += glm::vec3(0, 0.006f * std::sin(2 * w), 0);
    if (waving) p.euler[LowerArmR] += glm::vec3(0, 0, 22.0f * std::sin(3 * w));
    return p;
}

Pose Win(float t) {
    Pose p;
    // A rising ramp times a falling one gives a pulse: the crouch is deepest at 0.3 s and gone by
    // 0.45 s, while the jump takes over from 0.3 s.
    float crouch = Smooth(0.0f, 0.3f, t) * (1 - Smooth(0.3f, 0.45f, t));
    float jump = Smooth(0.3f, 0.6f, t) * (1 - Smooth(0.65f, 0.95f, t));
    // Half a sine wave between 1.9 and 2.35 s, highest at 2.125 s.
    float hop = std::max(0.0f, std::sin(kTau * 0.5f * std::clamp((t - 1.9f) / 0.45f, 0.0f, 1.0f)));
    float armsUp = Smooth(0.25f, 0.5f, t);
    float spin = Smooth(1.0f, 1.8f, t) * 360.0f;
    p.hips = {0, -0.09f * crouch + 0.26f * jump + 0.12f * hop, 0};
    p.euler[Hips] = {0, spin, 0};
    p.Both(UpperLegL, {-40 * crouch, 0, 6 * jump});
    p.Both(LowerLegL, {75 * crouch + 30 * jump, 0, 0});
    p.Both(FootL, {-30 * crouch + 25 * jump, 0, 0});
    p.euler[Spine] = {12 * crouch - 8 * jump, 0, 0};
    p.Both(UpperArmL, {-20 * crouch, 0, 25 - 20 * crouch + armsUp * 95});
    p.Both(LowerArmL, {0, 0, -10 * armsUp + 12 * std::sin(kTau * 3 * t) * armsUp});
    p.Both(WingL, {0, 30 * std::sin(kTau * 2 * t), 0});
    p.euler[Head] = {-12 * jump + 6 * crouch, 0, 8 * std::sin(kTau * t)};
    return p;
}

Clip Sample(const std::string& name, float seconds, int steps, int boneCount,
            const std::function<Pose(float)>& pose) {
    Clip clip{name, {}, {}};
    for (int k = 0; k <= steps; ++k) {
        float t = seconds * float(k) / float(steps);
        PoseSample s = ToSample(pose(t), boneCount);
        // Neighbouring keys on the same hemisphere, so interpolation takes the short way.
        if (!clip.keys.empty())
            for (size_t b = 0; b < s.rotations.size(); ++b)
                if (glm::dot(s.rotations[b], clip.keys.back().rotations[b]) < 0)
                    s.rotations[b] = -s.rotations[b];
        clip.times.push_back(t);
        clip.keys.push_back(s);
    }
    return clip;
}
}  // namespace

std::vector<Clip> MakeClips(const Skeleton& skeleton) {
    const int count = skeleton.Count();
    const std::array<Pose, 5> poses = {ArmsOpen(), HandsOnHips(), Wave(), Ballet(), StarJump()};
    std::vector<Clip> clips;
    for (int i = 0; i < 5; ++i) {
        Pose base = poses[i];
        // Index 2 is Wave() in the array above; reordering the poses means changing this too.
        bool waving = i == 2;
        clips.push_back(Sample("Pose" + std::to_string(i + 1), kPoseLoopSeconds, 24, count,
                               [=](float t) { return Breathe(base, t, waving); }));
    }
    // Keys are 0.05 s apart, so even the fastest part of the spin turns about 34 degrees between
    // two of them, far below the 180 where interpolation would go backwards. WritePreviews looks
    // for this name.
    clips.push_back(Sample("Win", kWinSeconds, 50, count, Win));
    return clips;
}

}  // namespace CharacterGen
