#pragma once
// The localization module's components, for scene files (see platform/core/TypeRegistry.h).

namespace Project {
void RegisterLocalizationTypes();
}  // namespace Project
