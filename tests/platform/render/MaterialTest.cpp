/*
 * Checks how materials store properties and keywords, and how long those values live. Shader turns
 * a property name into an integer id, and the material accepts either one for the same value. A
 * renderer draws with its shared material until its own copy is requested, after which changes to
 * the copy stay with it. Global shader values sit outside materials and last as long as the
 * Harness they were set under.
 */
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;

namespace {

TEST(Material, PropertyIdsAreStableAndDistinct) {
    const int color = Shader::PropertyToID("_Color");
    EXPECT_EQ(Shader::PropertyToID("_Color"), color);
    EXPECT_NE(Shader::PropertyToID("_Color1"), color);
    EXPECT_EQ(Shader::IDToName(color), "_Color");
    // An id that was never handed out gives an empty name, not a failure.
    EXPECT_EQ(Shader::IDToName(-1), "");
}

TEST(Material, ValuesAreReadBackByIdOrName) {
    Material m("Part");
    const int outline = Shader::PropertyToID("_Outline");
    const int origin = Shader::PropertyToID("_RippleOrigin");
    const int layer = Shader::PropertyToID("_LayerColor");
    const int mask = Shader::PropertyToID("_MaskTex");
    for (int id : {outline, origin, layer, mask})
        EXPECT_FALSE(m.HasProperty(id)) << Shader::IDToName(id);

    // Values are written by id and read by name, or the other way round, to show that both reach
    // the same entry.
    m.SetFloat(outline, 0.25f);
    m.SetVector("_RippleOrigin", Vector4(1, 2, 3, 0.5f));
    m.SetColor(layer, Color(0.1f, 0.2f, 0.3f, 0.4f));
    m.SetTexture("_MaskTex", 7u);
    for (int id : {outline, origin, layer, mask})
        EXPECT_TRUE(m.HasProperty(id)) << Shader::IDToName(id);
    EXPECT_FLOAT_EQ(m.GetFloat("_Outline"), 0.25f);
    EXPECT_EQ(m.GetVector(origin), Vector4(1, 2, 3, 0.5f));
    EXPECT_EQ(m.GetColor("_LayerColor"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(m.GetTexture(mask), 7u);
    // A texture that was never set reads as 0.
    EXPECT_EQ(m.GetTexture("_Other"), 0u);
}

TEST(Material, KeywordsAreASortedSet) {
    Material m;
    m.EnableKeyword("_OUTLINE_USE");
    m.EnableKeyword("_LAYERSELECT_LAYER2");
    // Enabled twice but listed once, and sorted after the layer keyword although it was enabled
    // before it.
    m.EnableKeyword("_OUTLINE_USE");
    EXPECT_TRUE(m.IsKeywordEnabled("_OUTLINE_USE"));
    EXPECT_EQ(m.shaderKeywords(),
              (std::vector<std::string>{"_LAYERSELECT_LAYER2", "_OUTLINE_USE"}));
    m.DisableKeyword("_OUTLINE_USE");
    // Disabling a keyword that is not in the set changes nothing.
    m.DisableKeyword("_NEVER_SET");
    EXPECT_FALSE(m.IsKeywordEnabled("_OUTLINE_USE"));
    EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"_LAYERSELECT_LAYER2"}));
}

TEST(Material, RendererInstanceIsACopyThatLeavesTheSharedOneAlone) {
    Harness h;
    h.NewScene();
    Material shared("Part");
    shared.SetName("Skirt");
    shared.SetColor("_Color1", Color::red());
    shared.EnableKeyword("_OUTLINE_USE");
    auto* r = h.Create("Skirt")->AddComponent<MeshRenderer>();
    r->sharedMaterial = &shared;
    EXPECT_EQ(r->drawnMaterial(), &shared);

    // The first call to material() makes the copy and switches drawing to it; later calls return
    // the same one. sharedMaterial keeps pointing at the original.
    Material* own = r->material();
    ASSERT_NE(own, &shared);
    EXPECT_EQ(r->material(), own) << "made once";
    EXPECT_EQ(r->drawnMaterial(), own);
    EXPECT_EQ(r->sharedMaterial.get(), &shared);
    EXPECT_EQ(own->name(), "Skirt (Instance)");
    EXPECT_EQ(own->shader, "Part");
    EXPECT_EQ(own->GetColor("_Color1"), Color::red());
    EXPECT_TRUE(own->IsKeywordEnabled("_OUTLINE_USE"));

    // Changed after the copy was made: the original must keep its red and its keyword, so neither
    // properties nor keywords may be shared between the two.
    own->SetColor("_Color1", Color::blue());
    own->DisableKeyword("_OUTLINE_USE");
    EXPECT_EQ(shared.GetColor("_Color1"), Color::red());
    EXPECT_TRUE(shared.IsKeywordEnabled("_OUTLINE_USE"));
}

TEST(Material, LoadsFromItsJsonFile) {
    Harness h;
    // The expected shader, colour and rim property come from this asset, so editing the asset can
    // break the test.
    const Material* m = Resources::Load<Material>("Materials/Placeholder");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shader, "Lit");
    EXPECT_EQ(m->color(), Color(1.0f, 0.62f, 0.74f, 1.0f));
    EXPECT_TRUE(m->HasProperty("_RimColor"));
}

TEST(Material, GlobalValuesBelongToTheRun) {
    {
        // The inner block destroys this Harness before the next one is made, which is what ends
        // the run.
        Harness h;
        Shader::SetGlobalColor("_RimColor", Color(1, 0, 0, 1));
        Shader::SetGlobalFloat(Shader::PropertyToID("_outlineNoisePower"), 0.5f);
        EXPECT_EQ(Shader::GetGlobalVector(Shader::PropertyToID("_RimColor")), Vector4(1, 0, 0, 1));
        // A global float is read back through the vector getter, in x.
        EXPECT_FLOAT_EQ(Shader::GetGlobalVector(Shader::PropertyToID("_outlineNoisePower")).x,
                        0.5f);
    }
    // A new run starts without the earlier colour and reads the default vector.
    Harness fresh;
    EXPECT_EQ(Shader::GetGlobalVector(Shader::PropertyToID("_RimColor")), Vector4());
}

}  // namespace
