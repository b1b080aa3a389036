/*
 * Turns a FaceStyle into six parts of mesh: skin, eyes, mouth, eye shine, cheeks and brows.
 * MakeFace creates the parts with their colours, then hands them to the Add functions, which
 * append geometry. HeadShape bends the head's surface, and OnFace applies the same bend to points
 * on it, so features stay on the skin whatever the jaw. Ears and nose join the skin's mesh, lashes
 * the eyes' and freckles the brows', so they share those colours. Side 0 is the figure's left, at
 * positive x.
 */
#include <algorithm>
#include <cmath>

#include "BodyParts.h"
#include "Characters.h"
#include "Patterns.h"

namespace CharacterGen {

namespace {

// The head's radial scale towards unit direction `d` from its centre: the line of the jaw.
float HeadShape(const FaceStyle& s, glm::vec3 d) {
    // The upper half of the head isn't changed, nor is the middle line, where side is 0, so the
    // chin keeps its length. With jaw 0.14 and d = (0.6, -0.8, 0), below is 0.8 and side 0.84,
    // giving a scale of about 0.925. A negative jaw gives more than 1.
    const float below = std::max(0.0f, -d.y);
    const float side = std::min(1.0f, std::abs(d.x) * 1.4f);
    return 1.0f - s.jaw * below * below * side;
}

// Like OnHead, on the head as this face shapes it.
glm::vec3 OnFace(const FaceStyle& s, float x, float y, glm::vec3* normal, float lift) {
    using namespace Rig;
    glm::vec3 n;
    glm::vec3 p = OnHead(x, y, &n);
    // Dividing by the radii turns the point into a direction on the unit sphere, the space in
    // which HeadShape measures.
    const glm::vec3 d = glm::normalize((p - kHeadCentre) / kHeadRadii);
    // Scaling from the centre moves x and y as well, so on a shaped jaw the result can lie a
    // little off the x and y asked for. The normal stays that of the unshaped head.
    p = kHeadCentre + (p - kHeadCentre) * HeadShape(s, d);
    if (normal) *normal = n;
    return p + n * lift;
}

void AddHead(PartMesh& skin, const FaceStyle& s) {
    using namespace Rig;
    AddEllipsoid(skin, kHeadCentre, kHeadRadii, glm::mat3(1.0f), 40, 30, Solid(), Masks::kHead,
                 [&s](glm::vec3 d) { return HeadShape(s, d); });
    AddTube(skin, {kNeck + glm::vec3(0, -0.04f, 0), kHead + glm::vec3(0, 0.05f, 0)},
            {0.06f, 0.056f}, 16, 6, Solid(), BoneBit(Neck) | BoneBit(Head) | BoneBit(Chest));
    for (int side = 0; side < 2; ++side) {
        const float m = side == 0 ? 1.0f : -1.0f;
        // Found on the left and then mirrored, so both ears match. It starts slightly inside the
        // skin and moves back by 0.06, behind the face.
        glm::vec3 p = OnFace(s, 0.228f, 1.29f, nullptr, -0.01f) + glm::vec3(0, 0, -0.06f);
        p.x *= m;
        // A pointed ear leans outwards and draws its top out into a tip.
        const glm::mat3 lean =
            FacingBasis({0, 0, 1}, glm::normalize(glm::vec3(0.5f * m * s.earPoint, 1, 0)));
        const float point = s.earPoint;
        AddEllipsoid(skin, p + glm::vec3(0, 0.012f * point, 0),
                     {0.035f, 0.05f + 0.012f * point, 0.03f}, lean, 12, 10, Solid(), Masks::kHead,
                     [point](glm::vec3 d) {
                         // Only the upper half stretches, and the cube keeps most of it for the
                         // tip: with point 1, up 0.5 gives 1.11 and up 1 gives 1.9. With point 0
                         // the ear stays round.
                         const float up = std::max(0.0f, d.y);
                         return 1.0f + 0.9f * point * up * up * up;
                     });
    }
    if (s.nose > 0) {
        glm::vec3 n;
        // The centre lies 0.35 of the radius under the skin, so the nose grows out of the face
        // instead of resting on it.
        const glm::vec3 p = OnFace(s, 0, 1.224f, &n, -0.35f * s.nose);
        AddEllipsoid(skin, p, glm::vec3(1.0f, 0.85f, 0.8f) * s.nose, FacingBasis(n), 12, 8, Solid(),
                     Masks::kHead);
    }
}

// The point of an eye's outline (radii `radii`, in the eye's own plane) `a` radians from its
// outer corner round over its top; `side` is +1 for the left eye, -1 for the right.
glm::vec3 EyeRim(const glm::mat3& basis, glm::vec3 centre, glm::vec2 radii, float side, float a) {
    return centre + basis * glm::vec3(side * radii.x * std::cos(a), radii.y * std::sin(a), 0.0f);
}

void AddEyes(Part& eyes, Part& shine, const FaceStyle& s) {
    // Eye size relative to FaceStyle's default radii, so the glints below keep their place in a
    // larger or smaller eye.
    const glm::vec2 scale = s.eyeRadii / glm::vec2(0.043f, 0.058f);
    const float tilt = glm::radians(s.eyeTilt);
    for (int side = 0; side < 2; ++side) {
        // Leaves out the glints and lashes of the right eye as well as the eye itself.
        if (side == 1 && s.patchRight) continue;
        const float m = side == 0 ? 1.0f : -1.0f;
        glm::vec3 n;
        const glm::vec3 p = OnFace(s, s.eyeSpacing * m, s.eyeHeight, &n, -0.012f);
        // For a positive tilt the eye's up direction leans towards the nose, which raises the
        // outer corner on both sides.
        const glm::mat3 basis =
            FacingBasis(n, glm::vec3(-m * std::sin(tilt), std::cos(tilt), 0.0f));
        AddEllipsoid(eyes.mesh, p, {s.eyeRadii.x, s.eyeRadii.y, 0.024f}, basis, 16, 12, Solid(),
                     Masks::kHead);
        // These offsets aren't multiplied by m, so both eyes have the large glint on the same
        // side, as if lit by one lamp.
        const struct {
            glm::vec2 at, radii;
        } glints[] = {{{0.016f, 0.022f}, {0.015f, 0.017f}}, {{-0.014f, -0.023f}, {0.007f, 0.007f}}};
        for (const auto& g : glints) {
            const glm::vec3 h = OnFace(s, s.eyeSpacing * m + g.at.x * scale.x,
                                       s.eyeHeight + g.at.y * scale.y, &n, 0.008f);
            // The centre is 0.008 above the skin with a depth of 0.008, so it reaches 0.016 and
            // shows over the eye, which rises 0.012. Using scale.y for both radii keeps the glints
            // round on a wide eye.
            AddEllipsoid(shine.mesh, h, glm::vec3(g.radii * scale.y, 0.008f), FacingBasis(n), 8, 5,
                         Solid(), Masks::kHead);
        }
        if (s.lashes)
            for (float a : {0.25f, 0.6f, 0.95f}) {
                // The root sits at 0.97 of the outline, just inside the eye, so no gap shows at
                // the lash's base.
                const glm::vec3 root = EyeRim(basis, p, s.eyeRadii * 0.97f, m, a);
                const glm::vec3 out = glm::normalize(root - p) * 0.022f + n * 0.008f;
                AddTube(eyes.mesh, {root, root + out}, {0.0045f, 0.0025f}, 6, 4, Solid(),
                        Masks::kHead);
            }
    }
}

void AddBrows(Part& brows, const FaceStyle& s) {
    for (int side = 0; side < 2; ++side) {
        const float m = side == 0 ? 1.0f : -1.0f;
        std::vector<glm::vec3> line;
        for (int k = 0; k <= 4; ++k) {
            const float t = -1.0f + 0.5f * float(k);  // inner end … outer end
            const float x = s.eyeSpacing + t * s.browWidth;
            // The arch is 0 at both ends and full at t = 0; the tilt grows from 0 at the inner end
            // to browTilt at the outer one. With the defaults the ends are at 1.35 and the middle
            // at 1.362.
            const float y =
                s.eyeHeight + s.browHeight + s.browArch * (1 - t * t) + s.browTilt * 0.5f * (t + 1);
            line.push_back(OnFace(s, x * m, y, nullptr, 0.003f));
        }
        AddTube(brows.mesh, line, {0.7f * s.browThickness, s.browThickness, 0.6f * s.browThickness},
                8, 12, Solid(), Masks::kHead);
    }
    if (!s.freckles) return;
    const glm::vec2 spots[] = {
        {0.118f, 1.248f}, {0.142f, 1.236f}, {0.165f, 1.25f}, {0.136f, 1.26f}, {0.03f, 1.243f}};
    for (int side = 0; side < 2; ++side)
        for (glm::vec2 spot : spots) {
            glm::vec3 n;
            const glm::vec3 p = OnFace(s, spot.x * (side == 0 ? 1.0f : -1.0f), spot.y, &n, 0.001f);
            AddEllipsoid(brows.mesh, p, {0.0055f, 0.0055f, 0.003f}, FacingBasis(n), 8, 5, Solid(),
                         Masks::kHead);
        }
}

void AddMouth(Part& mouth, const FaceStyle& s) {
    if (!s.grin) {
        std::vector<glm::vec3> smile;
        for (int k = 0; k <= 6; ++k) {
            const float x = s.smileWidth * (-1.0f + float(k) / 3.0f);
            // A parabola: 1.19 in the middle and smileRise higher at both corners. It divides by
            // smileWidth, which must not be 0.
            const float y = 1.19f + s.smileRise * (x / s.smileWidth) * (x / s.smileWidth);
            smile.push_back(OnFace(s, x, y, nullptr, 0.002f));
        }
        AddTube(mouth.mesh, smile, {0.008f, 0.009f, 0.008f}, 8, 16, Solid(), Masks::kHead);
        return;
    }
    // An open smile: a flat top edge over a round bottom, like a slice of melon.
    glm::vec3 n;
    const glm::vec3 c = OnFace(s, 0, 1.197f, &n, 0.001f);
    const glm::mat3 basis = FacingBasis(n);
    const glm::vec3 radii(s.smileWidth * 1.1f, 0.03f, 0.008f);
    AddGrid(
        mouth.mesh, 24, 14,
        [=](float u, float v) {
            // v runs from the bottom pole to the top one. Heights above the centre shrink to 0.22,
            // so the mouth reaches 0.0066 up but 0.03 down, and the outline still joins at d.y =
            // 0.
            const float a = u * 2.0f * kPi;
            const float ring = std::sin(v * kPi);
            glm::vec3 d(ring * std::sin(a), -std::cos(v * kPi), ring * std::cos(a));
            if (d.y > 0) d.y *= 0.22f;
            return c + basis * (d * radii);
        },
        Solid(), Masks::kHead);
}

}  // namespace

Face MakeFace(const FaceStyle& s) {
    // The values are matched to Face's members by position, so this order must follow theirs.
    Face f{MakeFixed("Skin", s.skin),     MakeFixed("Eyes", s.eyes),
           MakeFixed("Mouth", s.mouth),   MakeFixed("EyeShine", {1, 1, 1, 1}),
           MakeFixed("Cheeks", s.cheeks), MakeFixed("Brows", s.brows)};
    AddHead(f.skin.mesh, s);
    AddEyes(f.eyes, f.shine, s);
    AddBrows(f.brows, s);
    AddMouth(f.mouth, s);
    for (int side = 0; side < 2; ++side) {
        glm::vec3 n;
        const glm::vec3 c = OnFace(s, 0.15f * (side == 0 ? 1.0f : -1.0f), 1.215f, &n, -0.004f);
        AddEllipsoid(f.cheeks.mesh, c, {0.032f, 0.02f, 0.008f}, FacingBasis(n), 12, 8, Solid(),
                     Masks::kHead);
    }
    return f;
}

}  // namespace CharacterGen
