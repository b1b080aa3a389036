/*
 * Builds the pirate as a list of parts, each a mesh put together from lathes, grids, tubes and
 * ellipsoids. The helpers append geometry to the mesh they are given, along with a function that
 * picks a colour layer from the surface point and a mask of the bones the vertices may follow.
 * MakePirate sets up the face first, because the skin mesh it returns also receives the arms and
 * hands and the eye patch reads the same face settings. The finished parts are then moved into the
 * Character.
 */
#include <cmath>

#include "BodyParts.h"
#include "Characters.h"
#include "Patterns.h"

namespace CharacterGen {

namespace {

constexpr float kBrimY = 1.43f;

// A three-cornered hat: a round crown over a brim turned up between its corners (front and
// two at the back).
void AddHat(PartMesh& mesh) {
    const float inner = 0.17f, outer = 0.36f;
    auto layer = [=](const SurfacePoint& s) {
        const float r = std::sqrt(s.p.x * s.p.x + s.p.z * s.p.z);
        if (s.p.y < kBrimY + 0.12f && r > outer - 0.03f) return 1;  // trim round the brim
        // Star looks at x and y alone, so the z test is what keeps a second star off the back of
        // the crown.
        if (s.p.z > 0.1f && Star(s.p.x, s.p.y - (kBrimY + 0.1f), 0.055f)) return 2;
        return 0;
    };
    AddLathe(mesh, {0, -0.01f},
             {{kBrimY - 0.01f, 0.245f},
              {kBrimY + 0.06f, 0.24f},
              {kBrimY + 0.13f, 0.215f},
              {kBrimY + 0.18f, 0.13f},
              {kBrimY + 0.195f, 0.0f}},
             {1.0f, 0.95f}, 48, 20, layer, Masks::kHead);
    // The brim is a closed ring: u goes round the head and v round a flat cross-section, from
    // radius 0.17 to 0.36 and 0.012 up and down. The inner edge lies well inside the crown's
    // radius of about 0.24, so the two surfaces overlap without a gap.
    AddGrid(
        mesh, 96, 16,
        [=](float u, float v) {
            const float a = u * 2 * kPi, b = v * 2 * kPi;
            const float mid = 0.5f * (inner + outer), half = 0.5f * (outer - inner);
            const float r = mid + half * std::cos(b);
            const float out = (r - inner) / (outer - inner);
            // cos(3a) is 1 at 0, 120 and 240 degrees, which leaves the three corners flat. At 60
            // degrees it is -1 and the outer edge rises by the full 0.19. Squaring `out` keeps the
            // inner edge down against the crown.
            const float up = 0.19f * (0.5f - 0.5f * std::cos(3 * a)) * out * out;
            const float y = kBrimY + 0.012f * std::sin(b) + up;
            return glm::vec3(r * std::sin(a), y, -0.01f + 0.95f * r * std::cos(a));
        },
        layer, Masks::kHead);
}

// A toy cutlass in the right fist, its blade carrying on from the forearm and leaning forwards,
// so that a hand on the hip holds it out in front of the body rather than through it.
void AddSword(PartMesh& mesh) {
    using namespace Rig;
    const glm::vec3 fist = Mirror(glm::mix(kWrist, kHandEnd, 0.45f));
    const glm::vec3 down = glm::normalize(Mirror(kHandEnd - kWrist) + glm::vec3(-0.03f, 0, 0));
    const float lean = glm::radians(40.0f);
    const glm::vec3 along = glm::normalize(down * std::cos(lean) + glm::vec3(0, 0, std::sin(lean)));
    // Subtracting the share of +Z that lies along the blade leaves a direction at right angles to
    // it, as the basis needs.
    const glm::vec3 facing = glm::normalize(glm::vec3(0, 0, 1) - along * along.z);
    const glm::mat3 basis = FacingBasis(facing, along);
    // Every piece of the sword gets this single bone, so it moves rigidly with the hand and cannot
    // bend.
    const BoneMask hand = BoneBit(HandR);
    AddTube(mesh, {fist - along * 0.06f, fist + along * 0.05f}, {0.016f, 0.016f}, 12, 8, Solid(2),
            hand);  // grip
    AddEllipsoid(mesh, fist - along * 0.075f, glm::vec3(0.024f), glm::mat3(1.0f), 10, 8, Solid(2),
                 hand);  // pommel
    const glm::vec3 guard = fist + along * 0.065f;
    AddEllipsoid(mesh, guard, {0.065f, 0.016f, 0.03f}, basis, 16, 8, Solid(1), hand);
    // A slightly curved blade, wider towards its tip.
    const float length = 0.40f;
    AddGrid(
        mesh, 20, 24,
        [=](float u, float v) {
            const float a = u * 2 * kPi;
            const float t = v;  // 0 at the guard, 1 at the tip
            // Half the blade's width: 0.04 at the guard, about 0.043 halfway and 0 at the tip,
            // where the square root closes the outline. The max keeps rounding from putting a
            // negative number under the root.
            const float width = 0.045f * (0.8f + 0.5f * t) * std::sqrt(std::max(0.0f, 1 - t * t)) +
                                0.004f * (1 - t);
            // Grows with the square of t, so the blade leaves the guard straight and is 0.05 off
            // line at the tip.
            const float bend = 0.05f * t * t;
            const glm::vec3 local(std::sin(a) * width + bend, t * length, std::cos(a) * 0.008f);
            return guard + basis * glm::vec3(local.x, local.y + 0.01f, local.z);
        },
        Solid(), hand);
}

// Curls at the sides and back under the hat, and a short tail tied with a ribbon.
void AddCurls(PartMesh& mesh) {
    using namespace Rig;
    AddHairCap(mesh, 0.12f, 0.34f, Solid());
    // Nine curls run from 70 to 290 degrees, with the fifth at 180 straight behind, which leaves
    // the front open for the face. Odd ones sit 0.05 lower.
    for (int k = 0; k < 9; ++k) {
        const float a = glm::radians(70.0f + 27.5f * float(k));
        const float y = 1.36f - 0.05f * float(k % 2);
        const glm::vec3 p = kHeadCentre + glm::vec3(0.235f * std::sin(a), y - kHeadCentre.y,
                                                    0.215f * std::cos(a) - 0.01f);
        AddEllipsoid(mesh, p, glm::vec3(0.06f), glm::mat3(1.0f), 14, 10, Solid(), Masks::kHead);
    }
    const glm::vec3 nape = kHeadCentre + glm::vec3(0, -0.06f, -0.22f);
    AddTube(mesh, {nape, nape + glm::vec3(0, -0.1f, -0.05f), nape + glm::vec3(0, -0.2f, -0.04f)},
            {0.05f, 0.045f, 0.03f}, 14, 12, Solid(), Masks::kHead | BoneBit(Neck));
    // The ribbon is slightly wider than the tail at that height, or it would be hidden inside it.
    AddTube(mesh, {nape + glm::vec3(0, -0.045f, -0.03f), nape + glm::vec3(0, -0.075f, -0.045f)},
            {0.052f, 0.05f}, 14, 4, Solid(1), Masks::kHead | BoneBit(Neck));
}

void AddEyePatch(PartMesh& mesh, const FaceStyle& face) {
    glm::vec3 n;
    // Position comes from the same FaceStyle that shaped the face, so a change of eye spacing or
    // height moves the patch too.
    const glm::vec3 p = OnHead(-face.eyeSpacing, face.eyeHeight, &n, 0.002f);
    AddEllipsoid(mesh, p, {0.052f, 0.05f, 0.012f}, FacingBasis(n), 16, 10, Solid(), Masks::kHead);
    // The strap runs from the patch's corners up under the hat.
    for (glm::vec2 from : {glm::vec2(-0.04f, 1.305f), glm::vec2(-0.13f, 1.3f)}) {
        const glm::vec2 to = from.x > -0.1f ? glm::vec2(0.1f, 1.44f) : glm::vec2(-0.225f, 1.36f);
        std::vector<glm::vec3> path;
        // Five points are each placed on the head, because a straight tube between the two ends
        // would cut through its curve.
        for (int k = 0; k <= 4; ++k) {
            const glm::vec2 q = glm::mix(from, to, float(k) / 4.0f);
            path.push_back(OnHead(q.x, q.y, nullptr, 0.004f));
        }
        AddTube(mesh, path, {0.006f, 0.006f}, 8, 10, Solid(), Masks::kHead);
    }
}

}  // namespace

Character MakePirate() {
    Character c;
    c.name = "Pirate";
    c.skeleton = Skeleton::Make(false);
    FaceStyle face;
    face.skin = {0.94f, 0.72f, 0.54f, 1};
    face.eyes = {0.24f, 0.14f, 0.07f, 1};
    face.brows = {0.30f, 0.17f, 0.09f, 1};
    face.cheeks = {0.93f, 0.48f, 0.42f, 1};
    face.patchRight = true;
    face.eyeRadii = {0.045f, 0.056f};
    face.browThickness = 0.011f;
    face.browTilt = 0.014f;
    face.browArch = 0.006f;
    face.grin = true;
    face.smileWidth = 0.042f;
    face.freckles = true;
    face.nose = 0.02f;
    face.jaw = -0.04f;
    Face f = MakeFace(face);
    for (int side = 0; side < 2; ++side) {
        AddArm(f.skin.mesh, side, 0, 0.75f, 1, Solid());
        AddHand(f.skin.mesh, side, 0, Solid());
    }

    Part shirt = MakePart("Shirt", Element::Blouse);
    // Bands 0.05 high: y = 0.72 falls in band 14 and gives 0, y = 0.77 in band 15 and gives 1.
    // Below zero an odd band has remainder -1, which the conditional still turns into layer 1.
    auto stripes = [](float y) { return static_cast<int>(std::floor(y / 0.05f)) % 2 ? 1 : 0; };
    AddTorso(shirt.mesh, 0.008f, 0.1f, 1.0f, [=](const SurfacePoint& s) {
        // Tested before the stripes, which would otherwise claim the collar's height as well.
        if (s.p.y > 0.97f) return 2;  // collar
        return stripes(s.p.y);
    });
    for (int side = 0; side < 2; ++side)
        AddArm(shirt.mesh, side, 0.016f, 0.0f, 0.86f, [=](const SurfacePoint& s) {
            if (s.v > 0.86f) return 2;  // cuffs
            return stripes(s.p.y + 0.3f * float(side));
        });

    Part trousers = MakePart("Trousers", Element::Legs);
    AddTorso(trousers.mesh, 0.022f, 0.0f, 0.3f, [](const SurfacePoint& s) {
        return s.p.y > 0.555f ? 1 : 0;  // sash
    });
    for (int side = 0; side < 2; ++side)
        AddLeg(trousers.mesh, side, 0.014f, 0.0f, 0.72f, [=](const SurfacePoint& s) {
            // Distances from the knee's centre, giving a square 0.07 across. The z test below
            // keeps it off the back of the leg.
            const float dx = s.p.x - (side == 0 ? 0.1f : -0.1f), dy = s.p.y - 0.35f;
            if (side == 0 && s.p.z > 0 && std::abs(dx) < 0.035f && std::abs(dy) < 0.035f)
                return 2;  // a patch on one knee
            return 0;
        });

    Part hat = MakePart("Hat", Element::Hair);
    AddHat(hat.mesh);

    Part boots = MakePart("Boots", Element::Footwear);
    for (int side = 0; side < 2; ++side) {
        AddShoe(boots.mesh, side, 0.02f, 0.18f,
                [](const SurfacePoint& s) { return s.p.y < 0.022f ? 2 : 0; });
        // Side 0 is the character's left, at positive x, and must agree with the bone chosen
        // below.
        const float x = side == 0 ? Rig::kAnkle.x : -Rig::kAnkle.x;
        AddTube(boots.mesh, {{x, 0.22f, 0.0f}, {x, 0.29f, 0.0f}}, {0.074f, 0.078f}, 18, 4, Solid(1),
                BoneBit(side == 0 ? LowerLegL : LowerLegR));  // folded cuffs
    }

    Part hair = MakePart("Hair", Element::Hair);
    AddCurls(hair.mesh);

    Part sword = MakePart("Sword", Element::Body);
    sword.ignoreAutoFocus = true;
    AddSword(sword.mesh);

    Part patch = MakeFixed("EyePatch", {0.14f, 0.12f, 0.16f, 1});
    AddEyePatch(patch.mesh, face);

    // The sources are emptied here, so all geometry has to be added before this point. This order
    // is also the order of the parts in the sidecar.
    c.parts = {std::move(f.skin),   std::move(f.eyes),  std::move(f.mouth),  std::move(shirt),
               std::move(trousers), std::move(hat),     std::move(boots),    std::move(hair),
               std::move(sword),    std::move(f.shine), std::move(f.cheeks), std::move(f.brows),
               std::move(patch)};
    // Each point is an element, a bone and an offset. Hat and hair are both Element::Hair and
    // share one. The footwear point hangs from the hips at x = 0 because it stands for both boots,
    // which no single foot bone could do.
    c.points = {{Element::Blouse, Chest, {0, 0.0f, 0.12f}},
                {Element::Legs, Hips, {0, -0.2f, 0.08f}},
                {Element::Hair, Head, {0, 0.3f, 0.05f}},
                {Element::Footwear, Hips, {0, -0.48f, 0.08f}},
                {Element::Body, HandR, {-0.03f, -0.25f, 0.02f}}};
    return c;
}

}  // namespace CharacterGen
