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

void CollectBehaviours(GameObject* object, std::vector<Behaviour*>& out) {
    for (Component* c : object->components())
        if (auto* b = dynamic_cast<Behaviour*>(c)) out.push_back(b);
    for (Transform* child : object->transform()->children())
        CollectBehaviours(child->gameObject(), out);
}
}  // namespace

Runtime::Runtime() : Runtime(Options()) {}

Runtime::Runtime(Options options) : options_(std::move(options)), previous_(CurrentRuntime()) {
    if (options_.assetRoots.empty()) options_.assetRoots = ResourceCache::DefaultRoots();
    CurrentRuntime() = this;
    resources_ = std::make_unique<ResourceCache>(options_.assetRoots);
    SetService(std::make_shared<ScreenState>());
}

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

std::vector<Behaviour*> Runtime::BehavioursInOrder() const {
    std::vector<Behaviour*> out;
    for (auto& scene : scenes_)
        for (GameObject* root : scene->GetRootGameObjects())
            CollectBehaviours(root, out);
    return out;
}

void Runtime::CallEach(void (*call)(Behaviour*)) {
    std::vector<Ref<Behaviour>> list;
    for (Behaviour* b : BehavioursInOrder())
        list.emplace_back(b);
    for (auto& b : list)
        if (b && b->enableCalled_ && b->started_) call(b.get());
}

void Runtime::StartPhase() {
    // Behaviours made during a Start get theirs before the first Update, in the same phase.
    for (int pass = 0; pass < 16; ++pass) {
        std::vector<Ref<Behaviour>> pending;
        for (Behaviour* b : BehavioursInOrder())
            if (b->enableCalled_ && !b->started_) pending.emplace_back(b);
        if (pending.empty()) return;
        for (auto& b : pending) {
            if (!b || !b->enableCalled_ || b->started_) continue;
            b->started_ = true;
            b->Start();
        }
    }
}

void Runtime::Frame(double dt) {
    Runtime* outer = CurrentRuntime();
    CurrentRuntime() = this;
    time_.Advance(dt);
    if (beginFrameHook) beginFrameHook();
    if (inputHook) inputHook();
    StartPhase();
    CallEach([](Behaviour* b) { b->Update(); });
    coroutines_.Resume(CoroutineScheduler::Phase::Update, time_);
    CallEach([](Behaviour* b) { b->LateUpdate(); });
    if (renderHook) renderHook();
    CallEach([](Behaviour* b) { b->OnGUI(); });
    coroutines_.Resume(CoroutineScheduler::Phase::EndOfFrame, time_);
    for (auto& hook : endOfFrameHooks)
        hook();
    FlushDestroys();
    if (presentHook) presentHook();
    CurrentRuntime() = outer;
}

void Runtime::Quit() {
    if (quitting_) return;
    quitting_ = true;
    Application::quitting().Invoke();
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
    if (scene && scene != persistent_) activeScene_ = scene;
}

Scene* Runtime::CreateScene(const std::string& name, const std::string& path, int buildIndex) {
    auto scene = std::make_unique<Scene>(name, path, buildIndex);
    Scene* raw = scene.get();
    // The persistent scene stays last, as its objects update after the loaded scenes'.
    auto at = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](auto& s) { return s.get() == persistent_; });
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
    if (root->transform()->parent()) return;
    if (root->scene_) std::erase(root->scene_->roots_, root);
    scene->roots_.push_back(root);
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
    sceneLoadHooksRun_ = true;
    for (const auto& hook : options_.afterSceneLoad)
        hook();
}

GameObject* Runtime::Adopt(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    objects_[raw->GetInstanceID()] = std::move(object);
    return raw;
}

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
        std::vector<Ref<Object>> batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& o : batch)
            if (o) Object::DestroyImmediate(o.get());
    }
    graveyard_.clear();
}

}  // namespace Engine
