#pragma once
// Behaviour: a component the engine calls through its lifecycle.
//
// Awake runs once, when the component first exists on an object active in the hierarchy (at
// AddComponent, at scene load, or at the object's first activation), followed by OnEnable.
// Activation calls OnEnable, deactivation OnDisable and stops the behaviour's routines. Start
// runs once, in the start phase of the first frame in which the behaviour is enabled, before its
// first Update. A subclass that overrides a call replaces what a base class did in it.
//
// The frame calls Update, LateUpdate and OnGUI only on behaviours whose class handles them: the
// empty calls here tell the frame, on their first call, to leave that behaviour out of that phase
// (so an override never calls them).
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FrameLists.h"
#include "platform/core/Routine.h"

namespace Engine {

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Whether OnGUI wants a layout pass before it draws. The immediate-mode GUI draws at once
    // and has none, so switching it off costs and changes nothing.
    bool useGUILayout = true;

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
    virtual void Update() { skips_ |= 1u << FrameLists::Update; }
    virtual void LateUpdate() { skips_ |= 1u << FrameLists::LateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnGUI() { skips_ |= 1u << FrameLists::OnGUI; }
    // Whether this behaviour's routines may change what is drawn. One whose routines only play
    // sound or keep time says no, so that a routine waiting frame after frame does not keep a
    // window drawing (see Runtime's drawing on demand).
    virtual bool RoutinesDraw() const { return true; }

private:
    friend class GameObject;
    friend class Runtime;
    friend class CoroutineScheduler;
    friend struct FrameListsAccess;

    // Lifecycle bookkeeping driven by GameObject activation.
    void Activate();    // Awake once, then OnEnable when enabled
    void Deactivate();  // OnDisable when it had OnEnable; stops routines

    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and no OnDisable since
    bool started_ = false;
    std::vector<CoroutineId> coroutines_;
    // The frame lists' bookkeeping (see FrameLists).
    uint32_t place_ = 0;
    uint8_t skips_ = 0;   // phases this class does not handle
    uint8_t listed_ = 0;  // phase lists (and the list waiting for Start) holding it
    uint32_t kindChecked_ = 0, kindIs_ = 0, kindListed_ = 0;
};

}  // namespace Engine
