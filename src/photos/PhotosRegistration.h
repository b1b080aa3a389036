#pragma once
// The photo module's components, for scene files (see platform/core/TypeRegistry.h).

namespace Project {
void RegisterPhotosTypes();
}  // namespace Project
