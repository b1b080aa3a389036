#pragma once
// The UI module's component types, for scene files (see TypeRegistry.h).

namespace Engine {
void RegisterUiTypes();
}  // namespace Engine
