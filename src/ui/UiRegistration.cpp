/*
 * Adds each user-interface component to the engine's type registry in one straight run of calls,
 * so that scene files can use them. The template argument of each call names a concrete class,
 * which is why the header of each is included above. A new component needs both its include and
 * its own AddComponent line.
 */
#include "ui/UiRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "ui/ButtonNew.h"
#include "ui/CanvasScalerController.h"
#include "ui/FPSDisplay.h"
#include "ui/GUI_RootPoint.h"
#include "ui/PopupManager.h"
#include "ui/PopupParentalControlView.h"
#include "ui/SetCanvasBounds.h"
#include "ui/ToggleButton.h"
#include "ui/showcase/BackKeyClosesPopup.h"
#include "ui/showcase/NotchShade.h"
#include "ui/showcase/NotePopup.h"
#include "ui/showcase/PopupLauncher.h"
#include "ui/showcase/SliderValueLabel.h"
#include "ui/showcase/TapCounter.h"
#include "ui/showcase/TilePicker.h"

namespace Project {

void RegisterUiTypes() {
    Engine::TypeRegistry::AddComponent<UI::FPSDisplay>();
    Engine::TypeRegistry::AddComponent<UI::PopupManager>();
    // The concrete popups are registered, not their base PopupView: its Close is pure virtual, so
    // no object of that class can be created.
    Engine::TypeRegistry::AddComponent<UI::PopupParentalControlView>();
    Engine::TypeRegistry::AddComponent<UI::ToggleButton>();
    Engine::TypeRegistry::AddComponent<UI::ButtonNew>();
    // The showcase components are registered by the same call as the rest, so scenes can mix both
    // kinds.
    Engine::TypeRegistry::AddComponent<UI::Showcase::TapCounter>();
    Engine::TypeRegistry::AddComponent<UI::Showcase::SliderValueLabel>();
    Engine::TypeRegistry::AddComponent<UI::Showcase::NotePopup>();
    Engine::TypeRegistry::AddComponent<UI::Showcase::PopupLauncher>();
    Engine::TypeRegistry::AddComponent<UI::Showcase::BackKeyClosesPopup>();
    Engine::TypeRegistry::AddComponent<UI::Showcase::TilePicker>();
    Engine::TypeRegistry::AddComponent<UI::Showcase::NotchShade>();
    Engine::TypeRegistry::AddComponent<UI::SetCanvasBounds>();
    Engine::TypeRegistry::AddComponent<UI::CanvasScalerController>();
    Engine::TypeRegistry::AddComponent<UI::GUI_RootPoint>();
}

}  // namespace Project
