#pragma once
// ParticleSystem: bursts of sparkles in world space. Play() emits maxParticles at once from the
// surface of `shape` (a skinned renderer, in its current pose: random points on its triangles,
// weighted by area, from a fixed seed so a burst repeats exactly), or from the object's position
// without one. Each particle drifts out along its surface normal, slows, and fades over its
// lifetime; the render pipeline draws them as soft round camera-facing discs, added as light.
#include <random>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace Engine {

class Mesh;
class SkinnedMeshRenderer;

struct Particle {
    Vector3 position, velocity;
    Color color;
    float size = 0, age = 0, lifetime = 1;
};

class ParticleSystem : public Behaviour {
public:
    Color startColor = Color::white();
    int maxParticles = 50;  // the size of the first burst and the most alive at once
    float startLifetime = 1.2f;
    float startSpeed = 0.4f;
    float startSize = 0.08f;
    unsigned randomSeed = 1;
    Ref<SkinnedMeshRenderer> shape;

    template <class V>
    void Reflect(V& v) {
        v.Field("startColor", startColor);
        v.Field("maxParticles", maxParticles);
        v.Field("startLifetime", startLifetime);
        v.Field("startSpeed", startSpeed);
        v.Field("startSize", startSize);
        v.Field("randomSeed", randomSeed);
        v.Field("shape", shape);
    }

    // Restarts from the seed and emits the first burst.
    void Play();
    // Removes every particle.
    void Stop();
    // Emits up to `count` more (never past maxParticles alive); returns how many.
    int Emit(int count);
    // From Play() or an emit until the last particle has faded.
    bool isPlaying() const { return playing_; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the particles by `dt` seconds; Update does this each frame.
    void Simulate(float dt);
    void Update() override;

    // One quad a particle facing the viewer (spanned by `right` and `up`), into `into`.
    void BuildQuads(const Vector3& right, const Vector3& up, Mesh* into) const;

private:
    std::vector<Particle> particles_;
    std::mt19937 random_{1};
    bool playing_ = false;
};

}  // namespace Engine
