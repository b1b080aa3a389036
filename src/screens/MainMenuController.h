#pragma once
// MainMenuController: the root of the screens. At start it runs the loading phase: the loading
// screen's bar follows FakeLoad at (the share of MaxFakeLoadTimeSec that has passed) × (the
// photo store's LoadingProgress); once both are whole the loading screen goes, the lobby shows
// and the viewer hides its characters. The loading screen thus stays at least
// MaxFakeLoadTimeSec seconds and until the last stored preview has loaded, and in a window until
// the loads deferred past the first frame (the scene's assets, the viewer's characters) are done.
//
// The Show… operations only activate a screen; each screen hides itself. ShowSettings opens
// the settings behind the parental gate (at once when the gate is switched off). Every frame it
// hands a press of the back key to the popups and screens (BackKeyRouting).
//
// Scene fields: `_view` (MainMenuView), `loading` (false: no loading phase at all, and the lobby
// is never shown by the menu itself), `MaxFakeLoadTimeSec` (120 unless the scene sets another).
#include "app/UIController.h"
#include "screens/MainMenuView.h"

namespace Project::UI {

class MainMenuController : public UIController<MainMenuView> {
public:
    bool loading = true;
    float MaxFakeLoadTimeSec = 120;

    void ShowLobby();
    void ShowLibrary();
    void ShowPainting();
    void ShowGallery();
    void ShowSettings();

    // Seconds of loading time counted so far (0 again once loading is over).
    float CurFakeTimeSec() const { return curFakeTimeSec; }

    template <class V>
    void Reflect(V& v) {
        UIController<MainMenuView>::Reflect(v);
        v.Field("loading", loading);
        v.Field("MaxFakeLoadTimeSec", MaxFakeLoadTimeSec);
    }
    template <class M>
    static void Methods(M& m) {
        m.Method("ShowLobby", &MainMenuController::ShowLobby);
        m.Method("ShowLibrary", &MainMenuController::ShowLibrary);
        m.Method("ShowPainting", &MainMenuController::ShowPainting);
        m.Method("ShowGallery", &MainMenuController::ShowGallery);
        m.Method("ShowSettings", &MainMenuController::ShowSettings);
    }

protected:
    void OnStart() override;
    // The back key; the menu handles every frame itself, so it has no OnUpdate.
    void Update() override;
    // The loading phase runs after every Update, so it sees the photo store's progress of the
    // same frame.
    void LateUpdate() override;

private:
    void Activate(Engine::Component* screen, const char* what);

    float curFakeTimeSec = 0;
    int fakeTimeSecSpeed = 1;
};

}  // namespace Project::UI
