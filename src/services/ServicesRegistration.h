#pragma once
// The services' component types, for scene files (see platform/core/TypeRegistry.h).

namespace Project {
void RegisterServicesTypes();
}  // namespace Project
