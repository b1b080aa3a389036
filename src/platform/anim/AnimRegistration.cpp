/*
 * Plugs animation into registries owned by the core, which therefore needs no dependency on this
 * module. Until this has run, AnimationClip refuses curves on the anchored positions as unknown
 * properties.
 */
#include "platform/anim/AnimRegistration.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/GltfImporter.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/anim/TimelineAsset.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeRegistry.h"

namespace Engine {

void RegisterAnimTypes() {
    TypeRegistry::AddComponent<Animator>();
    TypeRegistry::AddComponent<PlayableDirector>();
    TypeRegistry::AddAsset<AnimatorController>();
    TypeRegistry::AddAsset<TimelineAsset>();
    SceneLoader::RegisterNodeKind("gltf", &BuildGltfNode);
    // Anchored positions live on the core's RectTransform, which knows no animation.
    for (int axis = 0; axis < 2; ++axis)
        AnimationClip::RegisterProperty(
            std::string("RectTransform.anchoredPosition.") + static_cast<char>('x' + axis),
            [axis](GameObject& g, float value) {
                // An object with a plain Transform has no anchored position, so the curve has no
                // effect on it.
                auto* rect = dynamic_cast<RectTransform*>(g.transform());
                if (!rect) return;
                // Reading the pair first keeps the other axis: x driven to 10 on (3, 4) gives (10,
                // 4).
                Vector2 at = rect->anchoredPosition();
                (axis == 0 ? at.x : at.y) = value;
                rect->SetAnchoredPosition(at);
            });
}

}  // namespace Engine
