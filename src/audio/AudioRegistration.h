#pragma once
// The app's sound components, for scene files (see platform/core/TypeRegistry.h).

namespace Project {
void RegisterAudioTypes();
}  // namespace Project
