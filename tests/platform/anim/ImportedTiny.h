/*
 * The constructor does the whole import: it writes the GLB, hands its folder to a new harness as
 * an asset root and instantiates the node. A failure leaves root null and the reason in error, so
 * tests must check root before calling Find, Part or Baked, which all start from it.
 */
#pragma once
// The tiny test character imported through its gltf scene node into a fresh harness scene.
#include <memory>
#include <string>
#include <vector>

#include "TinyCharacter.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/testing/Harness.h"

struct Imported {
    // Declared before the harness and so destroyed after it.
    TinyCharacter assets;
    std::unique_ptr<Engine::Testing::Harness> h;
    Engine::GameObject* root = nullptr;
    std::string error;

    Imported() {
        assets.WriteGlb("Tiny");
        Engine::Testing::HarnessOptions o;
        o.extraAssetRoots = {assets.root()};
        h = std::make_unique<Engine::Testing::Harness>(o);
        h->NewScene();
        root = Engine::SceneLoader::InstantiateNode({{"gltf", "Characters/Tiny"}, {"name", "Tiny"}},
                                                    "test", nullptr, &error);
    }
    Engine::Transform* Find(const std::string& path) const { return root->transform()->Find(path); }
    Engine::SkinnedMeshRenderer* Part(const std::string& name) const {
        Engine::Transform* t = Find("Model/" + name);
        return t ? t->GetComponent<Engine::SkinnedMeshRenderer>() : nullptr;
    }
    struct Pose {
        std::vector<Engine::Vector3> vertices, normals;
        std::vector<float> layerIds;
    };
    // The renderer is not checked for null, so the name must be that of an existing part.
    Pose Baked(const std::string& name) const {
        Engine::Mesh m;
        Part(name)->BakeMesh(&m);
        return {m.vertices, m.normals, m.layerIds};
    }
};
