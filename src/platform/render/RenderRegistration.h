#pragma once
// The render module's component types, for scene files (see TypeRegistry.h).

namespace Engine {
void RegisterRenderTypes();
}  // namespace Engine
