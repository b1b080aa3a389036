#pragma once
// The painting module's components, for scene and prefab files (see
// platform/core/TypeRegistry.h).

namespace Project {
void RegisterPaintingTypes();
}  // namespace Project
