/*
 * Runs one engine instance: it owns the scenes, game objects, routines and services, and steps
 * them through a frame in a fixed order. A single static pointer names the current runtime;
 * construction, destruction and Frame swap it and put the earlier one back, so runtimes can nest.
 * Phases take their behaviours from the frame lists, which are rebuilt from a hierarchy walk when
 * the order has changed, though not while a phase is running. Destruction during a frame is queued
 * and settled near its end, after rendering and the end-of-frame hooks.
 */
#include "platform/core/Runtime.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/ScreenState.h"

namespace Engine {

namespace {
Runtime*& CurrentRuntime() {
    static Runtime* current = nullptr;
    return current;
}
}  // namespace

Runtime::Runtime() : Runtime(Options()) {}

// Remembers the runtime that was current before taking its place, so the destructor can restore
// it. This runtime becomes current before the cache is built, so code reached from there already
// sees the new one.
Runtime::Runtime(Options options) : options_(std::move(options)), previous_(CurrentRuntime()) {
    if (options_.assetRoots.empty()) options_.assetRoots = ResourceCache::DefaultRoots();
    CurrentRuntime() = this;
    resources_ = std::make_unique<ResourceCache>(options_.assetRoots);
    for (const std::string& prefix : options_.loadOnlyWhenRead)
        resources_->deferred().LoadOnlyWhenRead(prefix);
    SetService(std::make_shared<ScreenState>());
}

// Handlers and destructors run below may ask for the current runtime, so this one is made current
// first even if another was made later. Routines are cleared twice because OnDisable or OnDestroy
// can start new ones. Objects are freed before the cache and the scenes, so both still exist while
// object destructors run.
Runtime::~Runtime() {
    CurrentRuntime() = this;
    coroutines_.Clear();
    // Tear the scenes down as a quitting app would: every object gets its OnDisable/OnDestroy.
    for (auto& scene : scenes_)
        for (GameObject* root : scene->GetRootGameObjects())
            Object::DestroyImmediate(root);
    coroutines_.Clear();
    graveyard_.clear();
    objects_.clear();
    resources_.reset();
    scenes_.clear();
    CurrentRuntime() = previous_;
}

Runtime& Runtime::Current() {
    assert(CurrentRuntime() && "no engine runtime");
    return *CurrentRuntime();
}

bool Runtime::HasCurrent() {
    return CurrentRuntime() != nullptr;
}

void Runtime::RequestRedrawOfCurrent() {
    if (Runtime* current = CurrentRuntime()) current->redrawRequested_ = true;
}

// Only the change from hidden to shown asks for a redraw; repeating the same state does nothing.
void Runtime::SetHidden(bool hidden) {
    if (hidden_ && !hidden) redrawRequested_ = true;
    hidden_ = hidden;
}

std::vector<Behaviour*> Runtime::WalkBehaviours() const {
    std::vector<Behaviour*> out;
    // The size of the last built lists is only a guess at the capacity needed.
    out.reserve(frameLists_.size());
    // Depth first, parents before children, without copying any object's lists.
    std::vector<GameObject*> stack;
    for (auto& scene : scenes_) {
        // Pushed in reverse so the first root is popped first. With roots A (children A1, A2) and
        // B, the stack starts as B, A; popping A pushes A2, A1, and the visit order is A, A1, A2,
        // B.
        for (auto root = scene->roots_.rbegin(); root != scene->roots_.rend(); ++root)
            if ((*root)->IsAlive()) stack.push_back(*root);
        while (!stack.empty()) {
            GameObject* object = stack.back();
            stack.pop_back();
            for (auto& c : object->components_)
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->IsAlive())
                    out.push_back(b);
            const auto& children = object->transform()->children();
            for (auto child = children.rbegin(); child != children.rend(); ++child)
                stack.push_back((*child)->gameObject());
        }
    }
    return out;
}

bool Runtime::EnsureOrder() {
    if (!frameLists_.orderStale()) return true;
    // Rebuilding now would change the lists under the phase that is iterating them, so the caller
    // has to walk the hierarchy itself.
    if (frameLists_.running()) return false;
    frameLists_.Rebuild(WalkBehaviours());
    return true;
}

