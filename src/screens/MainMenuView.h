#pragma once
// MainMenuView: what the main menu shows and switches — the loading screen, each screen's
// controller, and the curve that shapes the loading bar (FakeLoad: 0..1 of the loading in,
// fill fraction out).
//
// The gallery's controller is held by its base type, so the menu needs nothing of the gallery
// but its object.
#include "app/UIControllerBase.h"
#include "app/UIView.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationCurveCodec.h"
#include "platform/core/Ref.h"

namespace Project::UI {

class LoadingView;
class LobbyController;
class LibraryController;
class PaintingController;
class SettingsController;

class MainMenuView : public UIView {
public:
    Engine::Ref<LoadingView> UILoadingView;
    Engine::Ref<LobbyController> UILobbyController;
    Engine::Ref<LibraryController> UILibraryController;
    Engine::Ref<PaintingController> UIPaintingController;
    Engine::Ref<UIControllerBase> UIGalleryController;
    Engine::Ref<SettingsController> UISettingsController;
    Engine::AnimationCurve FakeLoad;

    template <class V>
    void Reflect(V& v) {
        v.Field("UILoadingView", UILoadingView);
        v.Field("UILobbyController", UILobbyController);
        v.Field("UILibraryController", UILibraryController);
        v.Field("UIPaintingController", UIPaintingController);
        v.Field("UIGalleryController", UIGalleryController);
        v.Field("UISettingsController", UISettingsController);
        v.Field("FakeLoad", FakeLoad);
    }
};

}  // namespace Project::UI
