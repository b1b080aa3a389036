/*
 * Builds the fairy as a list of parts on one skeleton. MakeFace supplies the head from a
 * FaceStyle, and arms and hands are added to its skin before the parts are handed over. Clothes,
 * hair and wings get their own meshes, with a small function that picks a layer number for a
 * surface point, where the first test that matches wins. At the end the parts move into the
 * character, followed by the reference points that mark its elements.
 */
#include <cmath>

#include "BodyParts.h"
#include "Characters.h"
#include "Patterns.h"

namespace CharacterGen {

namespace {

// Adds one wing as a very flat ellipsoid. offset and span are given for the left side and mirrored
// in x for the right; size holds the half length along span and the half width across it.
void AddWing(PartMesh& mesh, int side, glm::vec3 offset, glm::vec3 span, glm::vec2 size) {
    float s = side == 0 ? 1.0f : -1.0f;
    glm::vec3 c = Rig::kWing * glm::vec3(s, 1, 1) + offset * glm::vec3(s, 1, 1);
    glm::vec3 x = glm::normalize(span * glm::vec3(s, 1, 1));
    // Takes out the part of the backward direction that lies along x, leaving the wing's thin axis
    // at a right angle to its span. span must not be parallel to (0, 0.15, -1), or nothing is left
    // to normalise.
    glm::vec3 y = glm::normalize(glm::vec3(0.0f, 0.15f, -1.0f) - x * glm::dot(x, {0, 0.15f, -1}));
    glm::mat3 basis(x, y, glm::cross(x, y));
    glm::vec3 radii(size.x, 0.012f, size.y);
    // One bone per side, so the left and right wings can move separately.
    BoneMask bones = BoneBit(side == 0 ? WingL : WingR);
    AddEllipsoid(
        mesh, c, radii, basis, 32, 20,
        [=](const SurfacePoint& sp) {
            // The basis is orthonormal, so its transpose is its inverse and gives the point in the
            // wing's own axes.
            glm::vec3 l = glm::transpose(basis) * (sp.p - c);
            float ex = l.x / size.x, ez = l.z / size.y;
            // The rim starts at about 0.85 of the way out, the root of 0.72. It is tested before
            // the stars, so it would cut off a star that reached it.
            if (ex * ex + ez * ez > 0.72f) return 1;
            if (Star(l.x - size.x * 0.25f, l.z, 0.065f)) return 2;
            if (Star(l.x + size.x * 0.35f, l.z + size.y * 0.2f, 0.035f)) return 2;
            return 0;
        },
        bones);
}
}  // namespace

Character MakeFairy() {
    Character c;
    c.name = "Fairy";
    c.skeleton = Skeleton::Make(true);
    FaceStyle face;  // elfin: pointed ears, big green eyes, a small chin
    face.skin = {1.0f, 0.87f, 0.8f, 1};
    face.eyes = {0.1f, 0.3f, 0.2f, 1};
    face.brows = {0.84f, 0.47f, 0.25f, 1};
    face.eyeRadii = {0.047f, 0.063f};
    face.lashes = true;
    face.browArch = 0.016f;
    face.browThickness = 0.006f;
    face.smileWidth = 0.028f;
    face.smileRise = 0.01f;
    face.jaw = 0.14f;
    face.earPoint = 1.0f;
    Face f = MakeFace(face);
    for (int side = 0; side < 2; ++side) {
        AddArm(f.skin.mesh, side, 0, 0, 1, Solid());
        AddHand(f.skin.mesh, side, 0, Solid());
    }

    Part blouse = MakePart("Blouse", Element::Blouse);
    // Layer 0 is shared with the sleeves below, while their cuffs take 4, a number the torso
    // doesn't use.
    AddTorso(blouse.mesh, 0.006f, 0.25f, 1.0f, [](const SurfacePoint& s) {
        if (s.p.y > 0.975f) return 1;                   // collar
        if (s.p.y > 0.70f && s.p.y < 0.765f) return 2;  // belt
        if (s.p.y > 0.80f && Dot(s, 0.15f, 0.07f, 0.018f)) return 3;
        return 0;
    });
    for (int side = 0; side < 2; ++side)  // puff sleeves with cuffs
        AddArm(blouse.mesh, side, 0.022f, 0.0f, 0.32f,
               [](const SurfacePoint& s) { return s.v > 0.72f ? 4 : 0; });

    Part skirt = MakePart("Skirt", Element::Skirt);
    // The profile runs from the wide hem to the narrow waist, so low v is the hem. Its top at 0.76
    // ends within the blouse's belt, which covers 0.70 to 0.765.
    AddSkirt(
        skirt.mesh,
        {{0.44f, 0.29f}, {0.50f, 0.29f}, {0.60f, 0.22f}, {0.70f, 0.168f}, {0.76f, 0.158f}}, 7,
        0.12f,
        [](const SurfacePoint& s) {
            if (s.v < 0.22f) return 1;  // hem
            if (Dot(s, 0.24f, 0.075f, 0.02f)) return 2;
            return 0;
        },
        Masks::kPelvis | BoneBit(UpperLegL) | BoneBit(UpperLegR));

    Part hair = MakePart("Hair", Element::Hair);
    AddHairCap(hair.mesh, 0.0f, 0.05f, [](const SurfacePoint& s) {
        float d = s.p.z - (Rig::kHeadCentre.z + 0.03f);
        // The star is tested in x and y alone, so without z > 0 a second flower would appear on
        // the back of the head. Coming first, it also lies over the headband.
        if (s.p.z > 0 && Star(s.p.x - 0.17f, s.p.y - 1.49f, 0.05f)) return 0;  // flower
        return (std::abs(d) < 0.022f && s.p.y > 1.36f) ? 1 : 3;                // headband
    });
    for (int side = 0; side < 2; ++side) {
        float s = side == 0 ? 1.0f : -1.0f;
        // The bunch's upper end leans towards the head, so its lower end swings outwards.
        glm::mat3 tilt = FacingBasis({0, 0, 1}, glm::normalize(glm::vec3(-0.35f * s, 1, 0)));
        AddEllipsoid(hair.mesh, {0.27f * s, 1.17f, -0.07f}, {0.065f, 0.13f, 0.065f}, tilt, 20, 16,
                     Solid(3), Masks::kHead);
        AddEllipsoid(hair.mesh, {0.24f * s, 1.285f, -0.06f}, {0.038f, 0.038f, 0.038f},
                     glm::mat3(1.0f), 12, 8, Solid(2), Masks::kHead);
    }

    Part wings = MakePart("Wings", Element::Wings);
    wings.ignoreAutoFocus = true;
    for (int side = 0; side < 2; ++side) {
        AddWing(wings.mesh, side, {0.2f, 0.17f, -0.03f}, {0.75f, 0.65f, -0.1f}, {0.24f, 0.15f});
        AddWing(wings.mesh, side, {0.14f, -0.1f, -0.02f}, {0.8f, -0.55f, -0.1f}, {0.15f, 0.09f});
    }

    Part tights = MakePart("Pantyhose", Element::Pantyhose);
    for (int side = 0; side < 2; ++side)
        AddLeg(tights.mesh, side, 0, 0, 1, [](const SurfacePoint& s) {
            // Stripes 0.05 high: y = 0.07 falls in band 1 and gets layer 1, y = 0.12 in band 2 and
            // gets layer 0. Testing for non-zero also works below y = 0, where an odd band gives
            // -1.
            return (static_cast<int>(std::floor(s.p.y / 0.05f)) % 2) ? 1 : 0;
        });

    Part shoes = MakePart("Shoes", Element::Shoes);
    for (int side = 0; side < 2; ++side) {
        AddShoe(shoes.mesh, side, 0.004f, 0.0f,
                [](const SurfacePoint& s) { return s.p.y < 0.02f ? 1 : 0; });
        float x = side == 0 ? Rig::kAnkle.x : -Rig::kAnkle.x;
        AddEllipsoid(shoes.mesh, {x, 0.085f, 0.12f}, glm::vec3(0.026f), glm::mat3(1.0f), 10, 8,
                     Solid(2), BoneBit(side == 0 ? FootL : FootR));
    }

    // The parts are moved from here on, so all work on their meshes has to come before this.
    c.parts = {std::move(f.skin), std::move(f.eyes),  std::move(f.mouth),  std::move(blouse),
               std::move(skirt),  std::move(hair),    std::move(wings),    std::move(tights),
               std::move(shoes),  std::move(f.shine), std::move(f.cheeks), std::move(f.brows)};
    // Offsets are measured from the named bone, not from the ground: the shoes' point hangs 0.56
    // below the hips.
    c.points = {
        {Element::Blouse, Chest, {0, 0.02f, 0.1f}},    {Element::Skirt, Hips, {0, -0.03f, 0.1f}},
        {Element::Hair, Head, {0, 0.24f, 0.05f}},      {Element::Wings, Chest, {0, 0.12f, -0.25f}},
        {Element::Pantyhose, Hips, {0, -0.3f, 0.05f}}, {Element::Shoes, Hips, {0, -0.56f, 0.08f}}};
    return c;
}

}  // namespace CharacterGen
