/*
 * Turns hand-set key poses and timed curves into the robot's six clips. Each pose function starts
 * from Rest and sets bone angles in degrees, indexed by Robo::Bone, plus a root offset.
 * MakeRobotClips copies each of the five still poses into a sampler that lays Breathe over it,
 * while Win computes its whole pose from the time alone. Times are in seconds.
 */
#include "RobotPoses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "Poses.h"
#include "RigPose.h"
#include "SkeletonRobot.h"

namespace CharacterGen {

namespace {
constexpr float kTau = 6.28318530718f;
namespace R = Robo;

RigPose Rest() {
    return RigPose(R::BoneCount);
}

// Hello: the right arm up, waving from the elbow.
RigPose Hello() {
    // The arm's turns add up down the chain: -150 and -15 put the right forearm at -165, nearly
    // straight up. Breathe swings the forearm around that -15.
    RigPose p = Rest();
    p.euler[R::UpperArmR] = {0, 0, -150};
    p.euler[R::LowerArmR] = {0, 0, -15};
    p.euler[R::UpperArmL] = {0, 0, 10};
    p.euler[R::Head] = {0, -6, -8};
    p.euler[R::Antenna] = {0, 0, 10};
    return p;
}
// The robot dance: one forearm up, one down, knee bent, head cocked.
RigPose Dance() {
    RigPose p = Rest();
    // On the left 60 + 100 = 160 points the forearm up; on the right -60 + 75 = 15 lets it hang.
    // The right leg's pitches, -30 + 40 - 10, cancel to keep the sole from tipping forward or
    // back.
    p.euler[R::UpperArmL] = {0, 0, 60};
    p.euler[R::LowerArmL] = {0, 0, 100};
    p.euler[R::UpperArmR] = {0, 0, -60};
    p.euler[R::LowerArmR] = {0, 0, 75};
    p.euler[R::UpperLegR] = {-30, 0, -4};
    p.euler[R::LowerLegR] = {40, 0, 0};
    p.euler[R::FootR] = {-10, 0, 0};
    p.euler[R::Hips] = {0, 0, 5};
    p.euler[R::Torso] = {0, 0, -8};
    p.euler[R::Head] = {0, 0, 12};
    p.euler[R::Antenna] = {0, 0, -15};
    p.root = {0.02f, -0.02f, 0};
    return p;
}
// Strong: both arms bent up to show the muscles, standing wide.
RigPose Strong() {
    RigPose p = Rest();
    p.Both(R::UpperArmL, R::UpperArmR, {0, 0, 60});
    p.Both(R::LowerArmL, R::LowerArmR, {0, -20, 105});
    // The feet turn back by what the thighs spread, so the soles stay level.
    p.Both(R::UpperLegL, R::UpperLegR, {0, 0, 6});
    p.Both(R::FootL, R::FootR, {0, 0, -6});
    p.euler[R::Head] = {-8, 0, 0};
    p.root = {0, -0.005f, 0};
    return p;
}
// A step forward, arms swinging the other way.
RigPose Walk() {
    RigPose p = Rest();
    // A negative pitch swings a limb forward. The front foot nets -32 + 22 + 8 = -2, almost flat,
    // while the rear one nets 18 + 18 - 20 = 16, toe down with the heel lifted.
    p.euler[R::UpperLegL] = {-32, 0, 0};
    p.euler[R::LowerLegL] = {22, 0, 0};
    p.euler[R::FootL] = {8, 0, 0};
    p.euler[R::UpperLegR] = {18, 0, 0};
    p.euler[R::LowerLegR] = {18, 0, 0};
    p.euler[R::FootR] = {-20, 0, 0};
    p.euler[R::UpperArmL] = {35, 0, 6};
    p.euler[R::UpperArmR] = {-40, 0, -6};
    p.euler[R::LowerArmR] = {-35, 0, 0};
    p.euler[R::Torso] = {0, 8, 0};
    p.euler[R::Head] = {0, -10, 0};
    p.root = {0, -0.025f, 0};
    return p;
}
// Tipping over, oops: arms flung out, one leg up to the side, all leaning.
RigPose Oops() {
    RigPose p = Rest();
    p.Both(R::UpperArmL, R::UpperArmR, {0, 0, 48});
    p.euler[R::LowerArmL] = {0, 0, 25};
    p.euler[R::LowerArmR] = {0, 0, -10};
    p.euler[R::UpperLegL] = {0, 0, 22};
    p.euler[R::FootL] = {0, 0, -22};
    p.euler[R::Hips] = {0, 0, -6};
    p.euler[R::Torso] = {0, 0, 12};
    p.euler[R::Head] = {0, 0, 16};
    p.euler[R::Antenna] = {0, 0, -25};
    p.root = {-0.03f, 0, 0};
    return p;
}

// A hum of breath: the body rises, the head tilts, the antenna springs; one loop to its start.
RigPose Breathe(RigPose p, float t, bool waving) {
    // Every sine below runs at a whole multiple of w, so all of them are back at their starting
    // value after kPoseLoopSeconds. A fractional multiple would make the loop jump. The phase
    // offsets only keep the parts from moving in step.
    const float w = kTau * t / kPoseLoopSeconds;
    p.euler[R::Torso] += glm::vec3(1.5f * std::sin(w), 0, 1.5f * std::sin(w + 0.7f));
    p.euler[R::Head] += glm::vec3(1.5f * std::sin(w + 1.0f), 2.0f * std::sin(w), 0);
    p.euler[R::Antenna] += glm::vec3(6.0f * std::sin(2 * w), 0, 8.0f * std::sin(w + 0.3f));
    p.Both(R::UpperArmL, R::UpperArmR, {0, 0, 3.0f * std::sin(w + 0.5f)});
    p.root += glm::vec3(0, 0.006f * std::sin(2 * w), 0);
    // Three waves per loop, each swinging the forearm 25 degrees either way: from the base of -15
    // it moves between -40 and 10.
    if (waving) p.euler[R::LowerArmR] += glm::vec3(0, 0, 25.0f * std::sin(3 * w));
    return p;
}

RigPose Win(float t) {
    RigPose p = Rest();
    // Each product is a rise followed by a fall. The crouch is deepest at 0.3 s, where the jump
    // starts, and the jump is at full height from 0.6 to 0.65 s.
    const float crouch = SmoothStep(0.0f, 0.3f, t) * (1 - SmoothStep(0.3f, 0.45f, t));
    const float jump = SmoothStep(0.3f, 0.6f, t) * (1 - SmoothStep(0.65f, 0.95f, t));
    // Half a sine wave from 1.9 to 2.35 s; the clamp holds it at the ends, and max removes a tiny
    // negative value that rounding can leave there.
    const float hop =
        std::max(0.0f, std::sin(kTau * 0.5f * std::clamp((t - 1.9f) / 0.45f, 0.0f, 1.0f)));
    const float armsUp = SmoothStep(0.25f, 0.5f, t);
    // Starts after the landing at 0.95 s and stays at 360 afterwards, which faces the same way as
    // 0, so nothing has to unwind.
    const float spin = SmoothStep(1.0f, 1.8f, t) * 360.0f;
    p.root = {0, -0.08f * crouch + 0.25f * jump + 0.1f * hop, 0};
    p.euler[R::Hips] = {0, spin, 0};
    // In the crouch the pitches -40 + 70 - 30 cancel, keeping the soles flat. In the jump 25 + 20
    // points the toes down.
    p.Both(R::UpperLegL, R::UpperLegR, {-40 * crouch, 0, 8 * jump});
    p.Both(R::LowerLegL, R::LowerLegR, {70 * crouch + 25 * jump, 0, 0});
    p.Both(R::FootL, R::FootR, {-30 * crouch + 20 * jump, 0, 0});
    p.euler[R::Torso] = {10 * crouch - 6 * jump, 0, 0};
    // Arms pump above the head, forearms bending in time.
    const float pump = 0.5f + 0.5f * std::sin(kTau * 3 * t);
    p.Both(R::UpperArmL, R::UpperArmR, {-15 * crouch, 0, 20 + armsUp * 130});
    p.Both(R::LowerArmL, R::LowerArmR, {0, 0, armsUp * 40 * pump});
    p.euler[R::Head] = {-12 * jump + 6 * crouch, 0, 8 * std::sin(kTau * t)};
    p.euler[R::Antenna] = {20 * std::sin(kTau * 2 * t), 0, 25 * std::sin(kTau * 2.5f * t)};
    return p;
}
}  // namespace

std::vector<Clip> MakeRobotClips(const Skeleton& skeleton) {
    // The poses hold one entry per robot bone, 17 in all; the dinosaur's 19 bones, for example,
    // are refused.
    if (skeleton.Count() != R::BoneCount)
        throw std::logic_error("the robot's poses need the robot's skeleton");
    const std::array<RigPose, 5> poses = {Hello(), Dance(), Strong(), Walk(), Oops()};
    std::vector<Clip> clips;
    for (int i = 0; i < 5; ++i) {
        const RigPose base = poses[size_t(i)];
        // Tied to Hello being first in the array; reordering the poses would make another one
        // wave.
        const bool waving = i == 0;
        clips.push_back(SampleClip("Pose" + std::to_string(i + 1), kPoseLoopSeconds, 24,
                                   [=](float t) { return Breathe(base, t, waving); }));
    }
    clips.push_back(SampleClip("Win", kWinSeconds, 50, Win));
    return clips;
}

}  // namespace CharacterGen
