/*
 * Samples animation clips onto a small rig and checks what reaches its objects, then loads clips
 * from asset files. SetCurve ties a curve to a child path and a property name and refuses an
 * unknown property, while a path that matches no child is accepted and passed over when sampling.
 * SampleAnimation works out the bound curves at one time and writes the results, leaving other
 * properties alone. Setters added with RegisterProperty are not tied to one clip, so they outlive
 * the test that adds them.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TempFolder.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

// Rig / Body / Arm, with the arm pushed off to one side.
struct Rig {
    GameObject* root;
    GameObject* arm;
    explicit Rig(Harness& h) {
        root = h.Create("Rig");
        GameObject* body = h.Create("Body");
        body->transform()->SetParent(root->transform(), false);
        arm = h.Create("Arm");
        arm->transform()->SetParent(body->transform(), false);
        // The offset gives x a value other than 0, so a sample that reset unanimated parts of the
        // position would be noticed.
        arm->transform()->SetLocalPosition({3, 0, 0});
    }
};

TEST(AnimationClip, MovesRotatesAndHidesAChildByPath) {
    Harness h;
    h.NewScene();
    Rig rig(h);
    AnimationClip clip;
    ASSERT_TRUE(clip.SetCurve("Body/Arm", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 2)));
    ASSERT_TRUE(
        clip.SetCurve("Body/Arm", "localEulerAngles.y", AnimationCurve::Linear(0, 0, 1, 90)));
    // A number stands for the flag: at 0.25 the curve gives 0.75 and the arm is shown, at 0.75 it
    // gives 0.25 and the arm is hidden.
    ASSERT_TRUE(clip.SetCurve("Body/Arm", "activeSelf", AnimationCurve::Linear(0, 1, 1, 0)));
    ASSERT_TRUE(clip.SetCurve("", "localScale.x", AnimationCurve::Constant(0, 1, 2)));
    ASSERT_TRUE(clip.SetCurve("Nowhere", "localPosition.x", AnimationCurve::Constant(0, 1, 9)));
    EXPECT_FLOAT_EQ(clip.length, 1);

    clip.SampleAnimation(rig.root, 0.25f);
    Transform* arm = rig.arm->transform();
    EXPECT_EQ(arm->localPosition(), Vector3(3, 0.5f, 0)) << "x is not animated and stays";
    // A quarter of the way to 90 degrees is 22.5.
    EXPECT_TRUE(Approximately(arm->localRotation(), Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(rig.arm->activeSelf());
    EXPECT_EQ(rig.root->transform()->localScale(), Vector3(2, 1, 1)) << "\"\" is the root";

    clip.SampleAnimation(rig.root, 0.75f);
    EXPECT_EQ(arm->localPosition(), Vector3(3, 1.5f, 0));
    EXPECT_TRUE(Approximately(arm->localRotation(), Quaternion::Euler(0, 67.5f, 0)));
    EXPECT_FALSE(rig.arm->activeSelf());
}

TEST(AnimationClip, QuaternionCurvesAreNormalisedTogether) {
    Harness h;
    h.NewScene();
    Rig rig(h);
    const Quaternion q = Quaternion::Euler(30, 60, 0);
    AnimationClip clip;
    const float parts[] = {q.x, q.y, q.z, q.w};
    const char* names[] = {"localRotation.x", "localRotation.y", "localRotation.z",
                           "localRotation.w"};
    // Doubled parts form a quaternion of length 2, which gives q again only if the four are
    // gathered first and scaled together.
    for (int i = 0; i < 4; ++i)
        clip.SetCurve("Body/Arm", names[i], AnimationCurve::Constant(0, 1, 2 * parts[i]));
    clip.SampleAnimation(rig.root, 0.5f);
    EXPECT_TRUE(Approximately(rig.arm->transform()->localRotation(), q));
}

TEST(AnimationClip, RegisteredPropertiesAndUnknownOnes) {
    Harness h;
    h.NewScene();
    Rig rig(h);
    float written = 0;
    GameObject* target = nullptr;
    // The setter refers to locals of this test, so it must be replaced before they go out of
    // scope.
    AnimationClip::RegisterProperty("Probe.value", [&](GameObject& g, float v) {
        target = &g;
        written = v;
    });
    AnimationClip clip;
    EXPECT_TRUE(clip.SetCurve("Body", "Probe.value", AnimationCurve::Linear(0, 0, 2, 1)));
    clip.SampleAnimation(rig.root, 1);
    // The line climbs from 0 to 1 over 2 seconds, so time 1 gives 0.5.
    EXPECT_FLOAT_EQ(written, 0.5f);
    EXPECT_EQ(target, rig.root->transform()->Find("Body")->gameObject());

    // A vector has no w, a position needs a component, and names are matched with their case.
    for (const char* bad : {"localPosition.w", "localPosition", "Nothing.alpha", "activeself"}) {
        EXPECT_FALSE(clip.SetCurve("Body", bad, AnimationCurve())) << bad;
        EXPECT_TRUE(h.log().Contains("AnimationClip \"\": unknown property \"" + std::string(bad) +
                                     "\" on \"Body\""));
    }
    // Registering the name again replaces the setter that points at this test's locals.
    AnimationClip::RegisterProperty("Probe.value", [](GameObject&, float) {});
}

TEST(AnimationClip, LoadsFromAnAssetFile) {
    Engine::Testing::TempFolder files;
    // A curve may be an object with "keys" or a bare list of keys.
    files.Write("Anim/Wave.anim.json", R"({"loop": true, "curves": [
        {"path": "Body/Arm", "property": "localPosition.z", "curve": {"keys": [[0, 0], [4, 8]]}},
        {"path": "Body", "property": "RectTransform.anchoredPosition.x", "curve": [[0, 1]]}]})");
    files.Write("Anim/Broken.anim.json",
                R"({"curves": [{"path": "Body", "property": "localSize.x", "curve": []}]})");
    files.Write("Anim/Empty.json", R"({"length": 0})");
    // The folder is declared before the harness and so outlives it.
    HarnessOptions options;
    options.extraAssetRoots = {files.path()};
    Harness h(options);
    h.NewScene();
    Rig rig(h);

    AnimationClip* wave = Resources::Load<AnimationClip>("Anim/Wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_TRUE(wave->loop);
    EXPECT_FLOAT_EQ(wave->length, 4) << "lasts until the last key";
    wave->SampleAnimation(rig.root, 2);
    // Halfway between the keys (0, 0) and (4, 8) the easing curve passes through the middle value,
    // 4.
    EXPECT_FLOAT_EQ(rig.arm->transform()->localPosition().z, 4) << "two-number keys are flat";

    EXPECT_EQ(Resources::Load<AnimationClip>("Anim/Broken"), nullptr);
    // The message names the file with its full ending, although the asset was asked for without
    // it.
    EXPECT_TRUE(h.log().Contains(
        files.path() + "/Anim/Broken.anim.json: curve 0: unknown property \"localSize.x\""));
    EXPECT_EQ(Resources::Load<AnimationClip>("Anim/Empty"), nullptr);
    EXPECT_TRUE(
        h.log().Contains(files.path() + "/Anim/Empty.json: field \"length\": must be above 0"));
}

}  // namespace
