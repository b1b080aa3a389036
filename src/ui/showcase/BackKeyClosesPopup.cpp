#include "ui/showcase/BackKeyClosesPopup.h"

#include "platform/input/Input.h"
#include "ui/PopupManager.h"

namespace Project::UI::Showcase {

void BackKeyClosesPopup::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
    // Only a manager that exists has popups to close; asking Instance would make one.
    if (PopupManager::IsAlive()) PopupManager::Instance()->CloseCurrentPopup();
}

}  // namespace Project::UI::Showcase
