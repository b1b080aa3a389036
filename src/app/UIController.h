#pragma once
// UIController<TView>: the base of a screen's controller. The screen is shown by activating the
// controller's object and hidden by deactivating it; its view (`_view`, set on the scene object)
// holds the widgets.
//
// Engine calls reach hooks: Awake → OnCreate, Start → OnStart, OnEnable → _OnEnable,
// OnDisable → _OnDisable, Update → OnUpdate, OnDestroy → OnReleaseResource. A screen that starts
// inactive thus gets _OnEnable each time it is shown and OnStart once, after the first _OnEnable
// and before its first OnUpdate. A derived controller that overrides one of those engine calls
// replaces the base's step and hook for it.
//
// Derived controllers that declare fields call UIController<TView>::Reflect(v) from their own.
#include <type_traits>

#include "app/UIControllerBase.h"
#include "app/UIView.h"
#include "platform/core/Ref.h"

namespace Project::UI {

template <class TView>
class UIController : public UIControllerBase {
public:
    virtual TView* View() const {
        static_assert(std::is_base_of_v<UIView, TView>, "a controller's view derives from UIView");
        return _view.get();
    }

    template <class V>
    void Reflect(V& v) {
        v.Field("_view", _view);
    }

protected:
    UIController() = default;

    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void _OnEnable() {}
    virtual void _OnDisable() {}
    virtual void OnUpdate() {}
    virtual void OnReleaseResource() {}

    void Awake() override { OnCreate(); }
    void Start() override { OnStart(); }
    void OnEnable() override { _OnEnable(); }
    void OnDisable() override { _OnDisable(); }
    void Update() override { OnUpdate(); }
    void OnDestroy() override { OnReleaseResource(); }

private:
    Engine::Ref<TView> _view;
};

}  // namespace Project::UI
