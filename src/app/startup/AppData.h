#pragma once
// AppData: app-wide state — whether the parental gate guards protected actions, and the id of
// the model last chosen in the model selection menu. The gate is off on Android; elsewhere it
// follows the remote setting "ParentalControl" (default on) each time the remote settings update.
//
//     if (AppData::Instance()->IsParentalControl) popup->Show(onSuccess);
//
// It handles creation itself (Awake), so the base's OnCreate step does not run for it.
#include <tuple>

#include "app/AppSingletonAttribute.h"
#include "app/MonoSingleton.h"

namespace Project::App {

class AppData : public Project::Core::MonoSingleton<AppData> {
public:
    using Marks = std::tuple<Project::Core::AppSingletonAttribute>;

    AppData();

    int CurModelID = 0;
    bool IsParentalControl = true;

    // The arguments are not looked at.
    void HandleRemoteSettings(bool wasUpdatedFromServer, bool settingsChanged, int serverResponse);

protected:
    void Awake() override;
    void OnReleaseResource() override;
};

}  // namespace Project::App
