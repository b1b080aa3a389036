#include <gtest/gtest.h>

#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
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

// A backdrop surrounds the character: wherever the viewer's camera can go (all the way round,
// from just below the pivot to straight above, the pivot anywhere up the character's height, at
// the widest zoom), nothing of the empty clear colour shows through.
TEST(Backgrounds, SurroundTheCharacterFromEveryCamera) {
    HarnessOptions o;
    o.graphics = true;
    o.width = 96;
    o.height = 60;
    for (const char* name : {"UnderSea", "Courtyard"}) {
        SCOPED_TRACE(name);
        Harness h(o);
        h.NewScene();
        GameObject* pivot = h.Create("Camera Pivot");
        GameObject* eye = h.Create("Main Camera");
        eye->transform()->SetParent(pivot->transform(), false);
        eye->transform()->SetLocalPosition({0, 0, -3.4f});
        auto* camera = eye->AddComponent<Camera>();
        camera->fieldOfView = 60;  // the widest the viewer zooms out
        camera->farClipPlane = 60;
        camera->backgroundColor = Color(1, 0, 1, 1);
        h.Create("Sun")->AddComponent<Light>();
        Prefab* prefab = Resources::Load<Prefab>(std::string("Prefabs/Backgrounds/") + name);
        ASSERT_NE(prefab, nullptr);
        std::string error;
        ASSERT_NE(SceneLoader::Instantiate(*prefab, nullptr, &error), nullptr) << error;
        for (float height : {0.0f, 0.6f, 2.0f})
            for (float pitch : {-10.0f, 8.0f, 45.0f, 90.0f})
                for (float yaw = 0; yaw < 360; yaw += 45) {
                    pivot->transform()->SetPosition({0, height, 0});
                    pivot->transform()->SetLocalEulerAngles({pitch, yaw, 0});
                    h.Step();
                    const Image frame = h.Capture();
                    int empty = 0;
                    for (int y = 0; y < frame.height; ++y)
                        for (int x = 0; x < frame.width; ++x) {
                            const auto* p = frame.pixel(x, y);
                            empty += p[0] == 255 && p[1] == 0 && p[2] == 255;
                        }
                    EXPECT_EQ(empty, 0)
                        << "pivot at " << height << ", pitch " << pitch << ", yaw " << yaw;
                }
    }
}

}  // namespace
