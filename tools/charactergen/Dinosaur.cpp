/*
 * Builds the dinosaur on a skeleton of its own, so bones and rest points come from the Dino
 * namespace and the human limb builders are not used. Body, head, snout, arms and tail go into one
 * paintable part as overlapping surfaces, while the back plates and legs are separate parts. Spots
 * are tested in space and not per surface, so one spot can run across the place where two surfaces
 * meet. It sets its own clips, which keeps BuildCharacters from making the standard ones.
 */
#include <algorithm>
#include <cmath>

#include "BodyParts.h"
#include "Characters.h"
#include "DinosaurPoses.h"
#include "Patterns.h"
#include "SkeletonDinosaur.h"

namespace CharacterGen {

namespace D = Dino;

namespace {

BoneMask Bits(std::initializer_list<int> bones) {
    BoneMask m = 0;
    for (int b : bones)
        m |= BoneBit(b);
    return m;
}
glm::vec3 Side(glm::vec3 p, int side) {
    return side == 0 ? p : Rig::Mirror(p);
}

// Point on the front of an ellipsoid above (x, y), and its outward normal.
glm::vec3 OnFront(glm::vec3 c, glm::vec3 r, float x, float y, glm::vec3* normal, float lift) {
    // x is measured from the midline and not from c.x, so the ellipsoid's centre must have x = 0.
    const float dx = x / r.x, dy = (y - c.y) / r.y;
    // Outside the outline the clamp gives a depth of 0, so the point lands level with the centre
    // instead of becoming NaN.
    const float dz = std::sqrt(std::max(0.0f, 1 - dx * dx - dy * dy));
    const glm::vec3 n = glm::normalize(glm::vec3(dx / r.x, dy / r.y, dz / r.z));
    if (normal) *normal = n;
    return glm::vec3(x, y, c.z + r.z * dz) + n * lift;
}

// Spots a child can fill one by one: on the back, the flanks, the head and the tail.
bool OnSpot(glm::vec3 p) {
    // Each entry is a sphere: the centre in xyz, the radius in w. For the first one, a point 0.04
    // above the centre is inside its 0.065 and one 0.07 above is not.
    static const glm::vec4 kSpots[] = {
        {0.12f, 0.80f, -0.18f, 0.065f}, {-0.14f, 0.66f, -0.20f, 0.07f},
        {0.05f, 0.55f, -0.24f, 0.06f},  {0.24f, 0.62f, -0.06f, 0.05f},
        {-0.24f, 0.70f, -0.05f, 0.05f}, {0.13f, 1.45f, -0.05f, 0.055f},
        {-0.12f, 1.40f, -0.11f, 0.05f}, {0.0f, 1.50f, 0.06f, 0.05f},
        {-0.12f, 0.37f, -0.43f, 0.06f}, {-0.32f, 0.35f, -0.55f, 0.045f},
    };
    for (const glm::vec4& s : kSpots)
        if (glm::length(p - glm::vec3(s)) < s.w) return true;
    return false;
}

// A rounded back plate standing on the surface at `base` along `out`.
void AddPlate(PartMesh& mesh, glm::vec3 base, glm::vec3 out, float height, int layer,
              BoneMask bones) {
    const glm::vec3 y = glm::normalize(out);
    const glm::vec3 x(1, 0, 0);
    // `out` must not run along X, or this cross product is zero and cannot be normalised. For
    // directions in the YZ plane the basis keeps X as its first axis, so the plate's thin side
    // faces sideways.
    const glm::vec3 z = glm::normalize(glm::cross(x, y));
    const glm::mat3 basis(glm::cross(y, z), y, z);
    // The centre sits 0.45 of the height above the base while the half-height is the full height,
    // so the foot of the plate is buried. At height 0.08 the centre is 0.036 up and the foot
    // reaches 0.044 down, which hides the join on a curved surface.
    AddEllipsoid(mesh, base + y * (height * 0.45f), {0.022f, height, height * 0.8f}, basis, 14, 10,
                 Solid(layer), bones,
                 // Narrower towards the tip, like a soft cone.
                 [](glm::vec3 d) { return d.y > 0 ? 1.0f - 0.35f * d.y * d.y : 1.0f; });
}

// The body's profile (height, radius) from under the belly up into the head, and how much
// shallower than wide it is.
const std::vector<glm::vec2> kBodyProfile = {
    {0.30f, 0.0f},  {0.31f, 0.12f}, {0.36f, 0.22f}, {0.46f, 0.28f}, {0.60f, 0.29f}, {0.74f, 0.27f},
    {0.86f, 0.23f}, {0.97f, 0.20f}, {1.08f, 0.18f}, {1.16f, 0.14f}, {1.20f, 0.0f}};
// Shared by the lathe and the back plates; both must use it or the plates would float off the back
// or sink into it.
constexpr float kBodyDepth = 0.9f;

}  // namespace

Character MakeDinosaur() {
    Character c;
    c.name = "Dinosaur";
    c.skeleton = MakeDinosaurSkeleton();

    Part whites = MakeFixed("EyeWhites", {1, 1, 1, 1});
    Part eyes = MakeFixed("Eyes", {0.14f, 0.1f, 0.12f, 1});
    Part mouth = MakeFixed("Mouth", {0.45f, 0.12f, 0.2f, 1});
    Part shine = MakeFixed("EyeShine", {1, 1, 1, 1});
    Part cheeks = MakeFixed("Cheeks", {1.0f, 0.58f, 0.6f, 1});
    const BoneMask head = BoneBit(D::Head);
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? 1.0f : -1.0f;
        glm::vec3 n;
        // The lifts stack the eye in layers. Adding lift and half-depth, the white reaches 0.03
        // beyond the head, the pupil 0.042 and the highlight 0.046, so each shows in front of the
        // one before.
        glm::vec3 p = OnFront(D::kHeadCentre, D::kHeadRadii, 0.1f * s, 1.37f, &n, -0.01f);
        AddEllipsoid(whites.mesh, p, {0.068f, 0.082f, 0.04f}, FacingBasis(n), 18, 12, Solid(),
                     head);
        glm::vec3 q = OnFront(D::kHeadCentre, D::kHeadRadii, 0.095f * s, 1.36f, &n, 0.022f);
        AddEllipsoid(eyes.mesh, q, {0.04f, 0.052f, 0.02f}, FacingBasis(n), 14, 10, Solid(), head);
        // The 0.016 shift ignores s, so both highlights lean the same way: x is 0.111 and -0.079.
        glm::vec3 h =
            OnFront(D::kHeadCentre, D::kHeadRadii, 0.095f * s + 0.016f, 1.38f, &n, 0.038f);
        AddEllipsoid(shine.mesh, h, {0.014f, 0.016f, 0.008f}, FacingBasis(n), 8, 5, Solid(), head);
        glm::vec3 k = OnFront(D::kSnoutCentre, D::kSnoutRadii, 0.135f * s, 1.18f, &n, -0.004f);
        AddEllipsoid(cheeks.mesh, k, {0.032f, 0.022f, 0.01f}, FacingBasis(n), 12, 8, Solid(), head);
        // The nostrils go into the mouth's mesh and so share its fixed colour.
        glm::vec3 nose = OnFront(D::kSnoutCentre, D::kSnoutRadii, 0.045f * s, 1.21f, &n, -0.003f);
        AddEllipsoid(mouth.mesh, nose, {0.014f, 0.01f, 0.008f}, FacingBasis(n), 8, 6, Solid(),
                     head);
    }
    std::vector<glm::vec3> smile;
    for (int k = 0; k <= 8; ++k) {
        const float x = -0.1f + 0.2f * float(k) / 8.0f;
        // The curve rises towards the corners: x = ±0.1 adds 0.05, giving 1.18 against 1.13 in the
        // middle.
        smile.push_back(
            OnFront(D::kSnoutCentre, D::kSnoutRadii, x, 1.13f + 5.0f * x * x, nullptr, 0));
    }
    AddTube(mouth.mesh, smile, {0.009f, 0.011f, 0.009f}, 8, 20, Solid(), head);

