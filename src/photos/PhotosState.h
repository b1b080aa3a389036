#pragma once
// PhotosState: the "photos" key of the replay's state snapshot — how many photos the store
// holds, once it has read them all at start (while it is still reading, the count would be
// short, so the key is left out).
namespace Engine {
class Runtime;
}

namespace Project::App {

void AddPhotosState(Engine::Runtime& runtime);

}  // namespace Project::App
