#pragma once
// NotePopup: the plainest popup — a panel shown by activating its object and closed by
// deactivating it, so that another popup (the parental gate) can open over it and the back key
// can close them one after the other. Like every popup it sits as a child of the PopupManager's
// object.
#include "ui/PopupView.h"

namespace Project::UI::Showcase {

class NotePopup : public PopupView {
public:
    void Show();
    void Close() override;

    template <class M>
    static void Methods(M& m) {
        m.Method("Show", &NotePopup::Show);
        m.Method("Close", &NotePopup::Close);
    }
};

}  // namespace Project::UI::Showcase
