/*
 * Builds six animation clips from code: five held poses that breathe and one timed win. The pose
 * functions start from Rest() and turn a few bones; MakeDinosaurClips copies each finished pose
 * into a callback, where Breathe adds small offsets for the time asked. Win has no base pose and
 * works out the whole body from time alone. A pose's place in the array decides its clip's name
 * and whether its hand waves.
 */
#include "DinosaurPoses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "Poses.h"
#include "RigPose.h"
#include "SkeletonDinosaur.h"

namespace CharacterGen {

namespace {
// A full turn in radians, for the sines. The euler angles are in degrees, as the 360 for one spin
// in Win shows.
constexpr float kTau = 6.28318530718f;
namespace D = Dino;

RigPose Rest() {
    return RigPose(D::BoneCount);
}

// Waves hello with the right arm.
RigPose Hello() {
    RigPose p = Rest();
    p.euler[D::ArmR] = {-20, 0, -105};
    p.euler[D::HandR] = {0, 0, -35};
    p.euler[D::ArmL] = {0, 0, 12};
    p.euler[D::Head] = {-4, -8, -9};
    p.euler[D::Chest] = {0, -6, 0};
    return p;
}
// One foot up for a big stomp, arms out for balance.
RigPose Stomp() {
    RigPose p = Rest();
    // Thigh and shin cancel about x (-50 + 50), so the lower leg hangs down from the raised knee.
    p.euler[D::ThighL] = {-50, 0, 30};
    p.euler[D::ShinL] = {50, 0, 0};
    p.euler[D::FootL] = {15, 0, 0};
    p.euler[D::ThighR] = {0, 0, -3};
    p.Both(D::ArmL, D::ArmR, {0, 0, 55});
    p.Both(D::HandL, D::HandR, {0, 0, 25});
    p.euler[D::Hips] = {0, 0, -5};
    p.euler[D::Chest] = {0, 0, 4};
    p.euler[D::Head] = {6, 0, 8};
    p.euler[D::Tail1] = {10, -10, 0};
    p.euler[D::Tail2] = {6, -10, 0};
    p.root = {-0.02f, 0, 0};
    return p;
}
// A happy roar at the sky: head up, arms reaching forward, tail raised.
RigPose Roar() {
    RigPose p = Rest();
    p.euler[D::Head] = {-12, 0, 0};
    p.euler[D::Neck] = {-6, 0, 0};
    p.euler[D::Chest] = {-6, 0, 0};
    p.Both(D::ArmL, D::ArmR, {-55, 0, 20});
    p.Both(D::HandL, D::HandR, {-30, 0, 0});
    p.euler[D::Tail1] = {14, 0, 0};
    p.euler[D::Tail2] = {10, 0, 0};
    p.euler[D::Tail3] = {10, 0, 0};
    return p;
}
// Shy: hands together in front, head on one side, turned a little.
RigPose Shy() {
    RigPose p = Rest();
    p.Both(D::ArmL, D::ArmR, {-35, 0, -30});
    p.Both(D::HandL, D::HandR, {-20, -25, 0});
    p.euler[D::Head] = {8, 12, 16};
    p.euler[D::Hips] = {0, 14, 0};
    p.euler[D::Chest] = {4, -4, 0};
    p.euler[D::ThighR] = {-12, 0, 0};
    p.euler[D::ShinR] = {20, 0, 0};
    p.euler[D::FootR] = {-8, 0, 0};
    p.euler[D::Tail2] = {0, 25, 0};
    p.euler[D::Tail3] = {0, 25, 0};
    return p;
}
// A dance: both arms up, one leg kicked out to the side, body leaning.
RigPose Dance() {
    RigPose p = Rest();
    p.Both(D::ArmL, D::ArmR, {-10, 0, 120});
    p.Both(D::HandL, D::HandR, {0, 0, 20});
    // The foot takes back 28 of the thigh's 30 degrees, so it hardly tilts while the leg swings
    // out.
    p.euler[D::ThighR] = {0, 0, -30};
    p.euler[D::FootR] = {0, 0, 28};
    p.euler[D::ThighL] = {0, 0, -4};
    p.euler[D::Hips] = {0, 0, 6};
    p.euler[D::Chest] = {0, 0, -8};
    p.euler[D::Head] = {0, 0, -10};
    p.euler[D::Tail1] = {0, -20, 0};
    p.euler[D::Tail2] = {0, -25, 0};
    p.root = {0.03f, 0, 0};
    return p;
}

// Breath, a nod and a wag that all come back to their start after one loop.
RigPose Breathe(RigPose p, float t, bool waving) {
    // w makes one turn per loop and the sines below use whole multiples of it (1, 2, 3), so the
    // end meets the start; a factor of 1.5 would make the loop jump. p is a copy, so offsets don't
    // pile up from sample to sample.
    const float w = kTau * t / kPoseLoopSeconds;
    p.euler[D::Chest] += glm::vec3(2.0f * std::sin(w), 0, 0);
    p.euler[D::Belly] += glm::vec3(0, 0, 1.5f * std::sin(w));
    p.euler[D::Head] += glm::vec3(2.0f * std::sin(w + 1.0f), 0, -2.0f * std::sin(w));
    p.Both(D::ArmL, D::ArmR, {0, 0, 4.0f * std::sin(w + 0.5f)});
    // Needs four tail bones with consecutive indices from Tail1. The swing grows 3, 5, 7, 9
    // degrees along them, and each bone lags the one before by 0.4 radians.
    for (int k = 0; k < 4; ++k)
        p.euler[D::Tail1 + k] += glm::vec3(0, (3.0f + 2.0f * float(k)) * std::sin(w - 0.4f * k), 0);
    p.root += glm::vec3(0, 0.006f * std::sin(2 * w), 0);
    if (waving) p.euler[D::HandR] += glm::vec3(0, 0, 24.0f * std::sin(3 * w));
    return p;
}

RigPose Win(float t) {
    RigPose p = Rest();
    // Crouch peaks at 0.3 s just as the jump begins, and the two overlap until 0.45 s, so the legs
    // unfold while the body is already rising.
    const float crouch = SmoothStep(0.0f, 0.3f, t) * (1 - SmoothStep(0.3f, 0.45f, t));
    const float jump = SmoothStep(0.3f, 0.6f, t) * (1 - SmoothStep(0.65f, 0.95f, t));
    // Half a sine wave from 1.9 s to 2.35 s, highest at 2.125 s. The clamp holds it at 0 outside
    // that span, and max() drops the tiny negative that rounding can leave at half a turn.
    const float stomp =
        std::max(0.0f, std::sin(kTau * 0.5f * std::clamp((t - 1.9f) / 0.45f, 0.0f, 1.0f)));
    const float armsUp = SmoothStep(0.25f, 0.5f, t);
    const float spin = SmoothStep(1.0f, 1.8f, t) * 360.0f;
    p.root = {0, -0.08f * crouch + 0.24f * jump + 0.08f * stomp, 0};
    p.euler[D::Hips] = {0, spin, 0};
    // The crouch terms of thigh, shin and foot add up to 0 (-35 + 65 - 30), which keeps the feet
    // flat while the knees bend.
    p.Both(D::ThighL, D::ThighR, {-35 * crouch, 0, 6 * jump});
    p.Both(D::ShinL, D::ShinR, {65 * crouch + 25 * jump, 0, 0});
    p.Both(D::FootL, D::FootR, {-30 * crouch + 20 * jump, 0, 0});
    p.euler[D::ThighL] += glm::vec3(-40 * stomp, 0, 0);
    p.euler[D::ShinL] += glm::vec3(40 * stomp, 0, 0);
    p.euler[D::Belly] = {10 * crouch - 8 * jump, 0, 0};
    p.Both(D::ArmL, D::ArmR, {-20 * crouch, 0, 10 + armsUp * 100});
    p.Both(D::HandL, D::HandR, {0, 0, 14 * std::sin(kTau * 3 * t) * armsUp});
    p.euler[D::Head] = {-14 * jump + 6 * crouch, 0, 9 * std::sin(kTau * t)};
    for (int k = 0; k < 4; ++k)
        p.euler[D::Tail1 + k] = {12 * jump, 14 * std::sin(kTau * 2.5f * t - 0.5f * k), 0};
    return p;
}
}  // namespace

std::vector<Clip> MakeDinosaurClips(const Skeleton& skeleton) {
    if (skeleton.Count() != D::BoneCount)
        throw std::logic_error("the dinosaur's poses need the dinosaur's skeleton");
    const std::array<RigPose, 5> poses = {Hello(), Stomp(), Roar(), Shy(), Dance()};
    std::vector<Clip> clips;
    for (int i = 0; i < 5; ++i) {
        const RigPose base = poses[size_t(i)];
        // Index 0 is Hello(), so a change in the array's order has to change this test too.
        const bool waving = i == 0;
        clips.push_back(SampleClip("Pose" + std::to_string(i + 1), kPoseLoopSeconds, 24,
                                   [=](float t) { return Breathe(base, t, waving); }));
    }
    clips.push_back(SampleClip("Win", kWinSeconds, 50, Win));
    return clips;
}

}  // namespace CharacterGen
