/*
 * Builds the complete robot character: skeleton, part meshes, one point per element and animation
 * clips. Shapes are placed in model space against the rest landmarks, laid out for the left side
 * and mirrored through Side for the right. Each shape allows exactly one bone, so it moves as a
 * rigid piece and the bending shows only at the ball joints. Layer callbacks choose a layer number
 * from a surface point's rest position. The skeleton has to be made before the clips, which are
 * built from it.
 */
#include <cmath>

#include "BodyParts.h"
#include "Boxes.h"
#include "Characters.h"
#include "RobotPoses.h"
#include "SkeletonRobot.h"

namespace CharacterGen {

namespace {

// Side 0 is the left at +X and keeps the point; side 1 negates x. Only centres go through here:
// the radii and box sizes need no mirroring because the shapes are upright and symmetric.
glm::vec3 Side(glm::vec3 p, int side) {
    return side == 0 ? p : Rig::Mirror(p);
}

// Inside test for the implicit curve (x² + y² - 1)³ = x²y³, negative within. The 0.25 moves the
// shape down by a quarter of size: on the centre line with size 0.05 it covers y from -0.0625 to
// 0.0375.
bool Heart(float x, float y, float size) {
    x /= size;
    y = y / size + 0.25f;
    const float a = x * x + y * y - 1;
    return a * a * a - x * x * y * y * y < 0;
}

}  // namespace

Character MakeRobot() {
    namespace R = Robo;
    const glm::mat3 upright(1.0f);
    Character c;
    c.name = "Robot";
    c.skeleton = MakeRobotSkeleton();

    // The face is drawn on the head's flat front.
    const float face = 0.18f;
    Part eyes = MakeFixed("Eyes", {0.25f, 0.85f, 0.95f, 1});
    Part mouth = MakeFixed("Mouth", {0.2f, 0.22f, 0.3f, 1});
    Part shine = MakeFixed("EyeShine", {1, 1, 1, 1});
    Part cheeks = MakeFixed("Cheeks", {1.0f, 0.6f, 0.65f, 1});
    const BoneMask head = BoneBit(R::Head);
    for (int side = 0; side < 2; ++side) {
        // The eyes are centred on the face plane, so half of their 0.018 depth stands out. The
        // shine is pushed 0.016 further because the eye's surface lies about that far out at the
        // shine's offset.
        AddEllipsoid(eyes.mesh, Side({0.085f, 1.265f, face}, side), {0.052f, 0.06f, 0.018f},
                     upright, 20, 12, Solid(), head);
        AddEllipsoid(shine.mesh, Side({0.1f, 1.285f, face + 0.016f}, side),
                     {0.016f, 0.018f, 0.006f}, upright, 8, 5, Solid(), head);
        AddEllipsoid(cheeks.mesh, Side({0.155f, 1.175f, face}, side), {0.03f, 0.02f, 0.008f},
                     upright, 12, 8, Solid(), head);
    }
    std::vector<glm::vec3> smile;
    // Seven points on a parabola: the middle sits at y 1.165 and the ends, at x = ±0.06, rise by 7
    // * 0.0036 = 0.025, which turns the corners up.
    for (int k = 0; k <= 6; ++k) {
        const float x = -0.06f + 0.12f * float(k) / 6.0f;
        smile.push_back({x, 1.165f + 7.0f * x * x, face + 0.002f});
    }
    AddTube(mouth.mesh, smile, {0.009f, 0.01f, 0.009f}, 8, 16, Solid(), head);

    // Ball joints and the neck, metal grey.
    Part joints = MakeFixed("Joints", {0.62f, 0.66f, 0.72f, 1});
    // The path runs from y 0.95 to 1.10 while the body's top is at 0.98 and the head's bottom at
    // 1.07, so both ends stay hidden inside the boxes.
    AddTube(joints.mesh, {R::kNeck + glm::vec3(0, -0.03f, 0), R::kHead + glm::vec3(0, 0.04f, 0)},
            {0.065f, 0.065f}, 20, 6, Solid(), BoneBit(R::Neck));
    const struct {
        glm::vec3 at;
        float radius;
        int bone;  // left-side bone
    } balls[] = {{R::kShoulder, 0.066f, R::UpperArmL}, {R::kElbow, 0.052f, R::LowerArmL},
                 {R::kWrist, 0.042f, R::HandL},        {R::kHip, 0.06f, R::UpperLegL},
                 {R::kKnee, 0.056f, R::LowerLegL},     {R::kAnkle, 0.048f, R::FootL}};
    for (int side = 0; side < 2; ++side)
        for (const auto& b : balls) {
            // Relies on the enum listing three bones per limb side: UpperArmL is 5 and UpperArmR
            // 8, UpperLegL is 11 and UpperLegR 14. Each ball is centred on its bone's head.
            const int bone = side == 0 ? b.bone : b.bone + 3;  // the right side follows the left
            AddEllipsoid(joints.mesh, Side(b.at, side), glm::vec3(b.radius), upright, 16, 10,
                         Solid(), BoneBit(bone));
        }

    Part body = MakePart("Body", Element::Body);
    AddRoundedBox(
        body.mesh, {0, 0.79f, 0}, {0.23f, 0.19f, 0.16f}, 0.07f, upright, 48, 32,
        [](const SurfacePoint& s) {
            // Everything off the chest panel leaves early with layer 0. The lights and the heart
            // are tested before the panel's own layer 1, since they lie within it.
            if (s.p.z < 0.1f || std::abs(s.p.x) > 0.15f || s.p.y < 0.66f || s.p.y > 0.93f) return 0;
            for (float x : {-0.075f, 0.0f, 0.075f})  // panel lights
                if (glm::length(glm::vec2(s.p.x - x, s.p.y - 0.87f)) < 0.027f) return 2;
            if (Heart(s.p.x, s.p.y - 0.745f, 0.05f)) return 3;
            return 1;  // the chest panel
        },
        BoneBit(R::Torso));
    // The pelvis shares the body mesh, whose layers 0 to 3 are taken by the torso, so its belt
    // uses 4, the highest layer that LayerCount looks at. Its top meets the torso's bottom at y
    // 0.60.
    AddRoundedBox(
        body.mesh, {0, 0.53f, 0}, {0.17f, 0.07f, 0.12f}, 0.04f, upright, 32, 16,
        [](const SurfacePoint& s) { return s.p.y > 0.52f && s.p.y < 0.545f ? 4 : 0; },
        BoneBit(R::Hips));

    Part headPart = MakePart("Head", Element::Hair);
    AddRoundedBox(
        headPart.mesh, {0, 1.235f, 0}, {0.23f, 0.165f, face}, 0.08f, upright, 48, 32,
        [=](const SurfacePoint& s) {
            // The screen the face is drawn on.
            return s.p.z > face - 0.03f && std::abs(s.p.x) < 0.17f && s.p.y > 1.11f && s.p.y < 1.36f
                       ? 1
                       : 0;
        },
        head);
    for (int side = 0; side < 2; ++side)  // ear bolts
        AddEllipsoid(headPart.mesh, Side({0.235f, 1.235f, 0}, side), {0.03f, 0.065f, 0.065f},
                     upright, 16, 10, Solid(2), head);

    Part antenna = MakePart("Antenna", Element::Hair);
    antenna.ignoreAutoFocus = true;
    // Starting 0.02 below the top of the head keeps the antenna's rounded foot out of sight.
    AddTube(antenna.mesh, {R::kAntenna + glm::vec3(0, -0.02f, 0), R::kAntennaTip}, {0.016f, 0.014f},
            10, 6, Solid(), BoneBit(R::Antenna));
    AddEllipsoid(antenna.mesh, R::kAntennaTip, glm::vec3(0.04f), upright, 16, 10, Solid(1),
                 BoneBit(R::Antenna));

    Part arms = MakePart("Arms", Element::Blouse);
    for (int side = 0; side < 2; ++side) {
        // The enum runs upper arm, lower arm, hand on both sides, so upper + 1 and upper + 2 reach
        // the rest of the arm. The two boxes leave a gap from y 0.70 to 0.73, filled by the elbow
        // ball around 0.71.
        const int upper = side == 0 ? R::UpperArmL : R::UpperArmR;
        AddRoundedBox(arms.mesh, Side({0.305f, 0.805f, 0}, side), {0.058f, 0.075f, 0.058f}, 0.03f,
                      upright, 24, 16, Solid(), BoneBit(upper));
        AddRoundedBox(
            arms.mesh, Side({0.315f, 0.625f, 0.01f}, side), {0.064f, 0.075f, 0.064f}, 0.03f,
            upright, 24, 16, [](const SurfacePoint& s) { return s.p.y < 0.585f ? 1 : 0; },
            BoneBit(upper + 1));
        AddEllipsoid(arms.mesh, Side({0.32f, 0.475f, 0.025f}, side), {0.062f, 0.058f, 0.052f},
                     upright, 16, 12, Solid(2), BoneBit(upper + 2));
    }

    Part legs = MakePart("Legs", Element::Legs);
    for (int side = 0; side < 2; ++side) {
        const int upper = side == 0 ? R::UpperLegL : R::UpperLegR;
        AddRoundedBox(legs.mesh, Side({0.11f, 0.385f, 0}, side), {0.07f, 0.07f, 0.07f}, 0.03f,
                      upright, 24, 16, Solid(), BoneBit(upper));
        AddRoundedBox(
            legs.mesh, Side({0.11f, 0.19f, 0}, side), {0.075f, 0.075f, 0.075f}, 0.03f, upright, 24,
            16,
            [](const SurfacePoint& s) {
                return s.p.z > 0.05f && s.p.y > 0.16f && s.p.y < 0.23f ? 1 : 0;  // knee plate
            },
            BoneBit(upper + 1));
    }

    Part feet = MakePart("Feet", Element::Shoes);
    for (int side = 0; side < 2; ++side) {
        const int foot = side == 0 ? R::FootL : R::FootR;
        AddRoundedBox(
            feet.mesh, Side({0.11f, 0.05f, 0.035f}, side), {0.085f, 0.05f, 0.115f}, 0.035f, upright,
            32, 16,
            [](const SurfacePoint& s) {
                // The sole is tested first, so the underside of the toe stays sole. The box
                // reaches down to y = 0, the ground in the rest pose.
                if (s.p.y < 0.018f) return 1;  // sole
                return s.p.z > 0.1f ? 2 : 0;   // toe cap
            },
            BoneBit(foot));
    }

    c.parts = {std::move(eyes),     std::move(mouth),   std::move(joints), std::move(body),
               std::move(headPart), std::move(antenna), std::move(arms),   std::move(legs),
               std::move(feet),     std::move(shine),   std::move(cheeks)};
    // Added to the bone's rest head, the offsets land on the parts: Torso at y 0.62 plus 0.17
    // gives 0.79, the body's centre height. Legs and shoes come in pairs, so they hang from the
    // Hips.
    c.points = {{Element::Body, R::Torso, {0, 0.17f, 0.2f}},
                {Element::Hair, R::Head, {0, 0.18f, 0.15f}},
                {Element::Blouse, R::Torso, {0, 0.12f, 0.15f}},
                {Element::Legs, R::Hips, {0, -0.22f, 0.08f}},
                {Element::Shoes, R::Hips, {0, -0.46f, 0.1f}}};
    // Throws if the skeleton's bone count differs from Robo::BoneCount.
    c.clips = MakeRobotClips(c.skeleton);
    return c;
}

}  // namespace CharacterGen
