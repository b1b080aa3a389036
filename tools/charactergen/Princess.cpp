/*
 * Builds the princess from a face, arms and hands, a blouse, a skirt and hair that carries a
 * crown. Each shape is paired with a function that picks its colour layer from the surface point,
 * and in those functions the first matching test wins, so their order matters. Hair and crown
 * share one mesh and therefore one set of layer numbers: 0 for the ribbon, 1 to 3 for the crown
 * and its gems, 4 for the hair itself.
 */
#include <cmath>

#include "BodyParts.h"
#include "Characters.h"
#include "Patterns.h"

namespace CharacterGen {

namespace {
// A crown ring whose top edge rises into five points.
void AddCrown(PartMesh& mesh) {
    const glm::vec3 c = Rig::kHeadCentre + glm::vec3(0, 0.215f, -0.02f);
    AddGrid(
        mesh, 80, 8,
        [=](float u, float v) {
            float a = u * 2 * kPi;
            // |cos(2.5a)| peaks every 72 degrees, which gives the five points. The sixth power
            // narrows them: 18 degrees from a peak the value is already down to 0.125, so the
            // height is 0.0575 against 0.11 at the tip.
            float spike = std::pow(std::abs(std::cos(a * 2.5f)), 6.0f);
            float h = 0.05f + 0.06f * spike;
            // v runs up the outside, over the rim and down the inside.
            float r, y;
            // Both branches reach radius 0.142 and height h at v = 0.5, so the walls meet at the
            // rim.
            if (v < 0.5f) {
                r = 0.13f + 0.012f * v * 2;
                y = v * 2 * h;
            } else {
                r = 0.142f - 0.022f * (v - 0.5f) * 2;  // stays inside the outer wall
                y = (1 - (v - 0.5f) * 2) * h;
            }
            return c + glm::vec3(r * std::sin(a), y, 0.95f * r * std::cos(a));
        },
        [](const SurfacePoint& s) { return s.v < 0.5f && s.v > 0.08f && s.v < 0.2f ? 2 : 1; },
        Masks::kHead);
    for (int k = 0; k < 5; ++k) {  // gems at the foot of each point
        float a = k * 2 * kPi / 5;
        // The angles are those of the spikes. Radius 0.141 puts a gem's centre just outside the
        // wall, so it sits partly sunk in the crown.
        glm::vec3 p = c + glm::vec3(0.141f * std::sin(a), 0.03f, 0.95f * 0.141f * std::cos(a));
        AddEllipsoid(mesh, p, glm::vec3(0.016f), FacingBasis({std::sin(a), 0, std::cos(a)}), 8, 6,
                     Solid(3), Masks::kHead);
    }
}
}  // namespace

Character MakePrincess() {
    Character c;
    c.name = "Princess";
    c.skeleton = Skeleton::Make(false);
    FaceStyle face;  // almond eyes with lashes, a warm tone, a gentle smile
    face.skin = {0.87f, 0.64f, 0.49f, 1};
    face.eyes = {0.22f, 0.12f, 0.06f, 1};
    face.brows = {0.24f, 0.14f, 0.08f, 1};
    face.cheeks = {0.95f, 0.5f, 0.5f, 1};
    face.eyeRadii = {0.046f, 0.052f};
    face.eyeTilt = 8.0f;
    face.lashes = true;
    face.browArch = 0.014f;
    face.browTilt = 0.004f;
    face.smileWidth = 0.04f;
    face.smileRise = 0.014f;
    face.nose = 0.012f;
    face.jaw = 0.07f;
    Face f = MakeFace(face);
    for (int side = 0; side < 2; ++side) {
        // The arms are made in full, as the puff sleeves cover only the shoulders.
        AddArm(f.skin.mesh, side, 0, 0, 1, Solid());
        AddHand(f.skin.mesh, side, 0, Solid());
    }

    Part blouse = MakePart("Blouse", Element::Blouse);
    AddTorso(blouse.mesh, 0.006f, 0.3f, 1.0f, [](const SurfacePoint& s) {
        if (s.p.y > 0.97f) return 1;                                         // neckline
        if (s.p.y > 0.71f && s.p.y < 0.77f) return 2;                        // sash
        if (s.p.y > 0.8f && std::abs(s.p.x) < 0.03f && s.p.z > 0) return 3;  // lacing
        return 0;
    });
    for (int side = 0; side < 2; ++side) {  // puff sleeves
        // Mirrors the sleeve to the other side; side 0 is at positive x.
        float s = side == 0 ? 1.0f : -1.0f;
        AddEllipsoid(
            blouse.mesh, {0.15f * s, 0.955f, 0}, {0.075f, 0.07f, 0.07f}, glm::mat3(1.0f), 20, 14,
            [](const SurfacePoint& sp) { return sp.v < 0.3f ? 1 : 0; },
            Masks::Arm(side) | BoneBit(Chest));
    }

    Part skirt = MakePart("Skirt", Element::Skirt);
    skirt.ignoreAutoFocus = true;
    // The profile pairs a height with a radius. It starts at radius 0, which closes the skirt
    // underneath.
    AddSkirt(
        skirt.mesh,
        {{0.015f, 0.0f},
         {0.02f, 0.36f},
         {0.06f, 0.38f},
         {0.24f, 0.32f},
         {0.44f, 0.245f},
         {0.62f, 0.175f},
         {0.73f, 0.155f},
         {0.78f, 0.145f}},
        9, 0.05f,
        [](const SurfacePoint& s) {
            if (s.p.y < 0.11f) return 1;                  // hem
            if (s.p.y > 0.16f && s.p.y < 0.2f) return 2;  // ribbon
            float a = s.u * 2 * kPi;
            // Covers about 21.6 degrees to each side of u = 0. Some 20.7 dots fit round the skirt,
            // so the pattern does not join up where u wraps, and the panel hides that seam because
            // it is tested first.
            if (std::cos(a) > 0.93f && s.p.y > 0.22f) return 3;  // front panel
            // The fixed radius of 0.28 spaces the dots by angle, so they draw closer together
            // towards the waist.
            if (s.p.y > 0.25f && Dot(s, 0.28f, 0.085f, 0.024f)) return 4;
            return 0;
        },
        Masks::kPelvis);

    Part hair = MakePart("Hair", Element::Hair);
    AddHairCap(hair.mesh, 0.04f, 0.2f, Solid(4));
    // This hair reaches from y = 1.42 down to 0.82, so it may follow the chest and neck as well as
    // the head.
    AddEllipsoid(
        hair.mesh, {0, 1.12f, -0.13f}, {0.22f, 0.3f, 0.11f}, glm::mat3(1.0f), 28, 20,
        [](const SurfacePoint& s) { return std::abs(s.p.y - 1.0f) < 0.025f ? 0 : 4; },  // ribbon
        Masks::kHead | BoneBit(Neck) | BoneBit(Chest));
    AddCrown(hair.mesh);

    // Empties the local parts, so meshes must be complete by now.
    c.parts = {std::move(f.skin),  std::move(f.eyes),   std::move(f.mouth),
               std::move(blouse),  std::move(skirt),    std::move(hair),
               std::move(f.shine), std::move(f.cheeks), std::move(f.brows)};
    c.points = {{Element::Blouse, Chest, {0, 0.02f, 0.1f}},
                {Element::Skirt, Hips, {0, -0.25f, 0.15f}},
                {Element::Hair, Head, {0, 0.26f, 0.0f}}};
    return c;
}

}  // namespace CharacterGen
