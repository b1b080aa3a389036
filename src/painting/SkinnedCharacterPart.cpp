/*
 * Rebinds a skinned renderer by searching the hierarchy for each stored bone name.
 */
#include "painting/SkinnedCharacterPart.h"

#include "platform/core/GameObject.h"

namespace {
// Depth first, parent before children; the first match wins.
Engine::Transform* FindByName(Engine::Transform* root, const std::string& name) {
    if (root->gameObject()->name() == name) return root;
    for (Engine::Transform* child : root->children())
        if (Engine::Transform* found = FindByName(child, name)) return found;
    return nullptr;
}
}  // namespace

void SkinnedCharacterPart::Awake() {
    skin_ = GetComponent<Engine::SkinnedMeshRenderer>();
}

void SkinnedCharacterPart::Apply() {
    // Covers a call made before Awake.
    if (!skin_) skin_ = GetComponent<Engine::SkinnedMeshRenderer>();
    if (!skin_) return;
    Engine::Transform* root = transform()->root();
    skin_->bones.clear();
    // A missing name still takes a slot, because skin weights refer to bones by index.
    for (const std::string& name : boneNames)
        skin_->bones.push_back(FindByName(root, name));
    if (!rootBoneName.empty()) skin_->rootBone = FindByName(root, rootBoneName);
}
