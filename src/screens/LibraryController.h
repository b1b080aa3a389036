#pragma once
// LibraryController: the row of characters to paint. Tapping a card hides the library, shows
// that card's character in the viewer and opens the painting screen.
//
// While the first-run tutorial runs, every showing leaves only the first card usable and
// highlighted, the gallery button off and the row still; once the entrance animation has
// played through the pointer over the first card shows. After the tutorial every card is
// usable, without highlight or pointer. The cards' click bindings are made once, at the first
// showing; each passes its card, so a card opens its preset as it is at the time of the tap.
#include "app/UIController.h"
#include "data/ModelPreset.h"
#include "screens/LibraryView.h"

namespace Project::UI {

class LibraryController : public UIController<LibraryView> {
public:
    // Hides the library, then the main menu shows the lobby (also the back key's step).
    void OnBtnBack();
    // Hides the library, the viewer shows `preset`, then the main menu shows the painting.
    void OnBtnCharacterSelect(Core::ModelPreset* preset);
    // The gallery over the library; the library stays beneath.
    void OnBtnGallery();

    // The cards' binding: opens the card's preset.
    void OnItemClick(LibraryItem* item);

    template <class V>
    void Reflect(V& v) {
        UIController<LibraryView>::Reflect(v);
    }
    template <class M>
    static void Methods(M& m) {
        m.Method("OnBtnBack", &LibraryController::OnBtnBack);
        m.Method("OnBtnGallery", &LibraryController::OnBtnGallery);
        m.Method("OnBtnCharacterSelect", &LibraryController::OnItemClick);
    }

protected:
    void OnStart() override;
    void _OnEnable() override;
    void Update() override;
};

}  // namespace Project::UI
