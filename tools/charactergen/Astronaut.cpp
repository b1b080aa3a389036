/*
 * Builds the astronaut character out of parametric shapes: a face, a suit with hands, a backpack,
 * a helmet, legs and boots. Each part is a mesh filled by shape helpers, and a small function
 * passed to them returns a number for each surface point that sets regions such as belt, rim or
 * cuffs apart. The finished parts are moved into the character at the end, together with one point
 * for each of four elements.
 */
#include <cmath>

#include "BodyParts.h"
#include "Characters.h"
#include "Patterns.h"

namespace CharacterGen {

Character MakeAstronaut() {
    Character c;
    c.name = "Astronaut";
    c.skeleton = Skeleton::Make(false);
    FaceStyle face;  // narrow eyes set wide, straight thick brows, a big grin
    face.skin = {0.74f, 0.5f, 0.35f, 1};
    face.cheeks = {0.88f, 0.45f, 0.4f, 1};
    face.eyes = {0.12f, 0.09f, 0.09f, 1};
    face.brows = {0.1f, 0.08f, 0.08f, 1};
    face.eyeRadii = {0.042f, 0.042f};
    face.eyeSpacing = 0.095f;
    face.eyeHeight = 1.262f;
    face.browArch = 0.004f;
    face.browThickness = 0.012f;
    face.browHeight = 0.056f;
    face.grin = true;
    face.smileWidth = 0.045f;
    face.nose = 0.015f;
    face.jaw = -0.03f;
    Face f = MakeFace(face);

    Part suit = MakePart("Body", Element::Body);
    // The badge is a disc of radius 0.04 around x 0.075, y 0.87, on the front only. A point at x
    // 0.1, y 0.89 gives 0.000625 + 0.0004 = 0.001025, below 0.0016, so it returns 3. The belt ends
    // at 0.67 and the badge starts at 0.83, so the order of the two tests does not matter.
    AddTorso(suit.mesh, 0.04f, 0.0f, 1.0f, [](const SurfacePoint& s) {
        if (s.p.y > 0.6f && s.p.y < 0.67f) return 2;  // belt
        float dx = s.p.x - 0.075f, dy = s.p.y - 0.87f;
        if (s.p.z > 0 && dx * dx + dy * dy < 0.04f * 0.04f) return 3;  // badge
        return 0;
    });
    AddTube(suit.mesh, {Rig::kNeck + glm::vec3(0, -0.02f, 0), Rig::kNeck + glm::vec3(0, 0.04f, 0)},
            {0.09f, 0.085f}, 28, 4, Solid(4), BoneBit(Chest) | BoneBit(Neck));  // collar ring
    for (int side = 0; side < 2; ++side) {
        AddArm(suit.mesh, side, 0.022f, 0, 1, [](const SurfacePoint& s) {
            if (s.v > 0.86f) return 4;  // cuffs
            return (s.v > 0.35f && s.v < 0.45f) ? 1 : 0;
        });
        AddHand(suit.mesh, side, 0.01f, Solid(4));
    }

    Part pack = MakePart("Backpack", Element::Body);
    pack.ignoreAutoFocus = true;
    AddEllipsoid(
        pack.mesh, {0, 0.84f, -0.17f}, {0.15f, 0.19f, 0.07f}, glm::mat3(1.0f), 24, 16,
        [](const SurfacePoint& s) {
            return std::abs(s.p.y - 0.9f) < 0.025f ? 1 : 0;  // strap band
        },
        BoneBit(Chest) | BoneBit(Spine));

    // An open helmet: a shell whose front folds inwards into a thick rim around the face.
    Part helmet = MakePart("Helmet", Element::Hair);
    const glm::vec3 hc = Rig::kHeadCentre + glm::vec3(0, 0.01f, -0.01f);
    // Measures how far a direction points to the front: 1 straight ahead, 0 at the sides, -1 at
    // the back. Below the horizontal it is reduced a little, so the opening reaches less far down;
    // (0, -0.6, 0.8) gives 0.8 - 0.06 = 0.74.
    auto opening = [](glm::vec3 d) { return d.z - 0.1f * std::max(0.0f, -d.y); };
    AddEllipsoid(
        helmet.mesh, hc, Rig::kHeadRadii * 1.2f, glm::mat3(1.0f), 56, 44,
        [=](const SurfacePoint& s) {
            glm::vec3 d = glm::normalize(s.p - hc);
            if (opening(d) > 0.5f) return 1;                  // rim
            return std::abs(d.y) < 0.05f && d.z < 0 ? 2 : 0;  // band round the back
        },
        Masks::kHead,
        [=](glm::vec3 d) {
            // A smooth step from 0.52 to 0.64 lowers the factor from 1 to 0.74; at 0.58, t is 0.5
            // and the factor 0.87. With the shell at 1.2 head radii, the front ends at about 0.89
            // of them. The rim region starts at 0.5, just before the fold, so the two limits
            // should move together.
            float t = std::clamp((opening(d) - 0.52f) / 0.12f, 0.0f, 1.0f);
            return 1.0f - 0.26f * t * t * (3 - 2 * t);
        });
    for (int side = 0; side < 2; ++side) {  // ear discs
        float s = side == 0 ? 1.0f : -1.0f;
        AddEllipsoid(helmet.mesh, hc + glm::vec3(0.28f * s, 0, -0.02f), {0.03f, 0.07f, 0.07f},
                     glm::mat3(1.0f), 16, 10, Solid(3), Masks::kHead);
    }
    AddTube(helmet.mesh,
            {hc + glm::vec3(0.12f, 0.22f, -0.04f), hc + glm::vec3(0.16f, 0.31f, -0.05f)},
            {0.012f, 0.01f}, 8, 6, Solid(3), Masks::kHead);
    // Centred about 0.015 from the tube's upper end with a radius of 0.03, so the ball covers the
    // tip.
    AddEllipsoid(helmet.mesh, hc + glm::vec3(0.163f, 0.325f, -0.05f), glm::vec3(0.03f),
                 glm::mat3(1.0f), 10, 8, Solid(4), Masks::kHead);

    Part legs = MakePart("Legs", Element::Legs);
    for (int side = 0; side < 2; ++side)
        AddLeg(legs.mesh, side, 0.025f, 0, 0.92f, [](const SurfacePoint& s) {
            return s.p.y > 0.3f && s.p.y < 0.37f ? 1 : 0;  // knee pads
        });

    Part boots = MakePart("Footwear", Element::Footwear);
    for (int side = 0; side < 2; ++side)
        AddShoe(boots.mesh, side, 0.012f, 0.13f, [](const SurfacePoint& s) {
            if (s.p.y > 0.16f) return 1;
            return s.p.y < 0.022f ? 2 : 0;
        });

    // Moving empties the local parts and the pieces of f, so nothing may read them after this.
    c.parts = {std::move(f.skin),  std::move(f.eyes),   std::move(f.mouth), std::move(suit),
               std::move(helmet),  std::move(legs),     std::move(boots),   std::move(pack),
               std::move(f.shine), std::move(f.cheeks), std::move(f.brows)};
    // The boots' point hangs from the hips with a larger downward offset, not from a foot bone.
    // The helmet uses the Hair element, so its point does too.
    c.points = {{Element::Body, Chest, {0, 0.0f, 0.12f}},
                {Element::Hair, Head, {0, 0.25f, 0.05f}},
                {Element::Legs, Hips, {0, -0.28f, 0.05f}},
                {Element::Footwear, Hips, {0, -0.52f, 0.08f}}};
    return c;
}

}  // namespace CharacterGen
