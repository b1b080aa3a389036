/*
 * Renders small frames with flat or lit cubes and reads single pixels to learn what the cameras
 * and lights did. The fixture sets up an orthographic camera and a square image, so world
 * positions map to pixels by simple arithmetic. A change to a camera or light shows in the image
 * only after the next Step, which is why each test steps before it captures.
 */
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

// The view is 2 units high, so one unit covers 24 pixels and x = 0 falls on pixel 24.
constexpr int kCameraShot = 48;

class CameraTest : public ::testing::Test {
protected:
    CameraTest() : h(Options()) { h.NewScene(); }

    // Static because it runs while the harness member is still being built.
    static HarnessOptions Options() {
        HarnessOptions o;
        o.graphics = true;
        o.width = o.height = kCameraShot;
        return o;
    }

    Camera* AddCamera(const char* name = "Main Camera", float depth = 0) {
        GameObject* go = h.Create(name);
        go->transform()->SetPosition({0, 0, -5});
        auto* camera = go->AddComponent<Camera>();
        // Without perspective, a cube's size in the image does not depend on its distance, which
        // the pixel positions in the tests rely on.
        camera->orthographic = true;
        camera->orthographicSize = 1;
        camera->depth = depth;
        camera->backgroundColor = Color::black();
        return camera;
    }

    // A unit cube at x on `layer`, drawn in flat white.
    GameObject* AddCube(float x, int layer, Material* material) {
        GameObject* go = h.Create("Cube");
        go->SetLayer(layer);
        go->transform()->SetPosition({x, 0, 0});
        go->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = cube.get();
        r->sharedMaterial = material;
        return go;
    }

    // Captures again on every call, but does not step.
    int Red(int x, int y = kCameraShot / 2) { return h.Capture().pixel(x, y)[0]; }

    // Declared first so that it is built before the mesh and materials and destroyed after them.
    Harness h;
    std::unique_ptr<Mesh> cube = Mesh::Create(Mesh::Primitive::Cube);
    Material unlit{"Unlit"};
    Material lit{"Lit"};
};

TEST_F(CameraTest, CullingMaskLeavesOutOtherLayers) {
    Camera* camera = AddCamera();
    AddCube(-0.5f, 0, &unlit);
    AddCube(0.5f, 8, &unlit);
    const struct {
        int mask;
        bool left, right;
    } cases[] = {{~0, true, true}, {1 << 0, true, false}, {1 << 8, false, true}, {0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        camera->cullingMask = c.mask;
        h.Step();
        // Cubes at x = -0.5 and 0.5 are centred on pixels 12 and 36 and reach 9.6 pixels to each
        // side, so they do not overlap.
        EXPECT_EQ(Red(kCameraShot / 4) == 255, c.left);
        EXPECT_EQ(Red(3 * kCameraShot / 4) == 255, c.right);
    }
}

TEST_F(CameraTest, CamerasDrawByDepthAndMainIsFound) {
    Camera* back = AddCamera("Main Camera", 0);
    Camera* front = AddCamera("Overlay", 5);
    // Clearing only depth keeps the first camera's colours, so its cube stays visible around the
    // overlay's.
    front->clearFlags = CameraClearFlags::Depth;
    front->cullingMask = 1 << 8;
    back->cullingMask = 1 << 0;
    AddCube(0, 0, &unlit);
    Material blue("Unlit");
    blue.SetColor("_Color", Color::blue());
    // Half the size of the white cube: it reaches 4.8 pixels from the centre, the white one 9.6.
    // Pixel 7 to the left therefore shows white only.
    AddCube(0, 8, &blue)->transform()->SetLocalScale({0.4f, 0.4f, 0.4f});
    h.Step();
    // Kept in a variable because the pixel pointer below points into the image.
    const Engine::Image centreFrame = h.Capture();
    const uint8_t* centre = centreFrame.pixel(kCameraShot / 2, kCameraShot / 2);
    EXPECT_EQ(centre[0], 0) << "the overlay camera drew last";
    EXPECT_EQ(centre[2], 255);
    EXPECT_EQ(Red(kCameraShot / 2 - 7), 255) << "the main camera's cube around it";

    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{back, front}));
    EXPECT_EQ(Camera::main(), back);
    // The list drops a disabled camera at once, without a step.
    back->SetEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{front}));
}

TEST_F(CameraTest, PointLightsAddTheirColourNearby) {
    AddCamera();
    AddCube(0, 0, &lit);
    h.Step();
    const Engine::Image beforeFrame = h.Capture();
    const uint8_t* before = beforeFrame.pixel(kCameraShot / 2, kCameraShot / 2);
    const int red = before[0], blue = before[2];

    GameObject* bulb = h.Create("Bulb");
    // The cube's front face is at z = -0.4, so the bulb is 1.1 in front of it: well inside the
    // range of 4 and outside the later 0.5.
    bulb->transform()->SetPosition({0, 0, -1.5f});
    auto* light = bulb->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = Color::red();
    light->intensity = 2;
    light->range = 4;
    h.Step();
    const Engine::Image afterFrame = h.Capture();
    const uint8_t* after = afterFrame.pixel(kCameraShot / 2, kCameraShot / 2);
    EXPECT_GT(after[0], red + 30);
    // A purely red light must leave the blue channel as it was.
    EXPECT_NEAR(after[2], blue, 1);

    light->range = 0.5f;  // out of reach
    h.Step();
    EXPECT_NEAR(h.Capture().pixel(kCameraShot / 2, kCameraShot / 2)[0], red, 1);
}

}  // namespace
