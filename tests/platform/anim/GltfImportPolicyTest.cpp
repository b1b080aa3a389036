// The importer leaves what a file does not say to the policy it is given, and without one keeps
// to its own neutral choices.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/anim/GltfImporter.h"
#include "platform/testing/Harness.h"

using namespace Engine;

namespace {

// A binary glTF of one layered material without a shader and two clips without channels.
std::string LayeredMaterialAndTwoClips() {
    // Neither animation says whether it loops, which leaves that to be decided at import along
    // with the shader.
    std::string json = R"({"asset": {"version": "2.0"},
        "materials": [{"name": "Layered", "extras": {"layerCount": 2},
                       "pbrMetallicRoughness": {"baseColorFactor": [0.5, 0.25, 1.0, 1.0]}}],
        "animations": [{"name": "Idle", "channels": [], "samplers": []},
                       {"name": "Jump", "channels": [], "samplers": []}]})";
    // A chunk's length in a GLB must be a multiple of four, and JSON is padded with spaces: 301
    // bytes would become (301 + 3) / 4 * 4 = 304. This has to happen before the lengths below are
    // taken.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    auto word = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    // Twelve bytes of file header and eight of chunk header stand before the text, so 304 bytes of
    // JSON give a total length of 324.
    return "glTF" + word(2) + word(uint32_t(12 + 8 + json.size())) + word(uint32_t(json.size())) +
           "JSON" + json;
}

// Reads from memory, so no file named Layered.glb has to exist.
std::unique_ptr<GltfModel> Read(const GltfImportPolicy& policy, std::string* error) {
    const std::string glb = LayeredMaterialAndTwoClips();
    return GltfModel::ReadBytes(reinterpret_cast<const unsigned char*>(glb.data()), glb.size(),
                                "Layered.glb", error, &policy);
}

TEST(GltfImportPolicy, WithoutOneTheImporterKeepsItsOwnChoices) {
    Testing::Harness h;
    std::string error;
    const auto model = Read(GltfImportPolicy{}, &error);
    ASSERT_NE(model, nullptr) << error;
    ASSERT_EQ(model->materials.size(), 1u);
    EXPECT_EQ(model->materials[0]->shader, "Lit");
    EXPECT_EQ(model->materials[0]->GetColor("_Color"), Color(0.5f, 0.25f, 1, 1));
    const AnimatorController& controller = *model->controller;
    ASSERT_EQ(controller.states.size(), 2u);
    EXPECT_EQ(controller.states[0].name, "Idle");
    EXPECT_EQ(controller.states[1].name, "Jump");
    EXPECT_EQ(controller.defaultStateIndex(), 0);
    for (const AnimatorState& state : controller.states) {
        ASSERT_NE(state.clip, nullptr) << state.name;
        EXPECT_TRUE(state.clip->loop) << state.name;
    }
}

TEST(GltfImportPolicy, AGivenPolicyDecidesShaderStartingValuesLoopsAndController) {
    Testing::Harness h;
    GltfImportPolicy policy;
    // Starts at a value no layer count has, so a callback that never ran shows up as -1.
    int layersSeen = -1;
    policy.defaultShader = [&](const GltfModel::PartInfo& part) {
        layersSeen = part.layerCount;
        return std::string("Layers");
    };
    policy.prepareMaterial = [](Material& material, const Color& base,
                                const GltfModel::PartInfo& part) {
        material.SetColor("_Second", base * 0.5f);
        material.SetFloat("_Layers", float(part.layerCount));
    };
    policy.loops = [](const std::string& clip) { return clip != "Jump"; };
    std::vector<std::pair<std::string, bool>> clipsSeen;
    policy.buildController = [&](std::vector<std::unique_ptr<AnimationClip>> clips) {
        auto controller = std::make_unique<AnimatorController>();
        for (auto& clip : clips) {
            // The callback owns the clips it is handed. Name and loop flag are noted before the
            // move, since the pointer is empty afterwards.
            clipsSeen.emplace_back(clip->name(), clip->loop);
            controller->AddClip(std::move(clip));
        }
        // One state without a clip, where the importer's own choice would be Idle and Jump;
        // finding just this one shows that nothing is added after the callback.
        controller->states.push_back({"Only", nullptr, 1, true});
        return controller;
    };
    std::string error;
    const auto model = Read(policy, &error);
    ASSERT_NE(model, nullptr) << error;
    EXPECT_EQ(layersSeen, 2);
    EXPECT_EQ(model->materials[0]->shader, "Layers");
    EXPECT_EQ(model->materials[0]->GetColor("_Second"), Color(0.5f, 0.25f, 1, 1) * 0.5f);
    EXPECT_EQ(model->materials[0]->GetFloat("_Layers"), 2) << "the part's info comes along";
    // Jump is already marked as not looping when the callback sees it, so the loops rule is
    // applied before the controller is built.
    EXPECT_EQ(clipsSeen,
              (std::vector<std::pair<std::string, bool>>{{"Idle", true}, {"Jump", false}}));
    ASSERT_EQ(model->controller->states.size(), 1u);
    EXPECT_EQ(model->controller->states[0].name, "Only");
}

}  // namespace
