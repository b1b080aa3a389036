#pragma once
// The screens module's components, for scene and prefab files (see
// platform/core/TypeRegistry.h).

namespace Project {
void RegisterScreenTypes();
}  // namespace Project
