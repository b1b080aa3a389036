#pragma once
// UIView: the base of a screen's or popup's view, the component that holds references to the
// widgets. Engine calls reach hooks: Start → OnStart, OnDestroy → OnReleaseResource. A derived
// view that overrides Start or OnDestroy replaces the base's step for it.
#include <any>

#include "platform/core/Behaviour.h"

namespace Project::UI {

class UIView : public Engine::Behaviour {
public:
    // Hands a model of any type to OnApplyModel.
    void ApplyModel(const std::any& model);

protected:
    UIView() = default;

    virtual void OnStart() {}
    virtual void OnReleaseResource() {}
    virtual void OnApplyModel(const std::any& model) {}

    void Start() override;
    void OnDestroy() override;
};

}  // namespace Project::UI
