#pragma once
// The app's user-interface module (screens, popups, buttons, layout helpers, the diagnostics
// overlay): its components, for scene files (see platform/core/TypeRegistry.h).

namespace Project {
void RegisterUiTypes();
}  // namespace Project
