#pragma once
// MonoSingleton<T>: the one component of type T, found in the loaded scenes or created on first
// use under the shared holder object "None".
//
//   class RTManager : public Project::Core::MonoSingleton<RTManager> { ... };
//   RTManager* pool = RTManager::Instance();   // null if gone after the app's quit
//
// A created instance of a type marked with AppSingletonAttribute lives for the whole run; any
// other instance removes its object in the first frame in which a scene of another build index
// is active. Engine calls reach hooks: Awake → OnCreate, then the active scene's build index is
// recorded; Update → the level check; OnDestroy → the stored instance is cleared, then
// OnReleaseResource; OnApplicationQuit → Instance creates nothing from then on, then OnQuit.
// A derived type that overrides one of those engine calls replaces the base's step for it.
//
// The static IsAlive() hides Engine::Object::IsAlive() inside T; name the latter in full there.
#include <optional>
#include <string>

#include "app/AppSingletonAttribute.h"
#include "app/SingletonSupport.h"
#include "platform/core/Behaviour.h"
#include "platform/core/FindObjects.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeName.h"

namespace Project::Core {

// The base's per-type static state, kept in the runtime (Runtime::Statics) rather than in C++
// statics so that every run, and every test, starts fresh.
template <class T>
struct MonoSingletonState {
    int levelId = 0;
    Engine::Ref<T> instance;
    bool isQuit = false;
    std::optional<AppSingletonAttribute> singletonAttribute;
    Engine::Ref<Engine::GameObject> holder;
};

template <class T>
class MonoSingleton : public Engine::Behaviour {
public:
    static T* Instance() {
        static_assert(std::is_base_of_v<MonoSingleton<T>, T>, "T derives from MonoSingleton<T>");
        if (!Engine::Runtime::HasCurrent()) return nullptr;
        auto& state = State();
        if (state.instance) return state.instance.get();
        if (state.isQuit) return nullptr;
        state.instance = Engine::FindObjectOfType<T>();
        if (!state.instance) {
            Engine::GameObject* object = Engine::GameObject::Create(Engine::BareTypeName<T>());
            state.instance = object->AddComponent<T>();
            if (auto mark = FindMark<AppSingletonAttribute, T>()) state.singletonAttribute = mark;
            if (state.singletonAttribute) Engine::DontDestroyOnLoad(object);
            object->transform()->SetParent(GetBaseObject()->transform());
        }
        return state.instance.get();
    }

    static bool IsAlive() { return Engine::Runtime::HasCurrent() && State().instance; }

    // The holder "None", shared by every type since it is found by name.
    static Engine::GameObject* GetBaseObject() {
        auto& state = State();
        if (!state.holder) state.holder = Detail::FindOrCreateHolder(COMPANY_NAME, true);
        return state.holder.get();
    }

protected:
    MonoSingleton() = default;

    static bool IsQuit() { return Engine::Runtime::HasCurrent() && State().isQuit; }

    virtual void OnCreate() {}
    virtual void OnReleaseResource() {}
    virtual void OnQuit() {}

    void Awake() override {
        OnCreate();
        State().levelId = Detail::ActiveBuildIndex();
    }

    // The level check.
    void Update() override {
        auto& state = State();
        if (state.singletonAttribute) return;
        if (state.levelId != Detail::ActiveBuildIndex()) Engine::Object::Destroy(gameObject());
    }

    void OnDestroy() override {
        if (Engine::Runtime::HasCurrent()) State().instance.Reset();
        OnReleaseResource();
    }

    void OnApplicationQuit() override {
        State().isQuit = true;
        OnQuit();
    }

private:
    static constexpr const char* COMPANY_NAME = "None";

    static MonoSingletonState<T>& State() {
        return Engine::Runtime::Current().Statics<MonoSingletonState<T>>();
    }
};

}  // namespace Project::Core