    // The body is one piece from snout to tail tip: a child paints it first.
    Part body = MakePart("Body", Element::Body);
    // Round belly narrowing into a thick neck that rises into the head.
    AddLathe(
        body.mesh, {0, 0}, kBodyProfile, {1.0f, kBodyDepth}, 40, 36,
        [](const SurfacePoint& s) {
            // The belly patch is an ellipse seen from the front, 0.19 to each side and 0.26 up and
            // down from y = 0.6. At x = 0.1, y = 0.73 the sum is about 0.28 + 0.25, below 1, so
            // the point is inside. The z test keeps the patch off the back, and the belly wins
            // over spots.
            const float bx = s.p.x / 0.19f, by = (s.p.y - 0.6f) / 0.26f;
            if (s.p.z > 0.05f && bx * bx + by * by < 1) return 1;  // belly
            return OnSpot(s.p) ? 2 : 0;
        },
        Bits({D::Hips, D::Belly, D::Chest, D::Neck, D::Head}));
    AddEllipsoid(
        body.mesh, D::kHeadCentre, D::kHeadRadii, glm::mat3(1.0f), 40, 30,
        [](const SurfacePoint& s) { return OnSpot(s.p) ? 2 : 0; }, head);
    // The low front of the snout takes layer 1, the same as the belly, so the jaw and belly are
    // painted together.
    AddEllipsoid(
        body.mesh, D::kSnoutCentre, D::kSnoutRadii, glm::mat3(1.0f), 32, 20,
        [](const SurfacePoint& s) { return s.p.y < 1.1f && s.p.z > 0.15f ? 1 : 0; }, head);
    for (int side = 0; side < 2; ++side) {
        // The forearm is reached as arm + 1, so it must directly follow the upper arm in the Dino
        // bone order.
        const int arm = side == 0 ? D::ArmL : D::ArmR;
        AddTube(body.mesh, {Side(D::kShoulder, side), Side(D::kElbow, side), Side(D::kWrist, side)},
                {0.055f, 0.045f, 0.04f}, 14, 14, Solid(), Bits({D::Chest, arm, arm + 1}));
        const glm::vec3 hand = Side(D::kWrist + glm::vec3(0.01f, -0.02f, 0.03f), side);
        AddEllipsoid(body.mesh, hand, {0.05f, 0.045f, 0.05f}, glm::mat3(1.0f), 12, 10, Solid(),
                     BoneBit(arm + 1));
        for (int k = 0; k < 3; ++k) {  // claws
            // The three claws sit at x offsets of -0.025, 0 and 0.025. They use layer 3, which
            // completes the body's layers 0 to 3 without the gap BuildCharacters rejects.
            const glm::vec3 tip = hand + Side({-0.025f + 0.025f * float(k), -0.025f, 0.045f}, side);
            AddEllipsoid(body.mesh, tip, glm::vec3(0.014f), glm::mat3(1.0f), 8, 6, Solid(3),
                         BoneBit(arm + 1));
        }
    }
    {
        std::vector<glm::vec3> tail(std::begin(D::kTail), std::end(D::kTail));
        AddTube(
            body.mesh, tail, {0.17f, 0.13f, 0.09f, 0.06f, 0.04f}, 24, 40,
            [](const SurfacePoint& s) { return OnSpot(s.p) ? 2 : 0; },
            Bits({D::Hips, D::Tail1, D::Tail2, D::Tail3, D::Tail4}));
    }

