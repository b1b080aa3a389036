#pragma once
// Poses of a skeleton of any shape: Euler degrees per bone and the root's offset from rest,
// sampled into keyframed clips. The characters on skeletons of their own write their poses
// with these; bone 0 is always the root.
#include <functional>
#include <string>
#include <vector>

#include "Character.h"

namespace CharacterGen {

struct RigPose {
    std::vector<glm::vec3> euler;  // degrees, per bone, in the parent's axes
    glm::vec3 root{0.0f};

    explicit RigPose(int bones) : euler(static_cast<size_t>(bones), glm::vec3(0.0f)) {}
    // Adds `e` to a bone on the character's left (+X) and its mirror image to the right one.
    void Both(int left, int right, glm::vec3 e);
};

// 0 before a, 1 after b, smooth between.
float SmoothStep(float a, float b, float t);

// `steps` + 1 keys over `seconds`, neighbouring rotations on one hemisphere.
Clip SampleClip(const std::string& name, float seconds, int steps,
                const std::function<RigPose(float t)>& pose);

}  // namespace CharacterGen