std::vector<Behaviour*> Runtime::BehavioursInOrder() {
    return EnsureOrder() ? frameLists_.All() : WalkBehaviours();
}

void Runtime::CollectEnabled(std::type_index type, FrameLists::KindTest test, int layerMask,
                             std::vector<Behaviour*>& out) {
    if (EnsureOrder()) return frameLists_.Collect(type, test, layerMask, out);
    // The order changed during a phase: the lists wait for its end, so walk this once.
    for (Behaviour* b : WalkBehaviours())
        if (b->enableCalled_ && ((unsigned(layerMask) >> b->gameObject()->layer()) & 1u) && test(b))
            out.push_back(b);
}

// The result of EnsureOrder is ignored: if another phase is still running, the lists keep their
// old order.
void Runtime::CallEach(FrameLists::Phase phase, void (*call)(Behaviour*)) {
    EnsureOrder();
    frameLists_.Run(phase, call);
}

void Runtime::StartPhase() {
    // Behaviours made during a Start get theirs before the first Update, in the same phase.
    constexpr int kPasses = 16;
    // Each pass starts what the previous one created: if A's Start makes B, B starts in pass two.
    // The cap stops a chain in which each Start makes another behaviour from hanging the frame.
    for (int pass = 0; pass < kPasses; ++pass) {
        EnsureOrder();
        std::vector<Behaviour*>& batch = frameLists_.TakeStartBatch();
        if (batch.empty()) return;
        for (size_t i = 0; i < batch.size(); ++i) {
            Behaviour* b = batch[i];
            // An entry may have been emptied, disabled or started since it was queued. A disabled
            // one is left unstarted.
            if (!b || !b->enableCalled_ || b->started_) continue;
            // Marked before the call, so a Start that leads back here cannot start the same
            // behaviour twice.
            b->started_ = true;
            frameLists_.Started(b);
            b->Start();
        }
    }
    if (const size_t waiting = frameLists_.StartWaiting())
        Debug::LogWarning("Start phase stopped after " + std::to_string(kPasses) +
                          " passes of behaviours made in Start; " + std::to_string(waiting) +
                          " wait for the next frame");
}

// Makes this runtime current for the length of the frame and then restores the outer one. If A is
// made and then B, A.Frame runs with A current and leaves B current afterwards.
void Runtime::Frame(double dt) {
    Runtime* outer = CurrentRuntime();
    CurrentRuntime() = this;
    time_.Advance(dt);
    // Cleared at the start, so a request lasts for one frame and has to be repeated.
    fullRateRequested_ = false;
    if (beginFrameHook) beginFrameHook();
    if (inputHook) inputHook();
    for (auto& hook : afterInputHooks)
        hook();
    StartPhase();
    CallEach(FrameLists::Update, [](Behaviour* b) { b->Update(); });
    coroutines_.Resume(CoroutineScheduler::Phase::Update, time_);
    CallEach(FrameLists::LateUpdate, [](Behaviour* b) { b->LateUpdate(); });
    // What changes after this point is drawn by the next frame that draws.
    const bool draw = !hidden_ && (!drawOnDemand_ || redrawRequested_);
    // Cleared before rendering, so a request made by the render hook or later in the frame
    // survives for the next one. While the window is hidden nothing is cleared, and the request
    // waits.
    if (draw) redrawRequested_ = false;
    if (draw && renderHook) renderHook();
    CallEach(FrameLists::OnGUI, [](Behaviour* b) { b->OnGUI(); });
    coroutines_.Resume(CoroutineScheduler::Phase::EndOfFrame, time_);
    for (auto& hook : endOfFrameHooks)
        hook();
    FlushDestroys();
    if (draw && presentHook) presentHook();
    lastFrameDrew_ = draw;
    CurrentRuntime() = outer;
}

