#pragma once
// The small skeleton every character is skinned to. Bones are listed parents first; a bone's
// index is also its joint index in the skin.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace CharacterGen {

enum Bone : int {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    ShoulderL,
    UpperArmL,
    LowerArmL,
    HandL,
    ShoulderR,
    UpperArmR,
    LowerArmR,
    HandR,
    UpperLegL,
    LowerLegL,
    FootL,
    UpperLegR,
    LowerLegR,
    FootR,
    WingL,
    WingR,
    BoneCount
};

struct BoneInfo {
    std::string name;
    int parent = -1;
    glm::vec3 head{0.0f};  // rest position in model space
    glm::vec3 tail{0.0f};  // end of the segment that weights are measured against
};

// Rest pose of a chibi child about 1.6 units tall, facing +Z; the character's left is +X.
struct Skeleton {
    std::vector<BoneInfo> bones;

    static Skeleton Make(bool withWings);
    int Count() const { return static_cast<int>(bones.size()); }
    glm::vec3 LocalOffset(int bone) const;
};

// Named landmarks of the rest pose that the body builders and the skeleton share.
namespace Rig {
inline constexpr glm::vec3 kHips{0.0f, 0.62f, 0.0f};
inline constexpr glm::vec3 kSpine{0.0f, 0.74f, 0.0f};
inline constexpr glm::vec3 kChest{0.0f, 0.86f, 0.0f};
inline constexpr glm::vec3 kNeck{0.0f, 1.02f, 0.0f};
inline constexpr glm::vec3 kHead{0.0f, 1.10f, 0.0f};
inline constexpr glm::vec3 kHeadCentre{0.0f, 1.31f, 0.01f};
inline constexpr glm::vec3 kHeadRadii{0.235f, 0.22f, 0.215f};
inline constexpr glm::vec3 kShoulder{0.05f, 0.99f, 0.0f};
inline constexpr glm::vec3 kUpperArm{0.135f, 0.985f, 0.0f};
inline constexpr glm::vec3 kElbow{0.19f, 0.83f, -0.01f};
inline constexpr glm::vec3 kWrist{0.235f, 0.69f, 0.0f};
inline constexpr glm::vec3 kHandEnd{0.255f, 0.60f, 0.01f};
inline constexpr glm::vec3 kHip{0.085f, 0.60f, 0.0f};
inline constexpr glm::vec3 kKnee{0.09f, 0.33f, 0.01f};
inline constexpr glm::vec3 kAnkle{0.095f, 0.085f, 0.0f};
inline constexpr glm::vec3 kToe{0.095f, 0.03f, 0.14f};
inline constexpr glm::vec3 kWing{0.04f, 0.92f, -0.12f};
inline constexpr glm::vec3 kWingTip{0.40f, 1.20f, -0.20f};

inline glm::vec3 Mirror(glm::vec3 p) {
    return {-p.x, p.y, p.z};
}
}  // namespace Rig

}  // namespace CharacterGen
