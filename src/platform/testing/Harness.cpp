/*
 * Drives the engine frame by frame for tests. The constructor registers the engine types, builds a
 * runtime over a temporary data folder, sizes the screen and, if asked, adds a headless graphics
 * device with a render system. The input calls put events on the shared input queue and stepping
 * runs the runtime's frames, so a test queues input first and steps afterwards.
 */
#include "platform/testing/Harness.h"

#include "platform/anim/AnimRegistration.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/ScreenState.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderRegistration.h"
#include "platform/ui/UiRegistration.h"

namespace Engine::Testing {

std::string Harness::FixturesDir() {
#ifdef ENGINE_TEST_FIXTURES
    return ENGINE_TEST_FIXTURES;
#else
    return "tests/fixtures";
#endif
}

void Harness::RegisterEngineTypes() {
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    RegisterAnimTypes();
    RegisterAudioTypes();
    RegisterUiTypes();
}

Harness::Harness(HarnessOptions options) : log_(std::make_unique<LogCapture>(options.echoLog)) {
    RegisterEngineTypes();
    Runtime::Options runtimeOptions;
    // Extra roots go in front of the default ones, so a test's fixtures are searched before the
    // app's own assets.
    runtimeOptions.assetRoots = options.extraAssetRoots;
    for (const std::string& root : ResourceCache::DefaultRoots())
        runtimeOptions.assetRoots.push_back(root);
    runtimeOptions.dataDir = dataFolder_.path();
    runtimeOptions.afterSceneLoad = std::move(options.afterSceneLoad);
    runtime_ = std::make_unique<Runtime>(runtimeOptions);
    auto* screen = runtime_->Service<ScreenState>();
    screen->Resize(options.width, options.height);
    screen->SetSafeInsets(options.safeInsets);
    screen->dpi = options.dpi;
    if (options.graphics) {
        DeviceOptions deviceOptions;
        deviceOptions.width = options.width;
        deviceOptions.height = options.height;
        deviceOptions.headless = true;
        std::string error;
        // A device that cannot be created is logged and the harness goes on without graphics:
        // hasGraphics() is then false and Capture() returns an empty image.
        device_ = GraphicsDevice::Create(deviceOptions, &error);
        if (device_)
            render_ = std::make_unique<RenderSystem>(*runtime_, *device_);
        else
            Debug::LogError("harness: no graphics: " + error);
    }
    Input::state().mouseDrivesTouch = true;
}

// The render system was built on references to the runtime and the device, so it goes first. The
// log and the data folder are members destroyed after this body, so they outlast the runtime.
Harness::~Harness() {
    render_.reset();
    runtime_.reset();
    device_.reset();
}

void Harness::Step(double dt) {
    runtime_->Frame(dt);
}

void Harness::Steps(int frames, double dt) {
    for (int i = 0; i < frames; ++i)
        Step(dt);
}

// Tests `done` before each frame and once more after the last one. If it already holds, no frame
// runs; with maxFrames 3 it is called at most four times around three frames.
bool Harness::StepUntil(const std::function<bool()>& done, int maxFrames, double dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step(dt);
    }
    return done();
}

Scene* Harness::LoadScene(const std::string& path) {
    lastError.clear();
    Scene* scene = SceneManager::LoadScene(path);
    // The reason is taken from the newest captured log line, with a fixed text when nothing was
    // logged.
    if (!scene) lastError = log_->lines().empty() ? "load failed" : log_->lines().back().text;
    return scene;
}

Scene* Harness::NewScene(const std::string& name, int buildIndex) {
    return runtime_->CreateScene(name, "", buildIndex);
}

GameObject* Harness::Create(const std::string& name) {
    return GameObject::Create(name);
}

void Harness::TouchDown(int id, Vector2 p) {
    Input::state().QueueTouch(id, TouchPhase::Began, p);
}
void Harness::TouchMove(int id, Vector2 p) {
    Input::state().QueueTouch(id, TouchPhase::Moved, p);
}
void Harness::TouchUp(int id) {
    Input::state().QueueTouch(id, TouchPhase::Ended, {});
}

// Press and release get a frame each, so code that polls touches sees the Began phase before the
// Ended one.
void Harness::Tap(Vector2 position) {
    TouchDown(0, position);
    Step();
    TouchUp(0);
    Step();
}

void Harness::MouseMove(Vector2 p) {
    Input::state().QueueMouseMove(p);
}
void Harness::MouseButton(int button, bool down) {
    Input::state().QueueMouseButton(button, down);
}
void Harness::Scroll(float notches) {
    Input::state().QueueScroll(notches);
}
void Harness::KeyDown(KeyCode key) {
    Input::state().QueueKey(key, true);
}
void Harness::KeyUp(KeyCode key) {
    Input::state().QueueKey(key, false);
}

void Harness::PressKey(KeyCode key) {
    KeyDown(key);
    Step();
    KeyUp(key);
    Step();
}

void Harness::FocusLost() {
    Input::state().QueueFocusLost();
}

void Harness::Quit() {
    runtime_->Quit();
}

Image Harness::Capture() const {
    return device_ ? device_->ReadFrame() : Image();
}

}  // namespace Engine::Testing
