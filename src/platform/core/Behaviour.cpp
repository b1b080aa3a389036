/*
 * Moves a behaviour through its lifecycle and keeps the frame lists and its routines in step.
 * SetEnabled, Activate, Deactivate and OnDestroyNow share enableCalled_, which pairs every
 * OnDisable with an earlier OnEnable. The flag and the lists are updated before the callback runs,
 * so a callback that changes the behaviour again finds them current.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace Engine {

namespace {
// Objects made without a runtime (none in practice) have no frame to be listed in.
FrameLists* Lists() {
    return Runtime::HasCurrent() ? &Runtime::Current().frameLists() : nullptr;
}
}  // namespace

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    if (enabled) {
        Activate();
    } else if (enableCalled_) {
        enableCalled_ = false;
        if (FrameLists* lists = Lists()) lists->Disabled(this);
        OnDisable();
    }
}

void Behaviour::Activate() {
    if (!awoken_) {
        awoken_ = true;
        Awake();
        // Awake may have destroyed this behaviour.
        if (!IsAlive()) return;
    }
    // Checked afresh, because Awake may have disabled it or switched its object off. If Awake
    // disabled and re-enabled it, OnEnable has already run and enableCalled_ stops a second call.
    if (enabled_ && !enableCalled_ && gameObject()->activeInHierarchy()) {
        enableCalled_ = true;
        if (FrameLists* lists = Lists()) lists->Enabled(this);
        OnEnable();
    }
}

void Behaviour::Deactivate() {
    if (enableCalled_) {
        enableCalled_ = false;
        if (FrameLists* lists = Lists()) lists->Disabled(this);
        OnDisable();
    }
    StopAllCoroutines();
}

CoroutineId Behaviour::StartCoroutine(Routine routine) {
    if (!routine.valid()) return 0;
    CoroutineId id = Runtime::Current().coroutines().Start(this, std::move(routine));
    // A routine that finished in its first run is not recorded.
    if (id && Runtime::Current().coroutines().IsRunning(id)) coroutines_.push_back(id);
    return id;
}

void Behaviour::StopCoroutine(CoroutineId id) {
    if (!Runtime::HasCurrent()) return;
    Runtime::Current().coroutines().Stop(id);
    std::erase(coroutines_, id);
}

void Behaviour::StopAllCoroutines() {
    if (coroutines_.empty() || !Runtime::HasCurrent()) return;
    // Moved out first, so the loop does not walk a list that StopCoroutine could change.
    auto ids = std::move(coroutines_);
    coroutines_.clear();
    for (CoroutineId id : ids)
        Runtime::Current().coroutines().Stop(id);
}

void Behaviour::OnDestroyNow() {
    if (enableCalled_) {
        enableCalled_ = false;
        if (FrameLists* lists = Lists()) lists->Disabled(this);
        OnDisable();
    }
    StopAllCoroutines();
    // A behaviour that never awoke gets no OnDestroy.
    if (awoken_) OnDestroy();
    if (FrameLists* lists = Lists()) lists->Destroyed(this);
    Component::OnDestroyNow();
}

}  // namespace Engine
