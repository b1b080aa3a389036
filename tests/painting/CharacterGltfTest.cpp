// Characters imported with the painting module's rules: layered parts draw with the part shader
// and every layer colour, and the animator poses on the painting's parameters.
#include <gtest/gtest.h>

#include <cmath>

#include "../platform/anim/ImportedTiny.h"
#include "platform/anim/Animator.h"
#include "platform/anim/GltfImporter.h"
#include "platform/core/Resources.h"
#include "platform/render/Material.h"

using namespace Engine;

namespace {

TEST(CharacterGltf, MaterialsComeFromTheExtras) {
    Imported t;
    ASSERT_NE(t.root, nullptr) << t.error;
    const Material* body = t.Part("Body")->sharedMaterial.get();
    const Material* hair = t.Part("Hair")->sharedMaterial.get();
    EXPECT_EQ(body->shader, "Part");
    // The body has layers 0, 1 and 2: its material holds those and names 2 as its last.
    for (const char* layer : {"_Color", "_Color1", "_Color2"})
        EXPECT_EQ(body->GetColor(layer), Color(0.8f, 0.8f, 0.8f, 1)) << layer;
    for (const char* layer : {"_Color3", "_Color4"})
        EXPECT_FALSE(body->HasProperty(layer)) << layer;
    EXPECT_EQ(body->GetFloat("_LayerColor"), 2);
    EXPECT_EQ(hair->shader, "Lit");
    EXPECT_EQ(hair->GetColor("_Color"), Color(0.9f, 0.5f, 0.2f, 1));
    EXPECT_FALSE(hair->HasProperty("_Color1"));

    const auto* model = Resources::Load<GltfModel>("Characters/Tiny");
    ASSERT_NE(model, nullptr);
    const GltfModel::PartInfo* bodyInfo = model->PartOf("Body");
    const GltfModel::PartInfo* hairInfo = model->PartOf("Hair");
    ASSERT_TRUE(bodyInfo && hairInfo);
    EXPECT_EQ(bodyInfo->layerCount, 3);
    EXPECT_EQ(bodyInfo->element, 0);
    EXPECT_FALSE(bodyInfo->unselect);
    EXPECT_TRUE(hairInfo->unselect);
    EXPECT_TRUE(hairInfo->ignoreAutoFocus);
}

TEST(CharacterGltf, AnimatorPosesOnPaintPoseAndPlaysTheWinOnce) {
    Imported t;
    ASSERT_NE(t.root, nullptr) << t.error;
    auto* animator = t.root->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    t.h->Step();
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Pose1"));
    EXPECT_EQ(animator->GetInteger("PaintPose_ID"), 1);

    animator->SetInteger("PaintPose_ID", 2);
    t.h->Steps(30);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Pose2"));
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).loop);
    // The file's quarter turn about +y, mirrored: a quarter turn about -y.
    const Quaternion q = t.Find("Model/Hips/Spine")->localRotation();
    const float s = 0.70710678f;
    EXPECT_NEAR(std::abs(q.y), s, 1e-3f);
    EXPECT_NEAR(q.y * q.w, -0.5f, 1e-3f);

    animator->SetTrigger("isPaintComplete");
    t.h->Steps(30);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Win"));
    EXPECT_GT(t.Find("Model/Hips")->localPosition().y, 1.1f);
    // Changing the pose does not cut the win short.
    animator->SetInteger("PaintPose_ID", 3);
    t.h->Step();
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Win"));
    t.h->Steps(90);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Pose3"));
}

}  // namespace
