#include <gtest/gtest.h>

#include "platform/core/SceneLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;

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

}  // namespace
