/*
 * Builds one persistent object carrying the data services, then loads each service through its
 * Instance.
 */
#include "app/startup/DontDestroyPreloader.h"

#include "app/startup/AppData.h"
#include "data/PrefsData.h"
#include "data/PresetsData.h"
#include "photos/ScreenshotsController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace Project::App {

void DontDestroyPreloader::Load() {
    using Project::Core::PrefsData;
    using Project::Core::PresetsData;
    Engine::GameObject* preloader = Engine::GameObject::Create("DontDestroyPreloader");
    Engine::DontDestroyOnLoad(preloader);
    preloader->AddComponent<PresetsData>();
    preloader->AddComponent<PrefsData>();
    preloader->AddComponent<ScreenshotsController>();

    // Loading starts only after all three components exist, and goes through Instance because an
    // earlier component may already be the registered one.
    PresetsData::Instance()->Load();
    PrefsData::Instance()->Load();
    ScreenshotsController::Instance()->Load();

    // Asking for Instance creates AppData when no scene holds one.
    if (AppData* appData = AppData::Instance()) appData->SetEnabled(true);
}

}  // namespace Project::App
