#pragma once
// DontDestroyMonoSingleton<T>: the one component of type T, found in the loaded scenes or created
// on first use on a top-level object that survives scene changes.
//
//   class PrefsData : public Project::Core::DontDestroyMonoSingleton<PrefsData> { ... };
//   PrefsData::Instance()->Load();
//
// Creating logs "DontDestroyMonoSingleton AddComponent <T> _instance = <component>". There is no
// quit state: asked after its component was destroyed, Instance makes a new one. A component
// found in a scene is left where it is. Engine calls reach hooks: Awake → OnCreate, OnDestroy →
// OnReleaseResource; the per-frame hook is Update itself, empty here. A derived type that
// overrides Awake or OnDestroy replaces the base's step for it.
//
// The static IsAlive() hides Engine::Object::IsAlive() inside T; name the latter in full there.
#include "app/SingletonSupport.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/FindObjects.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeName.h"

namespace Project::Core {

// The base's per-type static state, kept in the runtime (Runtime::Statics) rather than in C++
// statics so that every run, and every test, starts fresh.
template <class T>
struct DontDestroyMonoSingletonState {
    Engine::Ref<T> instance;
    Engine::Ref<Engine::GameObject> holder;
};

template <class T>
class DontDestroyMonoSingleton : public Engine::Behaviour {
public:
    static T* Instance() {
        static_assert(std::is_base_of_v<DontDestroyMonoSingleton<T>, T>,
                      "T derives from DontDestroyMonoSingleton<T>");
        if (!Engine::Runtime::HasCurrent()) return nullptr;
        auto& state = State();
        if (state.instance) return state.instance.get();
        state.instance = Engine::FindObjectOfType<T>();
        if (!state.instance) {
            Engine::GameObject* object = Engine::GameObject::Create(Engine::BareTypeName<T>());
            T* component = object->AddComponent<T>();
            state.instance = component;
            Engine::DontDestroyOnLoad(object);
            Engine::Debug::Log("DontDestroyMonoSingleton AddComponent " +
                               Engine::BareTypeName<T>() + " _instance = " + component->ToString());
        }
        return state.instance.get();
    }

    static bool IsAlive() { return Engine::Runtime::HasCurrent() && State().instance; }

    // The first active object "None", or a new one that does not survive scene changes.
    static Engine::GameObject* GetBaseObject() {
        auto& state = State();
        if (!state.holder) state.holder = Detail::FindOrCreateHolder(COMPANY_NAME, false);
        return state.holder.get();
    }

protected:
    DontDestroyMonoSingleton() = default;

    virtual void OnCreate() {}
    virtual void OnReleaseResource() {}

    void Awake() override { OnCreate(); }
    // The stored instance is not cleared: its Ref reads absent from now on.
    void OnDestroy() override { OnReleaseResource(); }

private:
    static constexpr const char* COMPANY_NAME = "None";

    static DontDestroyMonoSingletonState<T>& State() {
        return Engine::Runtime::Current().Statics<DontDestroyMonoSingletonState<T>>();
    }
};

}  // namespace Project::Core
