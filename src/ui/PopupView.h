#pragma once
// PopupView: the base of every popup — a panel of the canvas shown over whatever screen is open
// by activating its object and closed by deactivating it. Popups sit as direct children of the
// PopupManager's object, which knows each of them by its type from the start.
//
// Engine calls reach the manager: Awake registers the popup (then OnCreate), OnEnable puts it on
// top of the open list, OnDisable takes it off, OnDestroy (through OnReleaseResource)
// unregisters it. OnDisable and OnDestroy touch the manager only while it is alive, so a popup
// going away while the app shuts down never makes a new manager. A derived popup that overrides
// OnEnable or OnDisable calls this base's first.
#include "app/UIView.h"

namespace Project::UI {

class PopupView : public UIView {
public:
    // Closes the popup by deactivating its own object.
    virtual void Close() = 0;

    template <class M>
    static void Methods(M& m) {
        m.Method("Close", &PopupView::Close);
    }

protected:
    PopupView() = default;

    // Once, at creation, after registration.
    virtual void OnCreate() {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnReleaseResource() override;
};

}  // namespace Project::UI
