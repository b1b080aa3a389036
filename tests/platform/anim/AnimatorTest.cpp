/*
 * Steps animators on a two-object character and checks the current state, the body's position and
 * the log. A test sets parameters, a step lets the transitions react and samples the state's clip,
 * and the outcome is read back from GetCurrentStateInfo and the body. Controllers are built in
 * code or loaded from JSON. Names a controller lacks give a warning when used at run time, but
 * make a controller file fail to load.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TempFolder.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

// A clip that holds the body at x = `x`, as a pose does.
std::unique_ptr<AnimationClip> HoldX(float x, float length = 1) {
    // The constant curve gives each clip its own x, so the body's position tells which state is
    // playing.
    auto clip = std::make_unique<AnimationClip>();
    clip->SetCurve("Body", "localPosition.x", AnimationCurve::Constant(0, length, x));
    clip->loop = true;
    return clip;
}

AnimatorCondition Equals(const char* parameter, float value) {
    return {parameter, AnimatorConditionMode::Equals, value};
}

// Five poses chosen by "PaintPose_ID", as a character importer builds them in code.
std::unique_ptr<AnimatorController> PoseController() {
    auto c = std::make_unique<AnimatorController>();
    // The default of 1 agrees with Pose1, the first state, so an untouched character stays there.
    c->parameters = {{"PaintPose_ID", AnimatorParameterType::Int, 1}};
    for (int i = 1; i <= 5; ++i) {
        AnimatorState state;
        state.name = "Pose" + std::to_string(i);
        // The controller takes over the clip and the state only refers to it, so the controller
        // has to outlive its use.
        state.clip = c->AddClip(HoldX(static_cast<float>(i)));
        c->states.push_back(state);
    }
    for (int from = 1; from <= 5; ++from)
        for (int to = 1; to <= 5; ++to)
            if (from != to) {
                // Twenty transitions, one for each ordered pair of different poses, let any pose
                // reach any other in one step. None leads back to itself, so a pose whose number
                // is already set simply goes on playing.
                AnimatorTransition t;
                t.from = "Pose" + std::to_string(from);
                t.to = "Pose" + std::to_string(to);
                t.conditions = {Equals("PaintPose_ID", static_cast<float>(to))};
                c->transitions.push_back(t);
            }
    return c;
}

struct Character {
    GameObject* root;
    Transform* body;
    Animator* animator;
    // The controller may be null, which gives an animator with nothing to play.
    Character(Harness& h, AnimatorController* controller) {
        root = h.Create("Fairy");
        GameObject* b = h.Create("Body");
        b->transform()->SetParent(root->transform(), false);
        body = b->transform();
        animator = root->AddComponent<Animator>();
        animator->runtimeAnimatorController = controller;
    }
};

TEST(Animator, PoseParameterSelectsOneOfFiveStates) {
    Harness h;
    h.NewScene();
    auto controller = PoseController();
    Character fairy(h, controller.get());
    // No default state is named, so the first step enters the first one in the list.
    h.Step();
    EXPECT_TRUE(fairy.animator->GetCurrentStateInfo(0).IsName("Pose1")) << "the default state";
    EXPECT_FLOAT_EQ(fairy.body->localPosition().x, 1);
    // The order jumps both up and down and reaches pose 4 from two different states. With no fade
    // duration, one step completes each change.
    for (int pose : {3, 5, 2, 4, 1, 4}) {
        fairy.animator->SetInteger("PaintPose_ID", pose);
        h.Step();
        const AnimatorStateInfo info = fairy.animator->GetCurrentStateInfo(0);
        EXPECT_TRUE(info.IsName("Pose" + std::to_string(pose))) << info.name;
        // The name is accepted with its layer in front as well.
        EXPECT_TRUE(info.IsName("Base Layer.Pose" + std::to_string(pose)));
        EXPECT_EQ(fairy.animator->GetInteger("PaintPose_ID"), pose);
        EXPECT_FLOAT_EQ(fairy.body->localPosition().x, static_cast<float>(pose));
    }
    EXPECT_EQ(h.log().Count(LogLevel::Warning), 0);
}

TEST(Animator, NormalizedTimeGrowsWithSteppedTimeAndLoopingPosesWrap) {
    Harness h;
    h.NewScene();
    AnimatorController controller;
    auto clip = std::make_unique<AnimationClip>();
    clip->SetCurve("Body", "localPosition.z", AnimationCurve::Linear(0, 0, 2, 2));
    clip->loop = true;
    controller.states = {{"Idle", controller.AddClip(std::move(clip))}};
    Character fairy(h, &controller);

    h.Steps(3, 0.25);
    AnimatorStateInfo info = fairy.animator->GetCurrentStateInfo(0);
    // Three steps make 0.75 s of a 2 s clip, so 0.75 / 2 = 0.375.
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.375f);
    EXPECT_FLOAT_EQ(info.length, 2);
    EXPECT_TRUE(info.loop);
    EXPECT_FLOAT_EQ(fairy.body->localPosition().z, 0.75f);

    h.Steps(7, 0.25);  // 2.5 s: a loop and a quarter
    // The count of loops is kept in the whole part, 2.5 / 2 = 1.25, while the pose uses only the
    // fraction: 0.25 * 2 = 0.5.
    EXPECT_FLOAT_EQ(fairy.animator->GetCurrentStateInfo(0).normalizedTime, 1.25f);
    EXPECT_FLOAT_EQ(fairy.body->localPosition().z, 0.5f) << "the pose wraps into the next loop";

    fairy.animator->SetEnabled(false);
    h.Steps(2, 0.25);
    EXPECT_FLOAT_EQ(fairy.animator->GetCurrentStateInfo(0).normalizedTime, 1.25f)
        << "a disabled animator stands still";
    fairy.animator->SetEnabled(true);
    // Read without a step in between, so enabling itself puts the time back to 0.
    EXPECT_FLOAT_EQ(fairy.animator->GetCurrentStateInfo(0).normalizedTime, 0)
        << "re-enabling starts afresh";
    EXPECT_TRUE(h.log().Texts(LogLevel::Warning).empty());
}

// The win animation runs once per trigger, then exits back to the pose.
constexpr const char* kWinController = R"({"type": "AnimatorController",
  "parameters": [{"name": "PaintPose_ID", "type": "Int", "defaultValue": 2},
                 {"name": "isPaintComplete", "type": "Trigger"}],
  "states": [{"name": "Pose", "clip": "asset:Anim/Pose"},
             {"name": "Win", "clip": "asset:Anim/Jump", "speed": 2}],
  "transitions": [
    {"from": "Any", "to": "Win", "conditions": [{"parameter": "isPaintComplete", "mode": "If"}]},
    {"from": "Win", "to": "Pose", "hasExitTime": true, "exitTime": 1}],
  "defaultState": "Pose"})";

TEST(Animator, TriggerIsConsumedOnceByTheWinTransition) {
    Engine::Testing::TempFolder files;
    files.Write("Anim/Win.json", kWinController);
    files.Write("Anim/Pose.anim.json",
                R"({"loop": true, "curves": [{"path": "Body", "property": "localPosition.y",
                    "curve": [[0, 0], [1, 0]]}]})");
    // Both tangents equal the slope between the keys, which makes the jump a straight rise of 2
    // per second of clip time.
    files.Write("Anim/Jump.anim.json",
                R"({"curves": [{"path": "Body", "property": "localPosition.y",
                    "curve": [[0, 0, 0, 2], [1, 2, 2, 0]]}]})");
    HarnessOptions options;
    options.extraAssetRoots = {files.path()};
    Harness h(options);
    h.NewScene();
    auto* controller = Resources::Load<AnimatorController>("Anim/Win");
    // On failure the last log line tells why the file was refused.
    ASSERT_NE(controller, nullptr) << h.log().lines().back().text;
    Character fairy(h, controller);
    // Read before any step: the defaults are in place as soon as the controller is assigned.
    EXPECT_EQ(fairy.animator->GetInteger("PaintPose_ID"), 2) << "parameters start at defaults";

    fairy.animator->SetTrigger("isPaintComplete");
    // This step takes the transition and leaves Win at its start; only the next one moves it on.
    h.Step(0.125);
    EXPECT_TRUE(fairy.animator->GetCurrentStateInfo(0).IsName("Win"));
    h.Step(0.125);  // the state's speed 2 makes that half a second into the jump
    EXPECT_FLOAT_EQ(fairy.animator->GetCurrentStateInfo(0).normalizedTime, 0.25f);
    // At 0.25 of the one-second clip the straight rise gives 2 * 0.25 = 0.5.
    EXPECT_FLOAT_EQ(fairy.body->localPosition().y, 0.5f);
    // Each step adds 0.25, so four more carry Win past its exit time of 1 and back to Pose.
    h.Steps(4, 0.125);
    EXPECT_TRUE(fairy.animator->GetCurrentStateInfo(0).IsName("Pose")) << "exits at its end";
    // The transition starts from any state, so a trigger that was still set would bring Win back
    // during these steps.
    h.Steps(8, 0.125);
    EXPECT_TRUE(fairy.animator->GetCurrentStateInfo(0).IsName("Pose")) << "the trigger was used up";

    fairy.animator->SetTrigger("isPaintComplete");
    // Reset before a step could see it, so no transition is taken.
    fairy.animator->ResetTrigger("isPaintComplete");
    h.Step(0.125);
    EXPECT_TRUE(fairy.animator->GetCurrentStateInfo(0).IsName("Pose")) << "a reset trigger";
}

TEST(Animator, CrossfadeBlendsTheTwoStates) {
    Harness h;
    h.NewScene();
    AnimatorController controller;
    controller.parameters = {{"go", AnimatorParameterType::Bool, 0}};
    controller.states = {{"A", controller.AddClip(HoldX(0))}, {"B", controller.AddClip(HoldX(2))}};
    AnimatorTransition fade;
    fade.to = "B";
    fade.conditions = {{"go", AnimatorConditionMode::If, 0}};
    // A duration above 0 makes both states play together for that many seconds.
    fade.duration = 1;
    controller.transitions = {fade};
    Character fairy(h, &controller);
    fairy.animator->SetBool("go", true);
    h.Step(0.25);  // starts the fade
    // Half of the one-second fade has passed, so x lies midway between 0 and 2.
    h.Steps(2, 0.25);
    EXPECT_TRUE(fairy.animator->IsInTransition(0));
    // The state being left stays the current one until the fade ends.
    EXPECT_TRUE(fairy.animator->GetCurrentStateInfo(0).IsName("A"));
    EXPECT_NEAR(fairy.body->localPosition().x, 1, 1e-4f);
    // These bring the fade to its full second, after which B alone sets the pose.
    h.Steps(2, 0.25);
    EXPECT_FALSE(fairy.animator->IsInTransition(0));
    EXPECT_TRUE(fairy.animator->GetCurrentStateInfo(0).IsName("B"));
    EXPECT_FLOAT_EQ(fairy.body->localPosition().x, 2);
}

TEST(Animator, WhatTheControllerLacksWarnsOncePerName) {
    Harness h;
    h.NewScene();
    auto controller = PoseController();
    // The name is part of the warnings compared below.
    controller->SetName("FairyController");
    Character fairy(h, controller.get());
    // Three rounds use the same two missing names, and each name warns once.
    for (int i = 0; i < 3; ++i) {
        fairy.animator->SetInteger("PoseId", i);
        fairy.animator->SetTrigger("isPaintComplete");
    }
    fairy.animator->SetTrigger("PaintPose_ID");  // exists, but not as a trigger
    fairy.animator->Play("Dance");
    fairy.animator->Play("Dance");
    h.Step();
    // The whole list is compared, so both the order and the absence of further warnings are
    // checked.
    EXPECT_EQ(h.log().Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "Animator on \"Fairy\": controller \"FairyController\" has no Int parameter "
                  "\"PoseId\"; ignored",
                  "Animator on \"Fairy\": controller \"FairyController\" has no Trigger parameter "
                  "\"isPaintComplete\"; ignored",
                  "Animator on \"Fairy\": controller \"FairyController\" has no Trigger parameter "
                  "\"PaintPose_ID\"; ignored",
                  "Animator on \"Fairy\": no state \"Dance\" to play"}));
    EXPECT_TRUE(fairy.animator->GetCurrentStateInfo(0).IsName("Pose1")) << "nothing changed";

    Character bare(h, nullptr);
    bare.animator->SetInteger("PaintPose_ID", 1);
    bare.animator->SetInteger("PaintPose_ID", 2);
    h.Step();
    // The four warnings above plus one for having no controller, although the parameter was set
    // twice.
    EXPECT_EQ(h.log().Count(LogLevel::Warning), 5);
    EXPECT_TRUE(bare.animator->GetCurrentStateInfo(0).name.empty());
}

TEST(AnimatorController, FilesNamingMissingThingsAreRefused) {
    // Each case pairs a controller file with a piece of the error it must cause.
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"type": "AnimatorController", "states": [{"name": "A"}],
             "transitions": [{"to": "B", "conditions": []}]})",
         "transition 0: no state \"B\""},
        {R"({"type": "AnimatorController", "states": [{"name": "A"}],
             "transitions": [{"to": "A", "conditions": [{"parameter": "p", "mode": "If"}]}]})",
         "transition 0: no parameter \"p\""},
        {R"({"type": "AnimatorController", "parameters": [{"name": "p", "type": "Integer"}]})",
         "expected one of Float, Int, Bool, Trigger, found \"Integer\""},
        {R"({"type": "AnimatorController", "defaultState": "Idle"})",
         "field \"defaultState\": no state \"Idle\""},
        {R"({"type": "AnimatorController", "states": [{"name": "A", "clip": "asset:Anim/None"}]})",
         "missing asset \"Anim/None\""},
    };
    Engine::Testing::TempFolder files;
    for (size_t i = 0; i < std::size(cases); ++i)
        files.Write("Bad/C" + std::to_string(i) + ".json", cases[i].json);
    HarnessOptions options;
    options.extraAssetRoots = {files.path()};
    Harness h(options);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string file = files.path() + "/Bad/C" + std::to_string(i) + ".json";
        EXPECT_EQ(Resources::Load<AnimatorController>("Bad/C" + std::to_string(i)), nullptr);
        // The log grows over the loop, so the latest error is the one for this file. The check for
        // an empty list comes first because back() needs an element.
        const auto errors = h.log().Texts(LogLevel::Error);
        ASSERT_FALSE(errors.empty());
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with this controller's file, even when the missing thing is another asset.
        EXPECT_EQ(errors.back().rfind(file + ": ", 0), 0u) << errors.back();
        EXPECT_NE(errors.back().find(cases[i].error), std::string::npos) << errors.back();
    }
}

}  // namespace
