#pragma once
// ManualMonoSingleton<T>: a component that registers itself as the one T when it is created and
// refuses any later one. Nothing is searched or created: ManualInstance() is the registered
// component or null.
//
//   class Console : public Project::Core::ManualMonoSingleton<Console> { ... };
//
// Engine calls reach hooks: Awake → register, then OnCreate; OnDestroy → unregister, then
// OnReleaseResource. A second T logs an error and is destroyed at once, without OnCreate; the
// first stays registered. A derived type that overrides Awake or OnDestroy replaces the base's
// step for it.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeName.h"

namespace Project::Core {

// The base's per-type static state, kept in the runtime (Runtime::Statics) rather than in C++
// statics so that every run, and every test, starts fresh.
template <class T>
struct ManualMonoSingletonState {
    Engine::Ref<T> instance;
};

template <class T>
class ManualMonoSingleton : public Engine::Behaviour {
public:
    static T* ManualInstance() {
        return Engine::Runtime::HasCurrent() ? State().instance.get() : nullptr;
    }

protected:
    ManualMonoSingleton() = default;

    virtual void OnCreate() {}
    virtual void OnReleaseResource() {}

    void Awake() override {
        static_assert(std::is_base_of_v<ManualMonoSingleton<T>, T>,
                      "T derives from ManualMonoSingleton<T>");
        auto& state = State();
        if (state.instance) {
            refused_ = true;
            Engine::Debug::LogError("ManualMonoSingleton: an instance of " + Engine::TypeName<T>() +
                                    " already exists; object \"" + gameObject()->name() +
                                    "\" will be destroyed");
            Engine::Object::DestroyImmediate(this);
            return;
        }
        state.instance = static_cast<T*>(this);
        OnCreate();
    }

    void OnDestroy() override {
        // A refused component never registered, so it leaves the registration alone.
        if (refused_) return;
        if (Engine::Runtime::HasCurrent()) State().instance.Reset();
        OnReleaseResource();
    }

private:
    static ManualMonoSingletonState<T>& State() {
        return Engine::Runtime::Current().Statics<ManualMonoSingletonState<T>>();
    }

    bool refused_ = false;
};

}  // namespace Project::Core
