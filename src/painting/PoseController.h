#pragma once
// The animator controller of a character: looping idle states "Pose1".."Pose5" chosen by the int
// parameter "PaintPose_ID" (default 1), and "Win", entered from any pose on the trigger
// "isPaintComplete", which returns to the chosen pose once played. The pose switches are
// transitions from each pose rather than from "Any", so that they cannot cut the win short.
#include <memory>
#include <vector>

#include "platform/anim/AnimatorController.h"

// Clips named "Pose1".."Pose5" and "Win" fill those states (absent ones stay empty); clips
// with other names become states of their own.
std::unique_ptr<Engine::AnimatorController> BuildPoseController(
    std::vector<std::unique_ptr<Engine::AnimationClip>> clips);