    // Soft plates down the back from the crown to the tail tip.
    Part spines = MakePart("Spines", Element::Wings);
    spines.ignoreAutoFocus = true;
    // Runs on through all three loops, so layers 0 and 1 alternate along the whole row. The head's
    // four plates end on 1, the back's three start and end on 0, and the tail starts on 1.
    int plate = 0;
    for (float a : {0.05f, 0.42f, 0.78f, 1.12f}) {  // over the head, from the crown back
        // `a` is the angle in radians from straight up towards the back: 0.05 is almost the crown,
        // 1.12 about 64 degrees behind it.
        const glm::vec3 d(0, std::cos(a), -std::sin(a));
        AddPlate(spines.mesh, D::kHeadCentre + d * D::kHeadRadii * 0.97f, d, 0.075f - 0.008f * a,
                 plate++ % 2, head);
    }
    for (float t : {0.52f, 0.64f, 0.76f}) {  // down the back
        const glm::vec2 yr = CatmullRom(kBodyProfile, t);
        const glm::vec2 next = CatmullRom(kBodyProfile, t + 0.01f);
        // The normal comes from a short step along the profile, turned a quarter circle in the YZ
        // plane with the back towards -Z. Where the body narrows upwards, the y part is positive
        // and the plate tilts up.
        const glm::vec3 out = glm::normalize(glm::vec3(0, yr.y - next.y, -(next.x - yr.x)));
        AddPlate(spines.mesh, {0, yr.x, -kBodyDepth * yr.y * 0.97f}, out, 0.08f, plate++ % 2,
                 Bits({D::Belly, D::Chest, D::Hips}));
    }
    {
        const std::vector<glm::vec3> tail(std::begin(D::kTail), std::end(D::kTail));
        // The tail tube's radii again, held in x for the vec2 CatmullRom. They must match the list
        // given to AddTube, or the plates leave the surface.
        const std::vector<glm::vec2> radii = {
            {0.17f, 0}, {0.13f, 0}, {0.09f, 0}, {0.06f, 0}, {0.04f, 0}};
        for (float t : {0.2f, 0.38f, 0.56f, 0.74f, 0.9f}) {
            const glm::vec3 p = CatmullRom(tail, t);
            // Direction of the tail from a short step ahead. The largest t is 0.9, so the step
            // stays inside the path.
            const glm::vec3 along = glm::normalize(CatmullRom(tail, t + 0.02f) - p);
            // World up with its share along the tail removed, so plates stand square to the tail.
            // This needs a tail that does not run straight up or down.
            const glm::vec3 up =
                glm::normalize(glm::vec3(0, 1, 0) - along * glm::dot(along, glm::vec3(0, 1, 0)));
            const float r = CatmullRom(radii, t).x;
            // Splits the tail evenly over four consecutive bones: t = 0.38 gives Tail2, 0.56 and
            // 0.74 give Tail3, 0.9 gives Tail4. The cap would hold t = 1 on the last bone.
            const int bone = D::Tail1 + std::min(3, int(t * 4));
            // The mask adds the bone before, clamped so that the first plate uses Tail1 alone and
            // does not reach a bone outside the tail. Height follows the radius: 0.03 + 0.4 * r is
            // 0.07 where r is 0.1.
            AddPlate(spines.mesh, p + up * r * 0.95f, up, 0.03f + 0.4f * r, plate++ % 2,
                     BoneBit(bone) | BoneBit(std::max(int(D::Tail1), bone - 1)));
        }
    }

