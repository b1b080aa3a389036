/*
 * Checks that a particle burst starts on a skinned mesh as it is currently posed, repeats for the
 * same seed, and fades until the system stops by itself. The fixture builds the scene and leaves
 * the system idle, so each test calls Play when it needs particles. Positions are read directly
 * from the system, while visibility is judged by counting bright pixels in a captured frame.
 */
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

// Sparkles from a one-bone square (x, y in [-1, 1] at z = 0) whose bone has been lifted by 2.
class ParticleTest : public ::testing::Test {
protected:
    ParticleTest() : h(Options()) {
        h.NewScene();
        GameObject* eye = h.Create("Main Camera");
        // Centred on the lifted square: a half height of 2 around y = 2 shows y from 0 to 4, and
        // the square covers 1 to 3. The frame is 48 pixels high, so one unit is 12 pixels.
        eye->transform()->SetPosition({0, 2, -6});
        auto* camera = eye->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 2;
        camera->backgroundColor = Color::black();
        // Clears the bit of layer 8, the layer of the emitting body, so that bright pixels come
        // from particles alone.
        camera->cullingMask = ~(1 << 8);

        mesh.vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        mesh.triangles = {0, 1, 2, 0, 2, 3};
        mesh.boneWeights.resize(4);
        for (BoneWeight& w : mesh.boneWeights)
            w.weight[0] = 1;
        // With an identity bind pose the bone's own transform moves the vertices, so lifting the
        // bone by 2 takes y from -1..1 to 1..3.
        mesh.bindposes = {Matrix4x4::identity()};
        GameObject* body = h.Create("Body");
        body->SetLayer(8);  // emits but is not seen
        bone = h.Create("Bone")->transform();
        auto* skin = body->AddComponent<SkinnedMeshRenderer>();
        skin->sharedMesh = &mesh;
        skin->bones = {bone};
        bone->SetPosition({0, 2, 0});

        system = h.Create("Sparkles")->AddComponent<ParticleSystem>();
        system->shape = skin;
        system->maxParticles = 40;
        system->startSpeed = 0;
        system->startColor = Color(1, 0.8f, 0.2f, 1);
    }

    // Static because the constructor calls it to initialise h, before the other members exist.
    static HarnessOptions Options() {
        HarnessOptions o;
        o.graphics = true;
        o.width = o.height = 48;
        return o;
    }

    // The background is black, so a red value above 40 marks a pixel touched by a particle.
    int BrightPixels() {
        const Image frame = h.Capture();
        int n = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                n += frame.pixel(x, y)[0] > 40;
        return n;
    }

    Harness h;
    Mesh mesh;
    Transform* bone = nullptr;
    ParticleSystem* system = nullptr;
};

TEST_F(ParticleTest, BurstCoversTheSurfaceInItsCurrentPose) {
    EXPECT_FALSE(system->isPlaying());
    system->Play();
    EXPECT_TRUE(system->isPlaying());
    ASSERT_EQ(system->particleCount(), 40);
    // Both start outside the possible range of 1 to 3, so the first particle replaces them.
    float lowest = 10, highest = -10;
    for (const Particle& p : system->particles()) {
        EXPECT_NEAR(p.position.z, 0, 1e-4f);
        EXPECT_LE(std::abs(p.position.x), 1.0001f);
        EXPECT_GE(p.position.y, 1 - 1e-4f);
        EXPECT_LE(p.position.y, 3 + 1e-4f);
        lowest = std::min(lowest, p.position.y);
        highest = std::max(highest, p.position.y);
        EXPECT_EQ(p.color, system->startColor);
    }
    EXPECT_LT(lowest, 1.5f) << "spread over the whole square";
    EXPECT_GT(highest, 2.5f);
    EXPECT_EQ(system->Emit(100), 0) << "the first burst filled maxParticles";
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameBurst) {
    system->Play();
    const std::vector<Particle> first = system->particles();
    // Playing again starts over from the seed instead of adding to the live particles, so the
    // counts match.
    system->Play();
    const std::vector<Particle> again = system->particles();
    // A new seed takes effect at the next Play.
    system->randomSeed = 99;
    system->Play();
    const std::vector<Particle> other = system->particles();
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].position, again[i].position);
    EXPECT_NE(first[0].position, other[0].position);
}

TEST_F(ParticleTest, SparklesShowThenFadeAndStop) {
    // A frame before Play must be dark, which also shows that the body itself is not drawn.
    h.Step();
    EXPECT_EQ(BrightPixels(), 0);
    system->Play();
    h.Step();
    const int shown = BrightPixels();
    EXPECT_GT(shown, 40);
    h.Steps(30);  // half a second: fading
    EXPECT_LT(BrightPixels(), shown);
    EXPECT_TRUE(system->isPlaying());
    // Two more seconds at 60 steps a second; by then the particles are gone and the system has
    // stopped without being told to.
    h.Steps(120);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_EQ(BrightPixels(), 0);
}

}  // namespace
