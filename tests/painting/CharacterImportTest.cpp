// The painting module's import policy is the one the importer uses once the module is registered.
#include <gtest/gtest.h>

#include "platform/anim/GltfImporter.h"
#include "platform/render/Material.h"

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
    Material part("Part"), lit("Lit");
    policy.prepareMaterial(part, base);
    policy.prepareMaterial(lit, base);
    for (const char* layer : {"_Color1", "_Color2", "_Color3", "_Color4"}) {
        EXPECT_EQ(part.GetColor(layer), base) << layer;
        EXPECT_FALSE(lit.HasProperty(layer)) << layer;
    }

    EXPECT_FALSE(policy.loops("Win"));
    for (const char* clip : {"Pose1", "Pose5", "Wave"})
        EXPECT_TRUE(policy.loops(clip)) << clip;
}

}  // namespace
