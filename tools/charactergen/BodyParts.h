#pragma once
// Builders for the pieces every character shares: head, face, limbs, torso, hair cap, skirts.
#include "Character.h"
#include "Surfaces.h"

namespace CharacterGen {

namespace Masks {
inline constexpr BoneMask kTorso = BoneBit(Hips) | BoneBit(Spine) | BoneBit(Chest) |
                                   BoneBit(ShoulderL) | BoneBit(ShoulderR) | BoneBit(UpperLegL) |
                                   BoneBit(UpperLegR);
inline constexpr BoneMask kHead = BoneBit(Head);
inline constexpr BoneMask kPelvis = BoneBit(Hips) | BoneBit(Spine);
BoneMask Arm(int side);
BoneMask Leg(int side);
}  // namespace Masks

// Point on the head's surface in front at (x, y), and its outward normal.
glm::vec3 OnHead(float x, float y, glm::vec3* normal = nullptr, float lift = 0.0f);

void AddHeadAndNeck(PartMesh& skin);
void AddFace(Part& eyes, Part& shine, Part& mouth, Part& cheeks);
// side 0 = left (+X), 1 = right. `from`/`to` cut the limb (0 shoulder … 1 wrist).
void AddArm(PartMesh& mesh, int side, float grow, float from, float to, const LayerFn& layer);
void AddHand(PartMesh& mesh, int side, float grow, const LayerFn& layer);
void AddLeg(PartMesh& mesh, int side, float grow, float from, float to, const LayerFn& layer);
// A shoe or boot around the foot; `height` raises its collar.
void AddShoe(PartMesh& mesh, int side, float grow, float height, const LayerFn& layer);
void AddTorso(PartMesh& mesh, float grow, float bottom, float top, const LayerFn& layer);
// A lathed skirt: profile (y, r) from the hem up to the waist; petals scallop the hem.
void AddSkirt(PartMesh& mesh, const std::vector<glm::vec2>& profile, int petals, float petalDepth,
              const LayerFn& layer, BoneMask bones);
// A hair cap over the head leaving the face free; `fringe` lowers the fringe line.
void AddHairCap(PartMesh& mesh, float fringe, float back, const LayerFn& layer);

Part MakePart(const std::string& name, Element element);
Part MakeFixed(const std::string& name, glm::vec4 colour);

}  // namespace CharacterGen
