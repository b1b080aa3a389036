#pragma once
// The dinosaur's skeleton: a round body on two strong legs, small arms, a big head on a short
// neck and a four-bone tail that sweeps out behind to its right. Facing +Z, its left is +X,
// about 1.6 units tall with its crest; bone 0 is the root.
#include "Skeleton.h"

namespace CharacterGen {

namespace Dino {
enum Bone : int {
    Hips,
    Belly,
    Chest,
    Neck,
    Head,
    ArmL,
    HandL,
    ArmR,
    HandR,
    ThighL,
    ShinL,
    FootL,
    ThighR,
    ShinR,
    FootR,
    Tail1,
    Tail2,
    Tail3,
    Tail4,
    BoneCount
};

// Rest landmarks shared by the skeleton and the body builders (left side where sided).
inline constexpr glm::vec3 kHips{0.0f, 0.50f, -0.02f};
inline constexpr glm::vec3 kBelly{0.0f, 0.68f, 0.0f};
inline constexpr glm::vec3 kChest{0.0f, 0.86f, 0.02f};
inline constexpr glm::vec3 kNeck{0.0f, 1.0f, 0.04f};
inline constexpr glm::vec3 kHead{0.0f, 1.10f, 0.05f};
inline constexpr glm::vec3 kHeadCentre{0.0f, 1.28f, 0.05f};
inline constexpr glm::vec3 kHeadRadii{0.25f, 0.22f, 0.23f};
inline constexpr glm::vec3 kSnoutCentre{0.0f, 1.17f, 0.19f};
inline constexpr glm::vec3 kSnoutRadii{0.18f, 0.11f, 0.15f};
inline constexpr glm::vec3 kShoulder{0.20f, 0.83f, 0.10f};
inline constexpr glm::vec3 kElbow{0.28f, 0.73f, 0.17f};
inline constexpr glm::vec3 kWrist{0.30f, 0.67f, 0.24f};
inline constexpr glm::vec3 kHip{0.15f, 0.45f, 0.0f};
inline constexpr glm::vec3 kKnee{0.17f, 0.24f, 0.04f};
inline constexpr glm::vec3 kAnkle{0.17f, 0.08f, 0.0f};
inline constexpr glm::vec3 kToe{0.17f, 0.03f, 0.18f};
// The tail's centre line from inside the body to its tip.
inline constexpr glm::vec3 kTail[5] = {{0.0f, 0.50f, -0.16f},
                                       {-0.06f, 0.36f, -0.38f},
                                       {-0.20f, 0.27f, -0.52f},
                                       {-0.36f, 0.25f, -0.55f},
                                       {-0.50f, 0.31f, -0.48f}};
}  // namespace Dino

Skeleton MakeDinosaurSkeleton();

}  // namespace CharacterGen
