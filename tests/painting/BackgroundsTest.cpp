#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

// Each background is one object that the viewer switches on and off as a whole.
TEST(Backgrounds, EachLoadsWholeAsOneObjectOfDrawnMeshes) {
    Harness h;
    h.NewScene();
    const std::vector<std::string> paths =
        h.runtime().resources().List("Prefabs/Backgrounds", {".json"});
    ASSERT_GE(paths.size(), 3u);
    for (const std::string& path : paths) {
        Prefab* prefab = Resources::Load<Prefab>(path);
        ASSERT_NE(prefab, nullptr) << path;
        std::string error;
        GameObject* background = SceneLoader::Instantiate(*prefab, nullptr, &error);
        ASSERT_NE(background, nullptr) << error;
        const auto renderers = background->GetComponentsInChildren<MeshRenderer>();
        EXPECT_GT(renderers.size(), 10u) << path;
        for (const MeshRenderer* r : renderers)
            EXPECT_TRUE(r->mesh && r->sharedMaterial) << path << ": " << r->gameObject()->name();
        background->SetActive(false);
        EXPECT_FALSE(renderers.front()->gameObject()->activeInHierarchy()) << path;
    }
}

// No camera the viewer allows sees past a backdrop: orbiting all the way round, from below the
// horizon to straight down, with the look-at point from the feet to above a tall character's
// head (the raised camera mode) and the widest view, each background fills the whole picture
// on a wide and on a tall screen. The camera clears to a colour no background uses.
TEST(Backgrounds, EveryAllowedCameraSeesOnlyBackdrop) {
    const Color clear(1, 0, 1, 1);
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{96, 60}, Shape{54, 96}}) {
        Testing::HarnessOptions options;
        options.graphics = true;
        options.width = shape.width;
        options.height = shape.height;
        Harness h(options);
        if (!h.hasGraphics()) GTEST_SKIP() << "no headless GL";
        h.NewScene();
        GameObject* pivot = h.Create("Camera Pivot");
        GameObject* eye = h.Create("Main Camera");
        eye->transform()->SetParent(pivot->transform(), false);
        eye->transform()->SetLocalPosition({0, 0, -3.4f});
        auto* camera = eye->AddComponent<Camera>();
        camera->fieldOfView = 60;
        camera->nearClipPlane = 0.1f;
        camera->farClipPlane = 60;
        camera->backgroundColor = clear;

        for (const std::string& path :
             h.runtime().resources().List("Prefabs/Backgrounds", {".json"})) {
            std::string error;
            GameObject* background =
                SceneLoader::Instantiate(*Resources::Load<Prefab>(path), nullptr, &error);
            ASSERT_NE(background, nullptr) << error;
            for (float height : {0.1f, 0.6f, 2.6f})
                for (float pitch : {-10.0f, 0.0f, 35.0f, 90.0f})
                    for (float yaw = 0; yaw < 360; yaw += 45) {
                        pivot->transform()->SetPosition({0, height, 0});
                        pivot->transform()->SetLocalEulerAngles({pitch, yaw, 0});
                        h.Step();
                        const Image frame = h.Capture();
                        int seen = 0;
                        for (int y = 0; y < frame.height; ++y)
                            for (int x = 0; x < frame.width; ++x) {
                                const uint8_t* c = frame.pixel(x, y);
                                seen += c[0] > 230 && c[1] < 25 && c[2] > 230;
                            }
                        EXPECT_EQ(seen, 0)
                            << path << " " << shape.width << "x" << shape.height << " from height "
                            << height << ", pitch " << pitch << ", yaw " << yaw;
                    }
            Object::DestroyImmediate(background);
        }
    }
}

}  // namespace
