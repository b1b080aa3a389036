/*
 * Drives the loading phase frame by frame and switches screens by activating their objects.
 * OnStart sets up the loading screen, LateUpdate advances it until the share reaches 1, and
 * `loading` then goes false, which stops that work for good unless something sets the flag again.
 * The Show methods share Activate, except the settings, which go through the parental gate's
 * callback.
 */
#include "screens/MainMenuController.h"

#include <algorithm>

#include "painting/VV.h"
#include "photos/ScreenshotsController.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "screens/BackKeyRouting.h"
#include "screens/LibraryController.h"
#include "screens/LoadingView.h"
#include "screens/LobbyController.h"
#include "screens/PaintingController.h"
#include "screens/SettingsController.h"
#include "ui/PopupManager.h"
#include "ui/PopupParentalControlView.h"

namespace Project::UI {

namespace {
// Where the bar stops while deferred loads are still going.
constexpr float kWaitingForLoads = 0.99f;
}  // namespace

// A missing view or screen ends here as a null `screen`: it is logged by name and nothing changes.
void MainMenuController::Activate(Engine::Component* screen, const char* what) {
    if (!screen) {
        Engine::Debug::LogWarning("MainMenuController " + ToString() + ": no " + what + " to show");
        return;
    }
    screen->gameObject()->SetActive(true);
}

void MainMenuController::ShowLobby() {
    Activate(View() ? View()->UILobbyController.get() : nullptr, "lobby");
}

void MainMenuController::ShowLibrary() {
    Activate(View() ? View()->UILibraryController.get() : nullptr, "library");
}

void MainMenuController::ShowPainting() {
    Activate(View() ? View()->UIPaintingController.get() : nullptr, "painting screen");
}

void MainMenuController::ShowGallery() {
    Activate(View() ? View()->UIGalleryController.get() : nullptr, "gallery");
}

void MainMenuController::ShowSettings() {
    auto* gate = PopupManager::Instance()->GetRegisteredPopup<PopupParentalControlView>();
    if (!gate) {
        Engine::Debug::LogWarning("MainMenuController " + ToString() +
                                  ": no PopupParentalControlView before the settings");
        return;
    }
    // Refs: the settings or the gate may be gone by the time the code is pressed.
    Engine::Ref<SettingsController> settings = View() ? View()->UISettingsController : nullptr;
    Engine::Ref<PopupParentalControlView> gateRef(gate);
    gate->Show([settings, gateRef] {
        // The settings are activated first and the gate closed after, each only if it still
        // exists.
        if (settings) settings->gameObject()->SetActive(true);
        if (gateRef) gateRef->Close();
    });
}

void MainMenuController::OnStart() {
    UIController<MainMenuView>::OnStart();
    LoadingView* loadingView = View() ? View()->UILoadingView.get() : nullptr;
    if (!loadingView) return;
    // With `loading` false from the start this hides the loading screen at once.
    loadingView->gameObject()->SetActive(loading);
    loadingView->UpdateProgressBar(0);
}

void MainMenuController::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape) && View()) RouteBackKey(*View());
}

void MainMenuController::LateUpdate() {
    if (!loading) return;
    curFakeTimeSec += Engine::Time::deltaTime() * float(fakeTimeSecSpeed);
    const float t =
        MaxFakeLoadTimeSec > 0 ? std::clamp(curFakeTimeSec / MaxFakeLoadTimeSec, 0.f, 1.f) : 1.f;
    // The two shares multiply, so either one at 0 holds the bar at its start. With a limit of 120,
    // 30 seconds counted and a photo progress of 0.5, t is 0.25 and p is 0.125.
    float p = t * App::ScreenshotsController::Instance()->LoadingProgress();
    // A window loads the scene's assets and builds the characters behind the loading screen;
    // the bar waits at its end until they are all in.
    if (!Engine::Runtime::Current().resources().deferred().isDone())
        p = std::min(p, kWaitingForLoads);
    LoadingView* loadingView = View() ? View()->UILoadingView.get() : nullptr;
    // The cap of 0.99 above keeps this branch out of reach while deferred loads are running.
    if (p >= 1) {
        curFakeTimeSec = 0;
        fakeTimeSecSpeed = 1;
        if (loadingView) loadingView->gameObject()->SetActive(false);
        loading = false;
        ShowLobby();
        if (VV* viewer = VV::Current()) viewer->HideCharacters();
        return;
    }
    // View() needs no test here: a non-null loadingView can only have come from it.
    if (loadingView) loadingView->UpdateProgressBar(View()->FakeLoad.Evaluate(p));
}

}  // namespace Project::UI
