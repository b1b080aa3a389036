#pragma once
// LobbyController: the first screen after loading — start (to the library) and the gallery.
// While the first-run tutorial runs, once the lobby's entrance animation has played through,
// the hand pointer follows the start button every frame and the highlight behind it shows;
// each showing hides both until then.
//
// Scene fields: `_view`, `TutorialBacklight` (image; may be empty), `TutorialIconPointer`
// (object; may be empty), `ButtonStart`.
#include "app/UIController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/LobbyView.h"

namespace Project::UI {

class LobbyController : public UIController<LobbyView> {
public:
    Engine::Ref<Engine::UI::Button> ButtonStart;

    // Hides the lobby, then the main menu shows the library.
    void OnBtnStart();
    // The gallery over the lobby; the lobby stays beneath.
    void OnBtnGallery();

    template <class V>
    void Reflect(V& v) {
        UIController<LobbyView>::Reflect(v);
        v.Field("TutorialBacklight", TutorialBacklight);
        v.Field("TutorialIconPointer", TutorialIconPointer);
        v.Field("ButtonStart", ButtonStart);
    }
    template <class M>
    static void Methods(M& m) {
        m.Method("OnBtnStart", &LobbyController::OnBtnStart);
        m.Method("OnBtnGallery", &LobbyController::OnBtnGallery);
    }

protected:
    void _OnEnable() override;
    void Update() override;

private:
    static void SetTutorialPointerPosDelta(Engine::GameObject* go, const Engine::Vector3& pos);

    Engine::Ref<Engine::UI::Image> TutorialBacklight;
    Engine::Ref<Engine::GameObject> TutorialIconPointer;
};

}  // namespace Project::UI
