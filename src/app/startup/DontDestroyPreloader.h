#pragma once
// DontDestroyPreloader: the start-up routine, run by the engine once per run after the first
// scene has loaded (an after-scene-load hook). It makes the object "DontDestroyPreloader", which
// lives for the whole run, with the presets, the preference records and the photo store; loads
// them in that order; and enables AppData. It owns nothing afterwards.
//
// A service that a scene component reached earlier (through Instance, during its own creation)
// is the one loaded; the component of its type added here then stays unloaded.
namespace Project::App {

class DontDestroyPreloader {
public:
    static void Load();
};

}  // namespace Project::App
