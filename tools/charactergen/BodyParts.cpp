/*
 * Builds the geometry the human figures share by placing ellipsoids, tubes, lathes and grids at
 * the Rig rest points. The builders append to a mesh the caller owns, so several of them can fill
 * one part. Points are written for the left side and mirrored for the right. Each surface carries
 * a layer function, which picks the paint layer of a point, and a mask of bones. Clothes reuse the
 * limb and torso builders with a larger `grow`, which keeps them on the same centre line as the
 * body beneath.
 */
#include "BodyParts.h"

#include <algorithm>
#include <cmath>

namespace CharacterGen {

namespace {
constexpr float kPi = 3.14159265358979f;
glm::vec3 Side(glm::vec3 p, int side) {
    return side == 0 ? p : Rig::Mirror(p);
}
// Eases from 0 at a to 1 at b and stays flat outside that span. a and b must differ, as their
// difference is the divisor. Smoothstep(0, 0.6, 0.3) has t = 0.5 and returns 0.5.
float Smoothstep(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
// Sub-path of a Catmull-Rom chain between two parameters, resampled.
std::vector<glm::vec3> Cut(const std::vector<glm::vec3>& path, float from, float to) {
    std::vector<glm::vec3> out;
    // Seven samples with both ends included, so k = 3 falls halfway between `from` and `to`.
    for (int k = 0; k <= 6; ++k)
        out.push_back(CatmullRom(path, from + (to - from) * k / 6.0f));
    return out;
}
// Samples at the same seven parameters as Cut, so radius k belongs to point k. The two input lists
// therefore need the same number of control points. `grow` is added after interpolation and
// thickens the limb evenly along its length.
std::vector<float> CutRadii(const std::vector<float>& r, float from, float to, float grow) {
    std::vector<glm::vec2> rr;
    for (float x : r)
        rr.push_back({x, 0});
    std::vector<float> out;
    for (int k = 0; k <= 6; ++k)
        out.push_back(CatmullRom(rr, from + (to - from) * k / 6.0f).x + grow);
    return out;
}
}  // namespace

BoneMask Masks::Arm(int side) {
    // The right arm's bones must sit exactly four places after the left arm's, in the same order.
    int o = side == 0 ? 0 : 4;
    return BoneBit(ShoulderL + o) | BoneBit(UpperArmL + o) | BoneBit(LowerArmL + o) |
           BoneBit(HandL + o);
}
BoneMask Masks::Leg(int side) {
    // Here the step between sides is three bones. Hips takes no offset because both legs share it.
    int o = side == 0 ? 0 : 3;
    return BoneBit(Hips) | BoneBit(UpperLegL + o) | BoneBit(LowerLegL + o) | BoneBit(FootL + o);
}

Part MakePart(const std::string& name, Element element) {
    Part p;
    p.name = name;
    p.element = element;
    return p;
}
// The element stays None, so PrefabJson gives the part an UnSelectRender marker and no
// ElementType, and BuildCharacters clears its patches instead of baking a layer mask.
Part MakeFixed(const std::string& name, glm::vec4 colour) {
    Part p;
    p.name = name;
    p.paintable = false;
    p.colour = colour;
    return p;
}

glm::vec3 OnHead(float x, float y, glm::vec3* normal, float lift) {
    using namespace Rig;
    glm::vec3 c = kHeadCentre, r = kHeadRadii;
    float dx = x / r.x, dy = (y - c.y) / r.y;
    // Solves the ellipsoid equation for the front half. The clamp keeps the root real when (x, y)
    // lies outside the head's outline; dz is then 0 and the point keeps its x and y at the
    // centre's depth.
    float dz = std::sqrt(std::max(0.0f, 1 - dx * dx - dy * dy));
    glm::vec3 p(x, y, c.z + r.z * dz);
    // Dividing by the radii a second time gives the ellipsoid's gradient, which is the true
    // normal. The direction from the centre would tilt wrongly wherever the radii differ.
    glm::vec3 n = glm::normalize(glm::vec3(dx / r.x, dy / r.y, dz / r.z));
    if (normal) *normal = n;
    return p + n * lift;
}

void AddHeadAndNeck(PartMesh& skin) {
    using namespace Rig;
    AddEllipsoid(skin, kHeadCentre, kHeadRadii, glm::mat3(1.0f), 40, 30, Solid(), Masks::kHead);
    AddTube(skin, {kNeck + glm::vec3(0, -0.04f, 0), kHead + glm::vec3(0, 0.05f, 0)},
            {0.06f, 0.056f}, 16, 6, Solid(), BoneBit(Neck) | BoneBit(Head) | BoneBit(Chest));
    for (int side = 0; side < 2; ++side) {  // ears
        glm::vec3 n;
        // The ear is placed on the left and moved back before mirroring, so both ears match.
        glm::vec3 p = OnHead(0.228f, 1.29f, &n, -0.01f);
        p = Side(p + glm::vec3(0, 0, -0.06f), side);
        AddEllipsoid(skin, p, {0.035f, 0.05f, 0.03f}, glm::mat3(1.0f), 12, 8, Solid(),
                     Masks::kHead);
    }
}

void AddFace(Part& eyes, Part& shine, Part& mouth, Part& cheeks) {
    for (int side = 0; side < 2; ++side) {
        // The sign goes into x before OnHead runs, so each side gets a normal of its own for
        // FacingBasis.
        float s = side == 0 ? 1.0f : -1.0f;
        glm::vec3 n;
        glm::vec3 p = OnHead(0.085f * s, 1.275f, &n, -0.012f);
        AddEllipsoid(eyes.mesh, p, {0.043f, 0.058f, 0.024f}, FacingBasis(n), 16, 12, Solid(),
                     Masks::kHead);
        // The 0.016 shift is not multiplied by s, so both highlights lean the same way, as under
        // one light: x is 0.101 on the left and -0.069 on the right.
        glm::vec3 h = OnHead(0.085f * s + 0.016f, 1.297f, &n, 0.008f);
        AddEllipsoid(shine.mesh, h, {0.015f, 0.017f, 0.008f}, FacingBasis(n), 8, 5, Solid(),
                     Masks::kHead);
        glm::vec3 h2 = OnHead(0.085f * s - 0.014f, 1.252f, &n, 0.008f);
        AddEllipsoid(shine.mesh, h2, {0.007f, 0.007f, 0.005f}, FacingBasis(n), 8, 5, Solid(),
                     Masks::kHead);
        glm::vec3 c = OnHead(0.15f * s, 1.215f, &n, -0.004f);
        AddEllipsoid(cheeks.mesh, c, {0.032f, 0.02f, 0.008f}, FacingBasis(n), 12, 8, Solid(),
                     Masks::kHead);
    }
    std::vector<glm::vec3> smile;
    for (int k = 0; k <= 6; ++k) {
        float x = -0.035f + 0.07f * k / 6.0f;
        // A parabola lifts the corners: at x = ±0.035 it adds about 0.011, against 1.19 in the
        // middle.
        smile.push_back(OnHead(x, 1.19f + 9.0f * x * x, nullptr, 0.002f));
    }
    AddTube(mouth.mesh, smile, {0.008f, 0.009f, 0.008f}, 8, 16, Solid(), Masks::kHead);
}

void AddArm(PartMesh& mesh, int side, float grow, float from, float to, const LayerFn& layer) {
    using namespace Rig;
    // The path starts 0.02 nearer the body's midline than the joint. The shift comes before
    // mirroring, so it points inwards on both sides.
    std::vector<glm::vec3> path = {Side(kUpperArm + glm::vec3(-0.02f, 0, 0), side),
                                   Side(kElbow, side), Side(kWrist, side)};
    std::vector<float> radii = {0.046f, 0.037f, 0.03f};
    AddTube(mesh, Cut(path, from, to), CutRadii(radii, from, to, grow), 16, 20, layer,
            Masks::Arm(side));
}

void AddHand(PartMesh& mesh, int side, float grow, const LayerFn& layer) {
    using namespace Rig;
    glm::vec3 c = Side(glm::mix(kWrist, kHandEnd, 0.45f), side);
    glm::vec3 along = Side(glm::normalize(kHandEnd - kWrist), side);
    glm::mat3 basis = FacingBasis(glm::vec3(0, 0, 1), -along);
    AddEllipsoid(mesh, c, glm::vec3(0.042f, 0.056f, 0.03f) + grow, basis, 12, 10, layer,
                 BoneBit(HandL + (side == 0 ? 0 : 4)) | BoneBit(LowerArmL + (side == 0 ? 0 : 4)));
    // A little thumb towards the front.
    glm::vec3 t = c + Side(glm::vec3(-0.012f, 0.01f, 0.024f), side);
    AddEllipsoid(mesh, t, glm::vec3(0.014f, 0.024f, 0.014f) + grow, basis, 8, 6, layer,
                 BoneBit(HandL + (side == 0 ? 0 : 4)));
}

void AddLeg(PartMesh& mesh, int side, float grow, float from, float to, const LayerFn& layer) {
    using namespace Rig;
    std::vector<glm::vec3> path = {Side(kHip + glm::vec3(0, 0.03f, 0), side), Side(kKnee, side),
                                   Side(kAnkle, side)};
    std::vector<float> radii = {0.072f, 0.05f, 0.04f};
    AddTube(mesh, Cut(path, from, to), CutRadii(radii, from, to, grow), 18, 24, layer,
            Masks::Leg(side));
}

void AddShoe(PartMesh& mesh, int side, float grow, float height, const LayerFn& layer) {
    using namespace Rig;
    glm::vec3 c = Side(glm::vec3(kAnkle.x, 0.045f, 0.045f), side);
    BoneMask foot = BoneBit(FootL + (side == 0 ? 0 : 3)) | BoneBit(LowerLegL + (side == 0 ? 0 : 3));
    // The shape function leaves the upper half alone and pulls in the underside: the factor is
    // about 0.91 at d.y = -0.5 and 0.65 straight down.
    AddEllipsoid(mesh, c, glm::vec3(0.058f, 0.05f, 0.105f) + grow, glm::mat3(1.0f), 20, 14, layer,
                 foot, [](glm::vec3 d) { return d.y < 0 ? 1.0f - 0.35f * d.y * d.y : 1.0f; });
    if (height > 0) {
        glm::vec3 a = Side(glm::vec3(kAnkle.x, 0.06f, 0.0f), side);
        AddTube(mesh, {a, a + glm::vec3(0, height, 0)}, {0.05f + grow, 0.048f + grow}, 16, 6, layer,
                foot);
    }
}

void AddTorso(PartMesh& mesh, float grow, float bottom, float top, const LayerFn& layer) {
    std::vector<glm::vec2> profile = {{0.50f, 0.0f},   {0.52f, 0.11f},  {0.58f, 0.155f},
                                      {0.68f, 0.152f}, {0.80f, 0.158f}, {0.92f, 0.152f},
                                      {0.99f, 0.13f},  {1.04f, 0.08f},  {1.065f, 0.0f}};
    // `grow` skips the zero radii, so both ends of the profile stay on the axis however thick the
    // garment is.
    for (auto& p : profile)
        p.y = p.y > 0 ? p.y + grow : 0;
    std::vector<glm::vec2> cut;
    // `bottom` and `top` are fractions of the way along the profile, not heights.
    for (int k = 0; k <= 10; ++k)
        cut.push_back(CatmullRom(profile, bottom + (top - bottom) * k / 10.0f));
    AddLathe(mesh, {0, 0}, cut, {1.0f, 0.8f}, 48, 36, layer, Masks::kTorso);
}

void AddSkirt(PartMesh& mesh, const std::vector<glm::vec2>& profile, int petals, float petalDepth,
              const LayerFn& layer, BoneMask bones) {
    // Enough columns for each petal's wave to stay round.
    AddGrid(
        mesh, std::max(48, petals * 8), 40,
        [&](float u, float v) {
            glm::vec2 yr = CatmullRom(profile, v);
            float a = u * 2 * kPi;
            // The petal effect is full at the hem (v = 0) and gone by v = 0.6, which leaves the
            // waist plain.
            float hem = 1 - Smoothstep(0.0f, 0.6f, v);
            float wave = petals > 0 ? 0.5f + 0.5f * std::cos(petals * a) : 0.0f;
            float r = yr.y * (1 + petalDepth * wave * hem);
            // Petal middles swing out while the gaps between them hang lower. With petalDepth 0.1,
            // at v = 0 a middle is 10% wider and a gap sits 0.04 lower. With no petals the wave is
            // 0, so the whole hem drops by that amount.
            float y = yr.x - petalDepth * 0.4f * (1 - wave) * hem;
            return glm::vec3(r * std::sin(a), y, 0.85f * r * std::cos(a));
        },
        layer, bones);
}

void AddHairCap(PartMesh& mesh, float fringe, float back, const LayerFn& layer) {
    using namespace Rig;
    glm::vec3 radii = kHeadRadii * glm::vec3(1.08f, 1.1f, 1.09f);
    glm::vec3 centre = kHeadCentre + glm::vec3(0, 0.012f, -0.008f);
    AddEllipsoid(mesh, centre, radii, glm::mat3(1.0f), 64, 48, layer, Masks::kHead,
                 [=](glm::vec3 d) {
                     // Weight of the face side: 1 straight ahead, 0 at the sides and behind. It
                     // also fades out the eleven-fold scallop before the ears.
                     float front = std::max(d.z, 0.0f);
                     float a = std::atan2(d.x, d.z);
                     float scallop = 0.05f * std::cos(a * 11.0f) * front;
                     float line = glm::mix(-0.25f - back, 0.42f - fringe, front) + scallop;
                     // Behind the head the hairline runs down to -0.55 - back. Both formulas give
                     // -0.25 - back at d.z = 0, where the scallop is 0 too, so the line has no
                     // step at the sides.
                     if (d.z < 0) line = glm::mix(-0.25f - back, -0.55f - back, -d.z);
                     // Below the hairline the cap shrinks to 0.88 of its size. With its radii 1.08
                     // to 1.1 times the head's, that comes to about 0.95 to 0.97 of the head, so
                     // the cap sinks under the skin and the face shows.
                     return glm::mix(0.88f, 1.0f, Smoothstep(line - 0.05f, line + 0.02f, d.y));
                 });
}

}  // namespace CharacterGen
