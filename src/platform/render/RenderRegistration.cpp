/*
 * Hands the render component types to the type registry in one call, to be made before anything
 * looks them up there; a new component type of this module needs its own line here.
 */
#include "platform/render/RenderRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/StaticBatch.h"

namespace Engine {

void RegisterRenderTypes() {
    TypeRegistry::AddComponent<Camera>();
    TypeRegistry::AddComponent<MeshRenderer>();
    TypeRegistry::AddComponent<Light>();
    TypeRegistry::AddComponent<SkinnedMeshRenderer>();
    TypeRegistry::AddComponent<ParticleSystem>();
    TypeRegistry::AddComponent<StaticBatch>();
}

}  // namespace Engine
