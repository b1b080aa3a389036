#include <algorithm>
#include <cmath>

#include "BodyParts.h"
#include "Characters.h"
#include "Patterns.h"

namespace CharacterGen {

namespace {

// A cross on the chest, the knight's emblem.
bool Cross(float x, float y, float arm, float width) {
    return (std::abs(x) < width && std::abs(y) < arm) || (std::abs(y) < width && std::abs(x) < arm);
}

// An open helmet: a shell whose face opening folds inwards into a rim, a ridge over the top
// and a plume that sweeps back from the crest.
void AddHelmet(PartMesh& mesh) {
    using namespace Rig;
    const glm::vec3 hc = kHeadCentre + glm::vec3(0, 0.012f, -0.008f);
    // Above 0.5 inside the face opening: open to the brows, closing over the forehead.
    auto opening = [](glm::vec3 d) {
        return d.z - 1.6f * std::max(0.0f, d.y - 0.22f) - 0.15f * std::max(0.0f, -d.y - 0.3f);
    };
    AddEllipsoid(
        mesh, hc, kHeadRadii * glm::vec3(1.13f, 1.12f, 1.14f), glm::mat3(1.0f), 96, 72,
        [=](const SurfacePoint& s) {
            const glm::vec3 d = glm::normalize(s.p - hc);
            if (opening(d) > 0.44f) return 1;                   // rim round the face
            if (std::abs(d.x) < 0.06f && d.y > 0.2f) return 1;  // ridge
            if (std::abs(d.y + 0.45f) < 0.06f) return 3;        // band round the bottom
            return 0;
        },
        Masks::kHead,
        [=](glm::vec3 d) {
            const float t = std::clamp((opening(d) - 0.44f) / 0.26f, 0.0f, 1.0f);
            const float peak = std::max(0.0f, d.y - 0.45f);  // a gently pointed crown
            return (1.0f - 0.24f * t * t * (3 - 2 * t)) * (1.0f + 0.35f * peak * peak);
        });
    // The plume: three fat feathers fanned out from the crest and curling down the back.
    const glm::vec3 top = hc + glm::vec3(0, 0.25f, 0.0f);
    for (float fan : {-1.0f, 0.0f, 1.0f}) {
        const glm::vec3 out(0.09f * fan, 0, 0);
        AddTube(mesh,
                {top + glm::vec3(0, -0.01f, 0.03f), top + glm::vec3(0, 0.055f, -0.02f) + out * 0.6f,
                 top + glm::vec3(0, 0.05f, -0.14f) + out, top + glm::vec3(0, -0.03f, -0.24f) + out,
                 top + glm::vec3(0, -0.13f, -0.27f) + out * 0.8f},
                {0.03f, 0.048f, 0.05f, 0.045f, 0.025f}, 18, 40, Solid(2), Masks::kHead);
    }
    AddTube(mesh, {top + glm::vec3(0, -0.04f, 0.02f), top + glm::vec3(0, 0.015f, 0.02f)},
            {0.034f, 0.03f}, 14, 4, Solid(1), Masks::kHead);  // the plume's holder
    // A nose guard down from the brow.
    AddTube(mesh,
            {OnHead(0, 1.41f, nullptr, 0.022f), OnHead(0, 1.32f, nullptr, 0.026f),
             OnHead(0, 1.235f, nullptr, 0.03f)},
            {0.013f, 0.012f, 0.014f}, 12, 16, Solid(1), Masks::kHead);
}

// A heater shield facing forward on the left forearm: flat across its top, rounded to a point
// at its foot, bulging a little outwards.
void AddShield(PartMesh& mesh) {
    using namespace Rig;
    const glm::vec3 centre = glm::mix(kElbow, kWrist, 0.65f) + glm::vec3(0.06f, 0.0f, 0.08f);
    const float w = 0.12f, top = 0.11f, foot = 0.15f, thick = 0.014f;
    // The outline's unit coordinates of a point of the pillow the shield is made from.
    auto outline = [](glm::vec3 d) {
        if (d.y <= 0) return glm::vec2(d.x, d.y);
        return glm::vec2(d.x / std::max(std::sqrt(1 - d.y * d.y), 0.25f), d.y);
    };
    auto surface = [=](float u, float v) {
        const float a = u * 2 * kPi, ring = std::sin(v * kPi);
        const glm::vec3 d(ring * std::sin(a), -std::cos(v * kPi), ring * std::cos(a));
        const glm::vec2 o = outline(d);
        const float x = o.x * w * (d.y > 0 ? 1.0f : 1.0f - 0.15f * d.y * d.y);
        const float y = o.y * (d.y > 0 ? top : foot);
        const float bulge = 0.03f * (1 - std::min(1.0f, o.x * o.x));
        return centre + glm::vec3(x, y, d.z * thick + bulge);
    };
    AddGrid(
        mesh, 40, 28, surface,
        [=](const SurfacePoint& s) {
            const glm::vec3 l = s.p - centre;
            const float ex = l.x / w, ey = l.y / (l.y > 0 ? top : foot);
            const float edge = l.y > 0 ? std::max(std::abs(ex), ey) : std::sqrt(ex * ex + ey * ey);
            if (edge > 0.84f) return 1;  // rim
            if (l.z < 0) return 0;
            if (Star(l.x, l.y + 0.015f, 0.06f)) return 2;
            if (ey > 0.55f) return 3;  // band across the top
            return 0;
        },
        BoneBit(LowerArmL));
    // The strap that holds it to the arm.
    AddTube(mesh, {glm::mix(kElbow, kWrist, 0.65f) + glm::vec3(0.01f, 0, 0.02f), centre},
            {0.018f, 0.018f}, 10, 6, Solid(1), BoneBit(LowerArmL));
}

}  // namespace

Character MakeKnight() {
    Character c;
    c.name = "Knight";
    c.skeleton = Skeleton::Make(false);
    FaceStyle face;
    face.skin = {1.0f, 0.82f, 0.68f, 1};
    face.eyes = {0.13f, 0.25f, 0.5f, 1};
    face.brows = {0.82f, 0.62f, 0.28f, 1};
    face.cheeks = {1.0f, 0.55f, 0.55f, 1};
    face.eyeRadii = {0.038f, 0.05f};
    face.eyeSpacing = 0.088f;
    face.browArch = 0.003f;
    face.browTilt = 0.012f;
    face.browThickness = 0.01f;
    face.browHeight = 0.066f;
    face.smileWidth = 0.036f;
    face.smileRise = 0.008f;
    face.nose = 0.014f;
    face.jaw = 0.06f;
    Face f = MakeFace(face);
    for (int side = 0; side < 2; ++side) {
        AddArm(f.skin.mesh, side, 0, 0.75f, 1, Solid());
        AddHand(f.skin.mesh, side, 0, Solid());
    }

    Part tunic = MakePart("Tunic", Element::Blouse);
    AddTorso(tunic.mesh, 0.012f, 0.0f, 1.0f, [](const SurfacePoint& s) {
        if (s.p.y > 0.975f) return 3;                  // collar
        if (s.p.y > 0.63f && s.p.y < 0.69f) return 2;  // belt
        if (s.p.z > 0 && Cross(s.p.x, s.p.y - 0.84f, 0.075f, 0.025f)) return 1;
        return 0;
    });
    for (int side = 0; side < 2; ++side)
        AddArm(tunic.mesh, side, 0.016f, 0.0f, 0.86f,
               [](const SurfacePoint& s) { return s.v > 0.86f ? 3 : 0; });
    AddSkirt(
        tunic.mesh, {{0.40f, 0.215f}, {0.46f, 0.205f}, {0.54f, 0.18f}, {0.62f, 0.168f}}, 0, 0.0f,
        [](const SurfacePoint& s) { return s.p.y < 0.44f ? 3 : 0; },  // hem
        Masks::kPelvis | BoneBit(UpperLegL) | BoneBit(UpperLegR));

    Part helmet = MakePart("Helmet", Element::Hair);
    AddHelmet(helmet.mesh);

    Part legs = MakePart("Leggings", Element::Legs);
    for (int side = 0; side < 2; ++side)
        AddLeg(legs.mesh, side, 0.008f, 0, 0.95f, [](const SurfacePoint& s) {
            return s.p.y > 0.3f && s.p.y < 0.37f ? 1 : 0;  // knee guards
        });

    Part boots = MakePart("Boots", Element::Footwear);
    for (int side = 0; side < 2; ++side)
        AddShoe(boots.mesh, side, 0.02f, 0.11f, [](const SurfacePoint& s) {
            if (s.p.y > 0.15f) return 2;  // top band
            return s.p.y < 0.022f ? 1 : 0;
        });

    Part shield = MakePart("Shield", Element::Body);
    shield.ignoreAutoFocus = true;
    AddShield(shield.mesh);

    c.parts = {std::move(f.skin),  std::move(f.eyes),   std::move(f.mouth), std::move(tunic),
               std::move(helmet),  std::move(legs),     std::move(boots),   std::move(shield),
               std::move(f.shine), std::move(f.cheeks), std::move(f.brows)};
    c.points = {{Element::Blouse, Chest, {0, 0.0f, 0.12f}},
                {Element::Hair, Head, {0, 0.28f, 0.02f}},
                {Element::Legs, Hips, {0, -0.28f, 0.05f}},
                {Element::Footwear, Hips, {0, -0.52f, 0.08f}},
                {Element::Body, LowerArmL, {0.05f, -0.07f, 0.09f}}};
    return c;
}

}  // namespace CharacterGen
