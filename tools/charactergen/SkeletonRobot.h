#pragma once
// The robot's skeleton: a box body on a pelvis, a box head on a short neck with a springy
// antenna, and limbs of two rigid segments each, jointed at balls. Facing +Z, its left is +X,
// 1.6 units tall to the antenna's tip; bone 0 is the root.
#include "Skeleton.h"

namespace CharacterGen {

namespace Robo {
enum Bone : int {
    Hips,
    Torso,
    Neck,
    Head,
    Antenna,
    UpperArmL,
    LowerArmL,
    HandL,
    UpperArmR,
    LowerArmR,
    HandR,
    UpperLegL,
    LowerLegL,
    FootL,
    UpperLegR,
    LowerLegR,
    FootR,
    BoneCount
};

// Rest landmarks (left side where sided); the joints' balls sit on them.
inline constexpr glm::vec3 kHips{0.0f, 0.52f, 0.0f};
inline constexpr glm::vec3 kTorso{0.0f, 0.62f, 0.0f};
inline constexpr glm::vec3 kNeck{0.0f, 0.98f, 0.0f};
inline constexpr glm::vec3 kHead{0.0f, 1.06f, 0.0f};
inline constexpr glm::vec3 kAntenna{0.0f, 1.40f, 0.0f};
inline constexpr glm::vec3 kAntennaTip{0.0f, 1.56f, 0.0f};
inline constexpr glm::vec3 kShoulder{0.29f, 0.90f, 0.0f};
inline constexpr glm::vec3 kElbow{0.31f, 0.71f, 0.0f};
inline constexpr glm::vec3 kWrist{0.32f, 0.54f, 0.02f};
inline constexpr glm::vec3 kHandEnd{0.32f, 0.44f, 0.03f};
inline constexpr glm::vec3 kHip{0.11f, 0.48f, 0.0f};
inline constexpr glm::vec3 kKnee{0.11f, 0.28f, 0.0f};
inline constexpr glm::vec3 kAnkle{0.11f, 0.10f, 0.0f};
inline constexpr glm::vec3 kToe{0.11f, 0.03f, 0.14f};
}  // namespace Robo

Skeleton MakeRobotSkeleton();

}  // namespace CharacterGen
