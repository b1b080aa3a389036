// The painting module's import policy is the one the importer uses once the module is registered.
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/GltfImporter.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/testing/Harness.h"

using namespace Engine;

namespace {

TEST(CharacterImport, LayeredPartsDrawWithPartAndOnlyTheWinPlaysOnce) {
    const GltfImportPolicy& policy = GltfImportPolicy::Current();
    ASSERT_TRUE(policy.defaultShader && policy.prepareMaterial && policy.loops &&
                policy.buildController);
    GltfModel::PartInfo layered, plain;
    layered.layerCount = 3;
    EXPECT_EQ(policy.defaultShader(layered), "Part");
    EXPECT_EQ(policy.defaultShader(plain), "") << "the importer's own default, Lit";

    const Color base(0.4f, 0.5f, 0.6f, 1);
    Material lit("Lit");
    policy.prepareMaterial(lit, base, layered);
    EXPECT_FALSE(lit.HasProperty("_LayerColor"));
    for (const char* layer : {"_Color1", "_Color2", "_Color3", "_Color4"})
        EXPECT_FALSE(lit.HasProperty(layer)) << layer;

    EXPECT_FALSE(policy.loops("Win"));
    for (const char* clip : {"Pose1", "Pose5", "Wave"})
        EXPECT_TRUE(policy.loops(clip)) << clip;
}

// A part's material holds the colours of its own layers only, each starting at the base colour,
// and "_LayerColor" names its last layer.
TEST(CharacterImport, APartMaterialHoldsOnlyItsOwnLayers) {
    const GltfImportPolicy& policy = GltfImportPolicy::Current();
    const char* names[] = {"_Color", "_Color1", "_Color2", "_Color3", "_Color4"};
    const Color base(0.4f, 0.5f, 0.6f, 1);
    for (int layers : {1, 3, 5}) {
        SCOPED_TRACE(std::to_string(layers) + " layers");
        GltfModel::PartInfo info;
        info.layerCount = layers;
        Material part("Part");
        part.SetColor("_Color", base);
        policy.prepareMaterial(part, base, info);
        EXPECT_EQ(part.GetFloat("_LayerColor"), float(layers - 1));
        for (int layer = 0; layer < 5; ++layer) {
            EXPECT_EQ(part.HasProperty(names[layer]), layer < layers) << names[layer];
            if (layer < layers) {
                EXPECT_EQ(part.GetColor(names[layer]), base) << names[layer];
            }
        }
    }
}

// A part whose extras name a layer mask takes its layers from that texture; one without, from
// its vertices.
TEST(CharacterImport, APartWithALayerMaskDrawsItsLayersFromIt) {
    Engine::Testing::Harness h;
    const GltfImportPolicy& policy = GltfImportPolicy::Current();
    Texture2D mask(4, 4);
    for (bool masked : {false, true}) {
        SCOPED_TRACE(masked ? "with a mask" : "without");
        GltfModel::PartInfo info;
        info.layerCount = 3;
        info.layerMask = masked ? &mask : nullptr;
        Material part("Part");
        policy.prepareMaterial(part, Color::white(), info);
        EXPECT_EQ(part.IsKeywordEnabled("_LAYER_MASK"), masked);
        EXPECT_EQ(part.textures().count(Shader::PropertyToID("_LayerMask")), masked ? 1u : 0u);
        EXPECT_EQ(part.GetFloat("_LayerColor"), 2) << "the layers are the same either way";
    }
}

}  // namespace
