#pragma once
// Behaviour: a component the engine calls through its lifecycle.
//
// Awake runs once, when the component first exists on an object active in the hierarchy (at
// AddComponent, at scene load, or at the object's first activation), followed by OnEnable.
// Activation calls OnEnable, deactivation OnDisable and stops the behaviour's routines. Start
// runs once, in the start phase of the first frame in which the behaviour is enabled, before its
// first Update. A subclass that overrides a call replaces what a base class did in it.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Engine {

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Runs `routine` at once up to its first wait; the engine resumes it on later frames.
    CoroutineId StartCoroutine(Routine routine);
    // Ends the routine; it never resumes. Unknown or finished ids are ignored.
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

protected:
    Behaviour() = default;
    void OnDestroyNow() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnGUI() {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class CoroutineScheduler;

    // Lifecycle bookkeeping driven by GameObject activation.
    void Activate();    // Awake once, then OnEnable when enabled
    void Deactivate();  // OnDisable when it had OnEnable; stops routines

    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and no OnDisable since
    bool started_ = false;
    std::vector<CoroutineId> coroutines_;
};

}  // namespace Engine
