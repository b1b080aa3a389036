/*
 * Writes a clip, a controller, a timeline and a scene as JSON into a temporary folder, loads the
 * scene through the harness and steps it by fixed amounts. The assets form a chain by path: the
 * scene names the controller and the timeline, and the controller names the clip, so a failure in
 * any link shows up in the checks at the end.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/core/GameObject.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TempFolder.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

// Both components come from scene files with their assets named by path.
TEST(AnimationComponents, LoadFromASceneAndRun) {
    Engine::Testing::TempFolder files;
    files.Write("Anim/Idle.anim.json", R"({"length": 2, "curves": [
        {"path": "Body", "property": "localPosition.x", "curve": [[0, 0], [2, 0]]}]})");
    files.Write("Anim/Fairy.json", R"({"type": "AnimatorController",
        "parameters": [{"name": "PaintPose_ID", "type": "Int"}],
        "states": [{"name": "Idle", "clip": "asset:Anim/Idle"}]})");
    files.Write("Timelines/Show.json", R"({"type": "TimelineAsset",
        "activation": [{"path": "Fairy/Body", "intervals": [[1, 2]]}, {"path": "Gone", "intervals": []}]})");
    files.Write("Scenes/Stage.json", R"({"objects": [
        {"name": "Fairy", "components": [{"type": "Animator",
             "runtimeAnimatorController": "asset:Anim/Fairy"}],
         "children": [{"name": "Body"}]},
        {"name": "CutScene", "components": [{"type": "PlayableDirector",
             "playableAsset": "asset:Timelines/Show", "playOnAwake": true}]}]})");
    HarnessOptions options;
    // The folder has to be an asset root before the harness is built from these options, or the
    // "asset:" paths could not be found.
    options.extraAssetRoots = {files.path()};
    Harness h(options);
    ASSERT_NE(h.LoadScene("Scenes/Stage"), nullptr) << h.lastError;
    h.Step(0.25);
    auto* animator = GameObject::Find("Fairy")->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
    // One step of 0.25 s in a clip of length 2 gives 0.25 / 2 = 0.125.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.125f);
    auto* director = GameObject::Find("CutScene")->GetComponent<PlayableDirector>();
    EXPECT_EQ(director->state(), PlayState::Playing) << "played on start";
    // The timeline activates Body during [1, 2], so at 0.25 s it is still switched off.
    EXPECT_FALSE(GameObject::Find("Fairy")->transform()->Find("Body")->gameObject()->activeSelf());
    // Three more steps bring the stepped time to 1 s, where Body's interval begins.
    h.Steps(3, 0.25);
    EXPECT_TRUE(GameObject::Find("Fairy/Body"));
    // The whole list is compared: the missing object is warned about once, not once a step.
    EXPECT_EQ(h.log().Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "PlayableDirector on \"CutScene\": no object \"Gone\" for a track"}));
}
