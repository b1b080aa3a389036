/*
 * Builds the robot's skeleton from the Robo landmarks, parents before children. The order must
 * match Robo::Bone, which the poses and part builders use as indices.
 */
#include "SkeletonRobot.h"

namespace CharacterGen {

Skeleton MakeRobotSkeleton() {
    namespace R = Robo;
    Skeleton s;
    auto add = [&](const std::string& name, int parent, glm::vec3 head, glm::vec3 tail) {
        s.bones.push_back({name, parent, head, tail});
    };
    add("Hips", -1, R::kHips, R::kTorso);
    add("Torso", R::Hips, R::kTorso, R::kNeck);
    add("Neck", R::Torso, R::kNeck, R::kHead);
    add("Head", R::Neck, R::kHead, R::kAntenna);
    add("Antenna", R::Head, R::kAntenna, R::kAntennaTip);
    for (int side = 0; side < 2; ++side) {
        auto m = [&](glm::vec3 p) { return side == 0 ? p : Rig::Mirror(p); };
        const std::string sfx = side == 0 ? ".L" : ".R";
        // Sides begin at 5 and 8 for the arms, 11 and 14 for the legs. MakeRobot depends on this
        // spacing of three when it turns a left bone into its right twin.
        const int base = static_cast<int>(s.bones.size());
        add("UpperArm" + sfx, R::Torso, m(R::kShoulder), m(R::kElbow));
        // A limb segment starts where its parent ends, so the joint is the shared landmark.
        add("LowerArm" + sfx, base, m(R::kElbow), m(R::kWrist));
        add("Hand" + sfx, base + 1, m(R::kWrist), m(R::kHandEnd));
    }
    for (int side = 0; side < 2; ++side) {
        auto m = [&](glm::vec3 p) { return side == 0 ? p : Rig::Mirror(p); };
        const std::string sfx = side == 0 ? ".L" : ".R";
        const int base = static_cast<int>(s.bones.size());
        add("UpperLeg" + sfx, R::Hips, m(R::kHip), m(R::kKnee));
        add("LowerLeg" + sfx, base, m(R::kKnee), m(R::kAnkle));
        add("Foot" + sfx, base + 1, m(R::kAnkle), m(R::kToe));
    }
    return s;
}

}  // namespace CharacterGen
