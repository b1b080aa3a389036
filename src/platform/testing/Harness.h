#pragma once
// Harness: a headless run of the engine for tests. Each harness is a fresh launch: its own
// runtime (scenes, clock, singletons' state), a temporary data folder removed afterwards,
// captured log lines, and input injected by the test. Frames advance only when the test steps
// them, by the duration it gives; nothing reads the wall clock.
//
// Registration: every harness first registers the types of the engine's modules (render,
// physics, anim, audio, ui, in that order; again is harmless). A test program of app modules
// registers theirs before its tests run (the REGISTER list of its test program in
// cmake/Modules.cmake). After-scene-load hooks run only when a test lists them in its options.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/ScreenState.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/testing/TempFolder.h"

namespace Engine {
class Scene;
}

namespace Engine::Testing {

struct HarnessOptions {
    int width = 1280;
    int height = 800;
    float dpi = 96;
    // Pixels cut from each edge of the screen for its safe area (a simulated notch).
    ScreenState::Insets safeInsets;
    // Asset folders searched before the app's own (test fixtures).
    std::vector<std::string> extraAssetRoots;
    // Also print captured log lines to stderr.
    bool echoLog = false;
    // Render every frame for real (headless GL) so that tests can read the pixels.
    bool graphics = false;
    // Run in order once the first scene has loaded (Runtime::Options::afterSceneLoad).
    std::vector<std::function<void()>> afterSceneLoad;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Runtime& runtime() { return *runtime_; }
    const std::string& dataDir() const { return dataFolder_.path(); }
    LogCapture& log() { return *log_; }
    // The engine modules' types, as every harness registers them.
    static void RegisterEngineTypes();
    // The folder of the test fixtures (tests/fixtures).
    static std::string FixturesDir();

    // Runs one frame of `dt` seconds, or `frames` of them.
    void Step(double dt = 1.0 / 60.0);
    void Steps(int frames, double dt = 1.0 / 60.0);
    // Steps until `done` holds, at most `maxFrames`; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames, double dt = 1.0 / 60.0);

    // Loads a scene file from the asset folders; null (and the error in `lastError`) on failure.
    Scene* LoadScene(const std::string& path);
    std::string lastError;
    // An empty scene built in code, made active.
    Scene* NewScene(const std::string& name = "Test", int buildIndex = 0);
    GameObject* Create(const std::string& name = "GameObject");

    // Input for the next frame, in pixels from the bottom left.
    void TouchDown(int id, Vector2 position);
    void TouchMove(int id, Vector2 position);
    void TouchUp(int id);
    // A touch that begins in the next frame and ends in the one after (steps both).
    void Tap(Vector2 position);
    void MouseMove(Vector2 position);
    void MouseButton(int button, bool down);
    void Scroll(float notches);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // Down in the next frame, up in the one after (steps both).
    void PressKey(KeyCode key);
    // The window loses focus before the next frame: touches cancel, keys and buttons release.
    void FocusLost();

    // Sends the app's quit event, as closing the window does.
    void Quit();

    // With graphics: the frame rendered last (rows top to bottom); empty without.
    Image Capture() const;
    bool hasGraphics() const { return device_ != nullptr; }

private:
    std::unique_ptr<LogCapture> log_;
    TempFolder dataFolder_;
    std::unique_ptr<GraphicsDevice> device_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<RenderSystem> render_;
};

}  // namespace Engine::Testing
