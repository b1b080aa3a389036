/*
 * Fills, moves and turns into quads a set of particles held in world space. Play reseeds and
 * refills through Emit, Update ages the particles through Simulate, and BuildQuads writes the
 * living ones into a mesh for the caller to draw. A particle keeps no tie to its emitter after
 * birth, so moving the object does not drag it along.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace Engine {

void ParticleSystem::Play() {
    random_.seed(randomSeed);
    // Emit counts the living against maxParticles, so the old ones must go first for a full burst.
    particles_.clear();
    Emit(maxParticles);
    // Emit returns early without setting this when maxParticles is 0; the next Simulate then
    // clears it.
    playing_ = true;
}

void ParticleSystem::Stop() {
    particles_.clear();
    playing_ = false;
}

int ParticleSystem::Emit(int count) {
    // With a limit of 50, 45 alive and 10 asked for, this is clamp(5, 0, 10), so 5. The inner max
    // turns a negative request into 0 and keeps the bounds in the order std::clamp requires.
    count = std::clamp(maxParticles - particleCount(), 0, std::max(count, 0));
    if (count == 0) return 0;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);

    // The surface in world space, with each triangle's share of the area.
    Mesh surface;
    std::vector<float> cumulative;
    if (shape && shape->BakeMesh(&surface)) {
        const Matrix4x4 toWorld = shape->transform()->localToWorldMatrix();
        for (Vector3& v : surface.vertices)
            v = toWorld.MultiplyPoint3x4(v);
        float total = 0;
        for (size_t t = 0; t + 2 < surface.triangles.size(); t += 3) {
            const Vector3 a = surface.vertices[surface.triangles[t]];
            const Vector3 b = surface.vertices[surface.triangles[t + 1]];
            const Vector3 c = surface.vertices[surface.triangles[t + 2]];
            total += Vector3::Cross(b - a, c - a).magnitude() * 0.5f;
            // Each triangle gets an entry, even one without area, so that entry t always belongs
            // to the corners starting at 3 * t.
            cumulative.push_back(total);
        }
    }

    for (int i = 0; i < count; ++i) {
        Particle p;
        Vector3 normal(unit(random_) - 0.5f, unit(random_) - 0.5f, unit(random_) - 0.5f);
        if (!cumulative.empty() && cumulative.back() > 0) {
            const float pick = unit(random_) * cumulative.back();
            // Areas 1 and 3 give the sums 1 and 4; a pick of 2.5 lands on the second triangle,
            // which so gets three quarters of the picks.
            const size_t t = size_t(std::lower_bound(cumulative.begin(), cumulative.end(), pick) -
                                    cumulative.begin());
            const Vector3 a = surface.vertices[surface.triangles[3 * t]];
            const Vector3 b = surface.vertices[surface.triangles[3 * t + 1]];
            const Vector3 c = surface.vertices[surface.triangles[3 * t + 2]];
            // Uniform over the triangle.
            const float r1 = std::sqrt(unit(random_)), r2 = unit(random_);
            // Without the square root, points would crowd around a. Draws of 0.25 and 0.5 make r1
            // 0.5 and the weights 0.5, 0.25 and 0.25, which sum to 1.
            p.position = a * (1 - r1) + b * (r1 * (1 - r2)) + c * (r1 * r2);
            const Vector3 face = Vector3::Cross(b - a, c - a);
            // A triangle without area has no direction to normalize, so the random one stands
            // alone. Otherwise the random part tilts the normal by at most 0.3 on each axis.
            if (face.magnitude() > 0) normal = face.normalized() + normal * 0.6f;
        } else {
            p.position = transform()->position();
        }
        p.velocity = normal.normalized() * startSpeed * (0.5f + unit(random_));
        p.color = startColor;
        p.size = startSize * (0.6f + 0.8f * unit(random_));
        p.lifetime = startLifetime * (0.7f + 0.6f * unit(random_));
        particles_.push_back(p);
    }
    playing_ = true;
    return count;
}

void ParticleSystem::Simulate(float dt) {
    if (!particles_.empty()) Runtime::RequestRedrawOfCurrent();  // they move, fade or go
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
        // The floor of 0 keeps a step longer than two thirds of a second from turning the velocity
        // round.
        p.velocity = p.velocity * std::max(0.0f, 1 - 1.5f * dt);
        const float left = std::clamp(1 - p.age / p.lifetime, 0.0f, 1.0f);
        p.color = startColor;
        // Eases the fade at both ends: with a quarter of the life left, 0.0625 * 2.5 leaves about
        // 16% of the alpha. Starting from startColor each time keeps the fade from compounding.
        p.color.a = startColor.a * left * left * (3 - 2 * left);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::BuildQuads(const Vector3& right, const Vector3& up, Mesh* into) const {
    into->vertices.clear();
    into->uv.clear();
    into->colors.clear();
    into->normals.clear();
    into->layerIds.clear();
    into->triangles.clear();
    for (const Particle& p : particles_) {
        // Taken before the corners go in: the second quad has base 4 and the triangles 4, 5, 6 and
        // 4, 6, 7.
        const auto base = uint32_t(into->vertices.size());
        const Vector3 r = right * p.size, u = up * p.size;
        into->vertices.insert(into->vertices.end(), {p.position - r - u, p.position + r - u,
                                                     p.position + r + u, p.position - r + u});
        into->uv.insert(into->uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        into->colors.insert(into->colors.end(), 4, p.color);
        into->triangles.insert(into->triangles.end(),
                               {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    into->RecalculateBounds();
    into->MarkChanged();
}

}  // namespace Engine