void Runtime::Quit() {
    if (quitting_) return;
    // Set before the event goes out, so a handler that calls Quit again returns at once.
    quitting_ = true;
    Application::quitting().Invoke();
    // Held as Refs because a handler may destroy behaviours later in the list; those are then
    // skipped.
    std::vector<Ref<Behaviour>> list;
    for (Behaviour* b : BehavioursInOrder())
        list.emplace_back(b);
    for (auto& b : list)
        if (b && b->awoken_) b->OnApplicationQuit();
}

void Runtime::Pause(bool paused) {
    std::vector<Ref<Behaviour>> list;
    for (Behaviour* b : BehavioursInOrder())
        list.emplace_back(b);
    for (auto& b : list)
        if (b && b->awoken_) b->OnApplicationPause(paused);
}

void Runtime::SetActiveScene(Scene* scene) {
    // The persistent scene is refused, so it cannot become the active one through this call.
    if (scene && scene != persistent_) activeScene_ = scene;
}

Scene* Runtime::CreateScene(const std::string& name, const std::string& path, int buildIndex) {
    auto scene = std::make_unique<Scene>(name, path, buildIndex);
    Scene* raw = scene.get();
    // The persistent scene stays last, as its objects update after the loaded scenes'.
    auto at = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](auto& s) { return s.get() == persistent_; });
    // Without a persistent scene the search finds nothing and the new scene goes to the end.
    scenes_.insert(at, std::move(scene));
    activeScene_ = raw;
    return raw;
}

Scene* Runtime::persistentScene() {
    if (!persistent_) {
        scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", "", -1));
        persistent_ = scenes_.back().get();
    }
    return persistent_;
}

void Runtime::MoveToScene(GameObject* root, Scene* scene) {
    // Only top-level objects can move; a child follows its root.
    if (root->transform()->parent()) return;
    frameLists_.OrderChanged();
    if (root->scene_) std::erase(root->scene_->roots_, root);
    scene->roots_.push_back(root);
    // The scene pointer is stored on each object, so the whole subtree has to be updated, not just
    // the root.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->scene_ = scene;
        for (Transform* c : g->transform()->children())
            stack.push_back(c->gameObject());
    }
}

void Runtime::UnloadScenesForLoad() {
    // Collected first because OnDestroy handlers can add a scene, for example by asking for the
    // persistent one, which would upset a loop over scenes_.
    std::vector<Scene*> doomed;
    for (auto& scene : scenes_)
        if (scene.get() != persistent_) doomed.push_back(scene.get());
    for (Scene* scene : doomed) {
        scene->loaded_ = false;
        for (GameObject* root : scene->GetRootGameObjects())
            Object::DestroyImmediate(root);
    }
    std::erase_if(scenes_, [&](auto& s) { return s.get() != persistent_; });
    activeScene_ = nullptr;
}

void Runtime::NotifySceneLoaded() {
    if (sceneLoadHooksRun_) return;
    // Set before the hooks run, so a hook that loads another scene does not set them off again.
    sceneLoadHooksRun_ = true;
    for (const auto& hook : options_.afterSceneLoad)
        hook();
}

GameObject* Runtime::Adopt(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    objects_[raw->GetInstanceID()] = std::move(object);
    return raw;
}

// Hands ownership back to the caller without destroying the object; null if this runtime does not
// own it.
std::unique_ptr<GameObject> Runtime::Release(GameObject* object) {
    auto it = objects_.find(object->GetInstanceID());
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(it->second);
    objects_.erase(it);
    return owned;
}

void Runtime::ScheduleDestroy(Object* object) {
    pendingDestroy_.emplace_back(object);
}

void Runtime::Bury(std::unique_ptr<Object> object) {
    graveyard_.push_back(std::move(object));
}

void Runtime::FlushDestroys() {
    // OnDestroy handlers may destroy more; run until settled.
    while (!pendingDestroy_.empty()) {
        // The queue is moved out so that handlers can add to it while this batch is processed; the
        // outer loop picks up what they add. An object already gone by its turn is skipped.
        std::vector<Ref<Object>> batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& o : batch)
            if (o) Object::DestroyImmediate(o.get());
    }
    graveyard_.clear();
}

}  // namespace Engine