    Part legs = MakePart("Legs", Element::Legs);
    for (int side = 0; side < 2; ++side) {
        // The shin and foot are taken as thigh + 1 and thigh + 2, so each leg's bones must be
        // consecutive.
        const int thigh = side == 0 ? D::ThighL : D::ThighR;
        AddEllipsoid(
            legs.mesh, Side({0.16f, 0.35f, 0.02f}, side), {0.12f, 0.15f, 0.13f}, glm::mat3(1.0f),
            28, 20,
            [side](const SurfacePoint& s) {
                // The spot is mirrored with its leg; without that, the right thigh would have
                // none.
                const glm::vec3 spot = Side({0.2f, 0.4f, 0.1f}, side);
                return glm::length(s.p - spot) < 0.055f ? 2 : 0;
            },
            Bits({D::Hips, thigh}));
        AddTube(legs.mesh, {Side(D::kKnee, side), Side(D::kAnkle + glm::vec3(0, 0.02f, 0), side)},
                {0.085f, 0.075f}, 20, 8, Solid(), Bits({thigh, thigh + 1}));
        // Centre height and half-height are both 0.05, so the sole touches y = 0.
        const glm::vec3 foot = Side({D::kAnkle.x, 0.05f, 0.07f}, side);
        AddEllipsoid(legs.mesh, foot, {0.1f, 0.05f, 0.14f}, glm::mat3(1.0f), 24, 14, Solid(),
                     Bits({thigh + 1, thigh + 2}));
        for (int k = 0; k < 3; ++k) {  // toenails
            // Nails are placed relative to the foot and bound to its bone alone, so they do not
            // bend with the shin.
            const glm::vec3 nail = foot + Side({-0.05f + 0.05f * float(k), 0.005f, 0.125f}, side);
            AddEllipsoid(legs.mesh, nail, {0.022f, 0.02f, 0.018f}, glm::mat3(1.0f), 10, 6, Solid(1),
                         BoneBit(thigh + 2));
        }
    }

    // The fixed eye and mouth parts come first, then the paintable ones, then highlights and
    // cheeks. The parts are moved from here and must not be used below.
    c.parts = {std::move(whites), std::move(eyes), std::move(mouth), std::move(body),
               std::move(spines), std::move(legs), std::move(shine), std::move(cheeks)};
    c.points = {{Element::Body, D::Chest, {0, 0.05f, 0.25f}},
                {Element::Wings, D::Chest, {0, 0.0f, -0.3f}},
                {Element::Legs, D::Hips, {0, -0.25f, 0.12f}}};
    // Clips have to be filled in here: BuildCharacters calls MakeClips for any character whose
    // list is empty, and this skeleton is not the standard one.
    c.clips = MakeDinosaurClips(c.skeleton);
    return c;
}

}  // namespace CharacterGen
