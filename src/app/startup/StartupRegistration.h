#pragma once
// The start-up module's components, for scene files (see platform/core/TypeRegistry.h).

namespace Project {
void RegisterStartupTypes();
}  // namespace Project
