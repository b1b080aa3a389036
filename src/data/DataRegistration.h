#pragma once
// The data module's components and data assets, for scene and preset files (see
// platform/core/TypeRegistry.h).

namespace Project {
void RegisterDataTypes();
}  // namespace Project
