/*
 * Builds the shared character skeleton by appending bones from the Rig landmarks. The append order
 * must reproduce the Bone enum, because parents are given as enum values or as indices counted
 * from the list.
 */
#include "Skeleton.h"

namespace CharacterGen {

Skeleton Skeleton::Make(bool withWings) {
    using namespace Rig;
    Skeleton s;
    auto add = [&](const char* name, int parent, glm::vec3 head, glm::vec3 tail) {
        s.bones.push_back({name, parent, head, tail});
    };
    add("Hips", -1, kHips, kSpine);
    add("Spine", Hips, kSpine, kChest);
    add("Chest", Spine, kChest, kNeck);
    add("Neck", Chest, kNeck, kHead);
    add("Head", Neck, kHead, kHeadCentre + glm::vec3(0, 0.2f, 0));
    for (int side = 0; side < 2; ++side) {
        auto m = [&](glm::vec3 p) { return side == 0 ? p : Mirror(p); };
        const char* sfx = side == 0 ? ".L" : ".R";
        // The index the side's first bone is about to get: 5 for the left arm and 9 for the right.
        // The rest of the limb chains to it.
        int base = static_cast<int>(s.bones.size());
        add((std::string("Shoulder") + sfx).c_str(), Chest, m(kShoulder), m(kUpperArm));
        add((std::string("UpperArm") + sfx).c_str(), base, m(kUpperArm), m(kElbow));
        add((std::string("LowerArm") + sfx).c_str(), base + 1, m(kElbow), m(kWrist));
        add((std::string("Hand") + sfx).c_str(), base + 2, m(kWrist), m(kHandEnd));
    }
    for (int side = 0; side < 2; ++side) {
        auto m = [&](glm::vec3 p) { return side == 0 ? p : Mirror(p); };
        const char* sfx = side == 0 ? ".L" : ".R";
        int base = static_cast<int>(s.bones.size());
        add((std::string("UpperLeg") + sfx).c_str(), Hips, m(kHip), m(kKnee));
        add((std::string("LowerLeg") + sfx).c_str(), base, m(kKnee), m(kAnkle));
        add((std::string("Foot") + sfx).c_str(), base + 1, m(kAnkle), m(kToe));
    }
    // Wings come last, so leaving them out shifts no other index; the count is then 19 instead of
    // BoneCount.
    if (withWings) {
        add("Wing.L", Chest, kWing, kWingTip);
        add("Wing.R", Chest, Mirror(kWing), Mirror(kWingTip));
    }
    return s;
}

// Offset from the parent's head along the model axes; the root returns its own position. For
// LowerArm.L that is elbow minus upper arm, (0.055, -0.155, -0.01).
glm::vec3 Skeleton::LocalOffset(int bone) const {
    const BoneInfo& b = bones[bone];
    return b.parent < 0 ? b.head : b.head - bones[b.parent].head;
}

}  // namespace CharacterGen
