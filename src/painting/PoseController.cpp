/*
 * Builds the whole state graph in code: the fixed states first, then the clips matched to them by
 * name, then the transitions. The states must exist before the clips are placed, or each clip
 * would be added as a state of its own.
 */
#include "painting/PoseController.h"

using namespace Engine;

namespace {
constexpr int kPoses = 5;
constexpr float kFade = 0.25f;
const char* const kPoseParameter = "PaintPose_ID";
const char* const kWinTrigger = "isPaintComplete";

std::string PoseName(int k) {
    return "Pose" + std::to_string(k);
}

// The condition holds for one pose number only, so an ID outside 1 to 5 starts no switch.
AnimatorTransition PoseTransition(const std::string& from, int pose) {
    AnimatorTransition t;
    t.from = from;
    t.to = PoseName(pose);
    t.duration = kFade;
    t.conditions.push_back({kPoseParameter, AnimatorConditionMode::Equals, float(pose)});
    return t;
}
}  // namespace

std::unique_ptr<AnimatorController> BuildPoseController(
    std::vector<std::unique_ptr<AnimationClip>> clips) {
    auto controller = std::make_unique<AnimatorController>();
    controller->SetName("PoseController");
    controller->parameters.push_back({kPoseParameter, AnimatorParameterType::Int, 1});
    controller->parameters.push_back({kWinTrigger, AnimatorParameterType::Trigger, 0});
    for (int k = 1; k <= kPoses; ++k)
        controller->states.push_back({PoseName(k), {}, 1, true});
    controller->states.push_back({"Win", {}, 1, false});
    for (auto& clip : clips) {
        // The name is copied before the move below empties the pointer.
        const std::string name = clip->name();
        AnimationClip* kept = controller->AddClip(std::move(clip));
        const int index = controller->FindState(name);
        // A second clip of the same name replaces the first in its state. Added states get no
        // transitions here.
        if (index >= 0)
            controller->states[size_t(index)].clip = kept;
        else
            controller->states.push_back({name, kept, 1, kept->loop});
    }
    controller->defaultState = PoseName(1);

    // Each pose gets four switches and one way into Win, 25 transitions in all.
    for (int from = 1; from <= kPoses; ++from) {
        for (int to = 1; to <= kPoses; ++to)
            if (to != from) controller->transitions.push_back(PoseTransition(PoseName(from), to));
        AnimatorTransition win;
        win.from = PoseName(from);
        win.to = "Win";
        win.duration = kFade;
        win.conditions.push_back({kWinTrigger, AnimatorConditionMode::If, 0});
        controller->transitions.push_back(win);
    }
    for (int to = 1; to <= kPoses; ++to) {
        AnimatorTransition back = PoseTransition("Win", to);
        // The exit time of 1 holds the return until the clip has played through, even though the
        // pose condition is already true. With ID 3, only the transition to Pose3 can then fire.
        back.hasExitTime = true;
        back.exitTime = 1;
        controller->transitions.push_back(back);
    }
    return controller;
}
