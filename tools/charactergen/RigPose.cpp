/*
 * Mirrors, smooths and samples poses for skeletons with any number of bones, turning a function of
 * time into a keyframed Clip.
 */
#include "RigPose.h"

#include <algorithm>

namespace CharacterGen {

void RigPose::Both(int left, int right, glm::vec3 e) {
    euler[static_cast<size_t>(left)] += e;
    // A mirror image across x keeps the turn about x and reverses the other two.
    euler[static_cast<size_t>(right)] += glm::vec3(e.x, -e.y, -e.z);
}

float SmoothStep(float a, float b, float t) {
    float x = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

Clip SampleClip(const std::string& name, float seconds, int steps,
                const std::function<RigPose(float t)>& pose) {
    Clip clip{name, {}, {}};
    // Both ends get a key, so `steps` must be at least 1.
    for (int k = 0; k <= steps; ++k) {
        const float t = seconds * float(k) / float(steps);
        const RigPose p = pose(t);
        PoseSample s;
        // Each call of `pose` must return the same number of bones, since keys are compared bone
        // by bone below.
        for (const glm::vec3& e : p.euler)
            s.rotations.push_back(glm::quat(glm::radians(e)));
        s.hipsOffset = p.root;
        // Interpolation between keys then takes the short way round.
        if (!clip.keys.empty())
            for (size_t b = 0; b < s.rotations.size(); ++b)
                if (glm::dot(s.rotations[b], clip.keys.back().rotations[b]) < 0)
                    s.rotations[b] = -s.rotations[b];
        clip.times.push_back(t);
        clip.keys.push_back(s);
    }
    return clip;
}

}  // namespace CharacterGen
