#pragma once
// The audio module's component types, for scene files (see TypeRegistry.h).

namespace Engine {
void RegisterAudioTypes();
}  // namespace Engine
