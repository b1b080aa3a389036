/*
 * Assembles the dancer from the shared body builders: bare arms, a leotard, a two-tier tutu, hair
 * with a bun, tights and shoes. Lambdas sort each surface point into a paint layer by its
 * position, and the first matching test wins. The result has no skin weights or clips yet;
 * BuildCharacters adds both.
 */
#include <cmath>

#include "BodyParts.h"
#include "Characters.h"
#include "Patterns.h"

namespace CharacterGen {

Character MakeDancer() {
    Character c;
    c.name = "Dancer";
    c.skeleton = Skeleton::Make(false);
    FaceStyle face;  // round cheeks, an open smile, big dark eyes
    face.skin = {0.56f, 0.36f, 0.25f, 1};
    face.eyes = {0.1f, 0.06f, 0.05f, 1};
    face.brows = {0.12f, 0.08f, 0.06f, 1};
    face.mouth = {0.72f, 0.2f, 0.26f, 1};
    face.cheeks = {0.82f, 0.4f, 0.38f, 1};
    face.eyeRadii = {0.048f, 0.06f};
    face.eyeSpacing = 0.09f;
    face.lashes = true;
    face.browArch = 0.018f;
    face.grin = true;
    face.smileWidth = 0.043f;
    face.jaw = -0.06f;
    Face f = MakeFace(face);
    for (int side = 0; side < 2; ++side) {
        AddArm(f.skin.mesh, side, 0, 0, 1, Solid());
        AddHand(f.skin.mesh, side, 0, Solid());
    }

    Part leotard = MakePart("Blouse", Element::Blouse);
    AddTorso(leotard.mesh, 0.005f, 0.08f, 1.0f, [](const SurfacePoint& s) {
        if (s.p.y > 0.975f) return 1;                                   // neckline
        if (s.p.z > 0 && Star(s.p.x, s.p.y - 0.86f, 0.055f)) return 2;  // star on the chest
        // Stripes one 0.03 step in every three. At y = 0.64 the step is 21, divisible by 3, so it
        // is striped; at 0.67 it is 22 and stays plain. The limit of 0.7 keeps the next stripe,
        // from 0.72, off the chest.
        if (static_cast<int>(std::floor(s.p.y / 0.03f)) % 3 == 0 && s.p.y < 0.7f) return 3;
        return 0;
    });

    // Two frilled tiers, the upper one a little wider, dotted on top.
    Part tutu = MakePart("Skirt", Element::Skirt);
    tutu.ignoreAutoFocus = true;
    // The (height, radius) points run outwards along the underside to the rim at r, then back in
    // over the top. With y = 0.64 and r = 0.3 the rim lies at height 0.585.
    const auto tier = [](float y, float r) {
        return std::vector<glm::vec2>{
            {y, 0.12f},         {y - 0.02f, 0.2f},       {y - 0.05f, r - 0.04f},
            {y - 0.055f, r},    {y - 0.03f, r - 0.005f}, {y - 0.01f, r - 0.05f},
            {y + 0.015f, 0.2f}, {y + 0.03f, 0.135f}};
    };
    AddSkirt(tutu.mesh, tier(0.64f, 0.3f), 18, 0.1f, Solid(), Masks::kPelvis);
    AddSkirt(
        tutu.mesh, tier(0.675f, 0.35f), 14, 0.1f,
        [](const SurfacePoint& s) {
            // Undoes the skirt's flattening in depth: AddSkirt scales z by 0.85, and 0.85 squared
            // is about 0.72. The result is close to the profile radius all the way round, so the
            // rim band keeps an even width.
            float r = std::sqrt(s.p.x * s.p.x + s.p.z * s.p.z / 0.72f);
            if (r > 0.3f) return 1;  // frilled rim
            // The limit on v keeps the dots to the upper side, past the rim. Distance round the
            // ring and radius serve as grid coordinates, so dots keep their size as the ring
            // widens.
            if (s.v > 0.55f && DotGrid(s.u * 2 * kPi * r, r, 0.055f, 0.015f)) return 2;
            return 0;
        },
        Masks::kPelvis);

    Part hair = MakePart("Hair", Element::Hair);
    AddHairCap(hair.mesh, -0.04f, 0.0f, Solid());
    const glm::vec3 bun = Rig::kHeadCentre + glm::vec3(0, 0.21f, -0.07f);
    AddEllipsoid(hair.mesh, bun, glm::vec3(0.085f), glm::mat3(1.0f), 20, 14, Solid(), Masks::kHead);
    // A band under the bun on a layer of its own. At 0.06 below its centre the bun's radius is
    // about 0.060, so the band's 0.07 stands clear of it there.
    AddTube(hair.mesh, {bun + glm::vec3(0, -0.06f, 0.0f), bun + glm::vec3(0, -0.035f, 0.0f)},
            {0.07f, 0.075f}, 20, 4, Solid(1), Masks::kHead);

    Part tights = MakePart("Pantyhose", Element::Pantyhose);
    // The skin was given arms and hands above but no legs, so the tights use a `grow` of 0 and
    // form the legs themselves.
    for (int side = 0; side < 2; ++side)
        AddLeg(tights.mesh, side, 0, 0, 1, [](const SurfacePoint& s) {
            return s.p.y > 0.29f && s.p.y < 0.36f ? 1 : 0;  // knee bands
        });

    Part shoes = MakePart("Shoes", Element::Shoes);
    for (int side = 0; side < 2; ++side)
        AddShoe(shoes.mesh, side, 0.002f, 0.06f, [](const SurfacePoint& s) {
            // Takes in the upper part of the collar, which starts at 0.06 and rises by 0.06 to
            // 0.12.
            if (s.p.y > 0.085f) return 1;  // ankle ribbon
            return s.p.y < 0.018f ? 2 : 0;
        });

    // Skin, eyes and mouth must stay at indices 0 to 2, with the other face pieces after the
    // paintable parts. The sources are moved from here, so nothing may use them afterwards.
    c.parts = {std::move(f.skin),  std::move(f.eyes),   std::move(f.mouth), std::move(leotard),
               std::move(tutu),    std::move(hair),     std::move(tights),  std::move(shoes),
               std::move(f.shine), std::move(f.cheeks), std::move(f.brows)};
    // Offsets start from the bone's rest head. The tights and shoes points hang from Hips, so they
    // follow the hips and not the feet.
    c.points = {{Element::Blouse, Chest, {0, 0.0f, 0.1f}},
                {Element::Skirt, Hips, {0, 0.02f, 0.1f}},
                {Element::Hair, Head, {0, 0.25f, 0.0f}},
                {Element::Pantyhose, Hips, {0, -0.3f, 0.05f}},
                {Element::Shoes, Hips, {0, -0.56f, 0.08f}}};
    return c;
}

}  // namespace CharacterGen
