/*
 * Builds the dinosaur's skeleton from the Dino landmarks: the trunk, then arms, legs and tail.
 * Bones must be appended in the order of Dino::Bone, since that enum supplies parent indices here.
 */
#include "SkeletonDinosaur.h"

namespace CharacterGen {

Skeleton MakeDinosaurSkeleton() {
    Skeleton s;
    auto add = [&](const std::string& name, int parent, glm::vec3 head, glm::vec3 tail) {
        s.bones.push_back({name, parent, head, tail});
    };
    add("Hips", -1, Dino::kHips, Dino::kBelly);
    add("Belly", Dino::Hips, Dino::kBelly, Dino::kChest);
    add("Chest", Dino::Belly, Dino::kChest, Dino::kNeck);
    add("Neck", Dino::Chest, Dino::kNeck, Dino::kHead);
    add("Head", Dino::Neck, Dino::kHead, Dino::kHeadCentre + glm::vec3(0, 0.1f, 0.05f));
    for (int side = 0; side < 2; ++side) {
        auto m = [&](glm::vec3 p) { return side == 0 ? p : Rig::Mirror(p); };
        const std::string sfx = side == 0 ? ".L" : ".R";
        // Arms start at 5 and 7, legs at 9 and 12, matching ArmL, ArmR, ThighL and ThighR.
        const int base = static_cast<int>(s.bones.size());
        add("Arm" + sfx, Dino::Chest, m(Dino::kShoulder), m(Dino::kElbow));
        // The hand's segment runs a little past the wrist, as no further bone follows it.
        add("Hand" + sfx, base, m(Dino::kElbow), m(Dino::kWrist + glm::vec3(0.01f, -0.02f, 0.04f)));
    }
    for (int side = 0; side < 2; ++side) {
        auto m = [&](glm::vec3 p) { return side == 0 ? p : Rig::Mirror(p); };
        const std::string sfx = side == 0 ? ".L" : ".R";
        const int base = static_cast<int>(s.bones.size());
        add("Thigh" + sfx, Dino::Hips, m(Dino::kHip), m(Dino::kKnee));
        add("Shin" + sfx, base, m(Dino::kKnee), m(Dino::kAnkle));
        add("Foot" + sfx, base + 1, m(Dino::kAnkle), m(Dino::kToe));
    }
    // Five points give four bones. The first hangs from the Hips and each later one from the bone
    // before: k = 2 gets Tail1 + 1, which is Tail2. The tail is not mirrored.
    for (int k = 0; k < 4; ++k)
        add("Tail" + std::to_string(k + 1), k == 0 ? int(Dino::Hips) : int(Dino::Tail1) + k - 1,
            Dino::kTail[k], Dino::kTail[k + 1]);
    return s;
}

}  // namespace CharacterGen
