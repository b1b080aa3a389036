/*
 * Finds a tap point by trial instead of computing one from the mesh. The part's index in the
 * viewer's list leads to its collider and renderer, the renderer's bounds give a screen rectangle,
 * and a grid of rays over that rectangle collects the points that really hit the part. ResetMesh
 * has to run before the rays, or they would test colliders left from an earlier pose. Each failure
 * fills in the reason and returns false before the output point is written.
 */
#include "painting/PartTargets.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "painting/VV.h"
#include "platform/input/ReplayTargets.h"
#include "platform/physics/Physics.h"

namespace Project {

namespace {

constexpr const char* kPrefix = "part:";
constexpr int kGrid = 32;              // points per side of the projected bounds
constexpr float kMaxDistance = 100.f;  // as far as a tap's hit test reaches

// The screen rectangle (pixels from the bottom left) of the bounds' corners in front of the
// camera, clipped to the screen; false when none is in front or it lies off screen.
bool ProjectedRect(const Engine::Camera& camera, const Engine::Bounds& bounds, Engine::Vector2* low,
                   Engine::Vector2* high) {
    bool any = false;
    // The limits start inside out, so the first usable corner replaces both.
    Engine::Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (int corner = 0; corner < 8; ++corner) {
        const Engine::Vector3 e = bounds.extents;
        // The three bits of the corner number choose the signs: corner 5 (binary 101) is +x, -y,
        // +z.
        const Engine::Vector3 p =
            bounds.center + Engine::Vector3(corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y,
                                            corner & 4 ? e.z : -e.z);
        const Engine::Vector3 s = camera.WorldToScreenPoint(p);
        // A corner behind the camera would project to a misleading place. Written as a negation,
        // the test also drops a NaN depth.
        if (!(s.z > 0) || !std::isfinite(s.x) || !std::isfinite(s.y)) continue;
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
        any = true;
    }
    if (!any) return false;
    // The half pixel inset keeps the rectangle on pixel centres: a width of 1080 allows x from 0.5
    // to 1079.5.
    const float w = float(camera.pixelWidth()), h = float(camera.pixelHeight());
    *low = {std::max(lo.x, 0.5f), std::max(lo.y, 0.5f)};
    *high = {std::min(hi.x, w - 0.5f), std::min(hi.y, h - 0.5f)};
    // Clipping turns an off-screen rectangle inside out: x from -100 to -20 becomes low 0.5, high
    // -20, and fails here.
    return low->x <= high->x && low->y <= high->y;
}

}  // namespace

bool FindPartPoint(VV& vv, const std::string& part, Engine::Vector2* point, std::string* why) {
    if (!vv.CurentCharacter) return *why = "no character is shown", false;
    int index = -1;
    // The first object with the name wins; its index is valid for the collider list too.
    for (size_t i = 0; i < vv.Objects.size() && index < 0; ++i)
        if (vv.Objects[i] && vv.Objects[i]->gameObject()->name() == part) index = int(i);
    const std::string character = vv.CurentCharacter->gameObject()->name();
    if (index < 0) return *why = character + " has no part '" + part + "'", false;
    if (size_t(index) >= vv.Colliders.size() || !vv.Colliders[size_t(index)])
        return *why = "the part '" + part + "' cannot be selected", false;
    Engine::Camera* camera = vv.camera.get();
    if (!camera) return *why = "the viewer has no camera", false;

    vv.ResetMesh();
    Engine::GameObject* target = vv.Objects[size_t(index)]->gameObject();
    Engine::Vector2 low, high;
    std::vector<Engine::Vector2> hits;
    // If the bounds are off screen, no ray is cast and the empty hit list below reports the part
    // as not visible.
    if (ProjectedRect(*camera, vv.Objects[size_t(index)]->bounds(), &low, &high))
        for (int row = 0; row < kGrid; ++row)
            for (int column = 0; column < kGrid; ++column) {
                // Samples lie at cell centres, never on the edges: for x from 100 to 420 the
                // columns run 105, 115, up to 415.
                const Engine::Vector2 p{low.x + (high.x - low.x) * (float(column) + 0.5f) / kGrid,
                                        low.y + (high.y - low.y) * (float(row) + 0.5f) / kGrid};
                Engine::RaycastHit hit;
                if (Engine::Physics::Raycast(camera->ScreenPointToRay({p.x, p.y, 0}), &hit,
                                             kMaxDistance, vv.CharacterLayer.value) &&
                    hit.collider && hit.collider->gameObject() == target)
                    hits.push_back(p);
            }
    if (hits.empty())
        return *why = "no point of the part '" + part + "' is visible from the camera", false;
    Engine::Vector2 middle{0, 0};
    for (const Engine::Vector2& p : hits)
        middle = {middle.x + p.x / float(hits.size()), middle.y + p.y / float(hits.size())};
    // The average of the hits may itself miss the part, as with a ring, so a real hit near it is
    // chosen. Squared distances give the same order without a root.
    auto distance = [&](const Engine::Vector2& p) {
        return (p.x - middle.x) * (p.x - middle.x) + (p.y - middle.y) * (p.y - middle.y);
    };
    *point = *std::min_element(hits.begin(), hits.end(), [&](const auto& a, const auto& b) {
        // On a tie the earliest hit stays, which is the lower row, then the column further left.
        return distance(a) < distance(b);
    });
    return true;
}

void AddPartTargets(Engine::Runtime& runtime) {
    Engine::ReplayTargets::Of(runtime).Set(
        kPrefix, [](const std::string& target, Engine::Vector2* point, std::string* why) {
            // The viewer is looked up on each call, so registration may come before one exists.
            VV* vv = VV::Current();
            if (!vv) return *why = "there is no painting viewer", false;
            return FindPartPoint(*vv, target.substr(std::string(kPrefix).size()), point, why);
        });
}

}  // namespace Project
