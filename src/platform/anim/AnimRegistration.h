#pragma once
// The animation module's component and asset types, the scene files' "gltf" node kind and the
// animated properties of core types (see TypeRegistry.h, SceneLoader.h, AnimationClip.h).

namespace Engine {
void RegisterAnimTypes();
}  // namespace Engine
