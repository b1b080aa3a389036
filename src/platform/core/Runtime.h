#pragma once
// Runtime: one run of the engine — the frame loop, the loaded scenes and their objects, the
// clock, the routines, the input state and the asset cache. The app makes one; every test makes
// its own through the harness, so each test starts like a fresh launch. The engine's static
// facades (Time, Input, SceneManager, Resources …) read the current runtime.
//
// Frame order: input → after-input hooks (interface events) → start phase → Update → routines
// (next frame, seconds, until, async) → LateUpdate → render (cameras by depth, canvas) → OnGUI →
// routines waiting for the end of the frame → end-of-frame hooks (captures) → pending destroys →
// present.
//
// Drawing on demand (a window): every frame still runs its logic, but renders and presents only
// when something asked for a redraw since the last drawn frame — input arrived, a transform,
// a behaviour's enabled state, a material or a texture changed, a routine resumed, or an
// animator, director or particle system advanced. Code that changes what is drawn through a
// plain field (a camera's colour, a graphic's tint) from an Update of its own, without input or
// a routine, calls RequestRedraw. Headless runs draw every frame. A hidden window draws nothing.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/AppIdentity.h"
#include "platform/core/CoroutineScheduler.h"
#include "platform/core/FrameLists.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

namespace Engine {

class Behaviour;
class GameObject;
class Object;
class Scene;
class ResourceCache;

class Runtime {
public:
    struct Options {
        std::vector<std::string> assetRoots;  // searched in order; empty = the built-in roots
        std::string dataDir;                  // the persistent data folder
        AppIdentity app = {};                 // who the app is; the app sets its own
        // Run in this order, once, after the first scene of the run has loaded (all its Awake
        // and OnEnable done) and before any Start; the app's start-up routine is one. (The
        // initializer keeps `Options{roots, dataDir}` complete.)
        std::vector<std::function<void()>> afterSceneLoad = {};
        // Deferred assets under these path prefixes load only when read (DeferredAssets).
        std::vector<std::string> loadOnlyWhenRead = {};
    };

    Runtime();
    explicit Runtime(Options options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime the facades read; the most recently made one that is still alive.
    static Runtime& Current();
    static bool HasCurrent();

    // Runs one frame that took `dt` unscaled seconds.
    void Frame(double dt);
    // Sends the quit event to every behaviour (once).
    void Quit();
    void Pause(bool paused);
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    bool isQuitting() const { return quitting_; }

    // Frames render only when a redraw was requested (off: every frame renders).
    void SetDrawOnDemand(bool on) { drawOnDemand_ = on; }
    bool drawOnDemand() const { return drawOnDemand_; }
    void RequestRedraw() { redrawRequested_ = true; }
    bool redrawRequested() const { return redrawRequested_; }
    // Something wants the next frame's logic soon without drawing it (sound being mixed): a
    // window keeps its full frame rate. Asked again in every frame that needs it.
    void RequestFullRate() { fullRateRequested_ = true; }
    bool fullRateRequested() const { return fullRateRequested_; }
    // Asks the current runtime, if there is one, for a redraw; what engine setters call.
    static void RequestRedrawOfCurrent();
    // A minimised or hidden window: no frame renders until it shows again (which redraws).
    void SetHidden(bool hidden);
    bool hidden() const { return hidden_; }
    // Whether the last frame rendered.
    bool lastFrameDrew() const { return lastFrameDrew_; }

    TimeState& time() { return time_; }
    CoroutineScheduler& coroutines() { return coroutines_; }
    const Options& options() const { return options_; }
    ResourceCache& resources() { return *resources_; }

    // Scenes.
    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene* scene);
    Scene* CreateScene(const std::string& name, const std::string& path, int buildIndex);
    // Unloads every scene but the persistent one; their objects are destroyed at once.
    void UnloadScenesForLoad();
    Scene* persistentScene();
    Scene* persistentSceneIfAny() const { return persistent_; }
    void MoveToScene(GameObject* root, Scene* scene);
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    // Runs the after-scene-load hooks, once per run, after the first scene has loaded.
    void NotifySceneLoaded();

    // Objects. The runtime owns every GameObject.
    GameObject* Adopt(std::unique_ptr<GameObject> object);
    void ScheduleDestroy(Object* object);
    void Bury(std::unique_ptr<Object> object);  // memory freed at the end of the frame
    std::unique_ptr<GameObject> Release(GameObject* object);
    // Objects built by the scene loader hold back their lifecycle while this is above zero.
    int constructionDepth = 0;

    // Hooks that other modules install (render, input, captures, replay).
    std::function<void()> beginFrameHook;                // before input is read
    std::function<void()> inputHook;                     // reads device input into the input state
    std::vector<std::function<void()>> afterInputHooks;  // act on this frame's input (UI events)
    std::function<void()> renderHook;                    // draws cameras and canvas
    std::vector<std::function<void()>> endOfFrameHooks;
    std::function<void()> presentHook;

    // Per-run state of engine types that C++ would keep in statics (singleton bases).
    template <class T>
    T& Statics() {
        auto& slot = statics_[std::type_index(typeid(T))];
        if (!slot)
            slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        return *static_cast<T*>(slot.get());
    }

    // Every live behaviour in hierarchy order (scenes in order, parents before children).
    std::vector<Behaviour*> BehavioursInOrder();
    // The enabled behaviours of type T (and types derived from it) on the layers of
    // `layerMask`, in hierarchy order.
    template <class T>
    std::vector<T*> Enabled(int layerMask = ~0) {
        std::vector<Behaviour*> found;
        CollectEnabled(
            typeid(T), [](const Behaviour* b) { return dynamic_cast<const T*>(b) != nullptr; },
            layerMask, found);
        std::vector<T*> out;
        out.reserve(found.size());
        for (Behaviour* b : found)
            out.push_back(static_cast<T*>(b));
        return out;
    }
    // What each phase calls; objects and behaviours report their changes here.
    FrameLists& frameLists() { return frameLists_; }

    // Module services keyed by type (the input state, the graphics device …), owned here.
    template <class T>
    T* Service() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& SetService(std::shared_ptr<T> service) {
        T& ref = *service;
        services_[std::type_index(typeid(T))] = std::move(service);
        return ref;
    }

private:
    void StartPhase();
    void CallEach(FrameLists::Phase phase, void (*call)(Behaviour*));
    void FlushDestroys();
    // Brings the frame lists' order up to date; false when a phase is running and it is stale.
    bool EnsureOrder();
    std::vector<Behaviour*> WalkBehaviours() const;
    void CollectEnabled(std::type_index type, FrameLists::KindTest test, int layerMask,
                        std::vector<Behaviour*>& out);

    Options options_;
    TimeState time_;
    CoroutineScheduler coroutines_;
    std::unique_ptr<ResourceCache> resources_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistent_ = nullptr;
    std::map<int, std::unique_ptr<GameObject>> objects_;  // by instance id
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::map<std::type_index, std::shared_ptr<void>> statics_;
    std::map<std::type_index, std::shared_ptr<void>> services_;
    FrameLists frameLists_;
    bool sceneLoadHooksRun_ = false;
    bool drawOnDemand_ = false;
    bool fullRateRequested_ = false;
    bool redrawRequested_ = true;
    bool hidden_ = false;
    bool lastFrameDrew_ = false;
    bool quitRequested_ = false;
    bool quitting_ = false;
    Runtime* previous_ = nullptr;
};

}  // namespace Engine
