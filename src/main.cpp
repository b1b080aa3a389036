// brushling: the children's 3D painting app.
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

#include "app/ProductIdentity.h"
#include "app/ScreensState.h"
#include "app/startup/DontDestroyPreloader.h"
#include "app/startup/StartupRegistration.h"
#include "audio/AudioRegistration.h"
#include "data/DataRegistration.h"
#include "data/SettingsState.h"
#include "localization/LanguageState.h"
#include "localization/LocalizationRegistration.h"
#include "painting/CharacterPreview.h"
#include "painting/CharacterTryout.h"
#include "painting/PaintingRegistration.h"
#include "painting/PartTargets.h"
#include "painting/ViewerState.h"
#include "photos/PhotosRegistration.h"
#include "photos/PhotosState.h"
#include "photos/ScreenshotsController.h"
#include "platform/anim/AnimRegistration.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/console/DebugConsoleWindow.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/device/AppHost.h"
#include "platform/device/CommandLine.h"
#include "platform/device/StartupTiming.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderRegistration.h"
#include "platform/ui/ReplayTools.h"
#include "platform/ui/UiRegistration.h"
#include "screens/LoadingState.h"
#include "screens/LoadingView.h"
#include "screens/LobbyController.h"
#include "screens/PaintingState.h"
#include "screens/ScreensRegistration.h"
#include "screens/SettingsScreenState.h"
#include "screens/TryoutScreens.h"
#include "services/NetworkPermission.h"
#include "services/ServicesRegistration.h"
#include "ui/PopupsState.h"
#include "ui/UiRegistration.h"

namespace {

// Every module's types, engine first, each after the modules it builds on. A name registered
// twice is a fault of the build: the start stops with the message.
void RegisterModules() {
    Engine::RegisterRenderTypes();
    Engine::RegisterPhysicsTypes();
    Engine::RegisterAnimTypes();
    Engine::RegisterAudioTypes();
    Engine::RegisterUiTypes();
    Project::RegisterDataTypes();
    Project::RegisterPaintingTypes();
    Project::RegisterAudioTypes();
    Project::RegisterLocalizationTypes();
    Project::RegisterPhotosTypes();
    Project::RegisterStartupTypes();
    Project::RegisterUiTypes();
    Project::RegisterScreenTypes();
    Project::RegisterServicesTypes();
}

// What a replay's `tap-on` and `state` can see of this run: the interface's controls and every
// module's part of the snapshot.
void AddReplayTools() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    Engine::UI::InstallReplayTools(runtime);
    Project::UI::AddScreensState(runtime);
    Project::Core::AddSettingsState(runtime);
    Project::Core::Localization::AddLanguageState(runtime);
    Project::App::AddPhotosState(runtime);
    Project::UI::AddPopupsState(runtime);
    Project::UI::AddLoadingState(runtime);
    Project::UI::AddSettingsScreenState(runtime);
    Project::UI::AddPaintingState(runtime);
    Project::AddViewerState(runtime);
    Project::AddPartTargets(runtime);
}

// For --report-timing: the launch has settled once the photo store has read every preview and
// the assets whose loading waited for the first frame have loaded; the loading screen and the
// lobby are marked when first drawn.
void MarkSettledWhenLoaded() {
    Engine::Runtime::Current().endOfFrameHooks.push_back([] {
        Engine::Runtime& run = Engine::Runtime::Current();
        if (!run.Service<Engine::StartupTiming>()) return;
        using Project::App::ScreenshotsController;
        if ((!ScreenshotsController::IsAlive() ||
             ScreenshotsController::Instance()->LoadingProgress() >= 1) &&
            run.resources().deferred().isDone())
            Engine::StartupTiming::MarkSettled();
        if (!run.Enabled<Project::UI::LoadingView>().empty())
            Engine::StartupTiming::MarkShown("loading screen drawn");
        if (!run.Enabled<Project::UI::LobbyController>().empty())
            Engine::StartupTiming::MarkShown("lobby shown");
    });
}

}  // namespace

int main(int argc, char** argv) {
    try {
        RegisterModules();
    } catch (const std::logic_error& e) {
        std::fprintf(stderr, "brushling: %s\n", e.what());
        return 1;
    }
    Engine::LaunchOptions options;
    options.app = Project::App::ProductIdentity();
    std::string error;
    if (!Engine::ParseCommandLine(argc, argv, &options, &error)) {
        std::fprintf(stderr, "brushling: %s\nTry 'brushling --help'.\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(Engine::UsageText(options.app.folderName).c_str(), stdout);
        return 0;
    }
    // --character: the main scene's viewer shows that character (see CharacterTryout).
    std::function<void()> showCharacter;
    bool characterFailed = false;
    if (options.listCharacters || !options.character.empty()) {
        const Engine::ResourceCache assets(Engine::ResourceCache::DefaultRoots());
        if (options.listCharacters) {
            for (const std::string& name : CharacterPreview::CharacterNames(assets))
                std::printf("%s\n", name.c_str());
            return 0;
        }
        if (!CharacterPreview::Exists(assets, options.character)) {
            std::fprintf(stderr, "brushling: no character \"%s\" (see --list-characters)\n",
                         options.character.c_str());
            return 1;
        }
        if (options.painted) {
            // A still picture of the painted character on its own stage (the library's icons).
            CharacterPreview::Request(options.character, options.pose, true);
            options.scene = CharacterPreview::kStageScene;
        } else {
            showCharacter = [&] {
                std::string why;
                if (CharacterTryout::Begin(options.character, options.pose, &why))
                    return Project::UI::OpenPaintingForTryout();
                Engine::Debug::LogError("brushling: " + why);
                characterFailed = true;
                Engine::Runtime::Current().RequestQuit();
            };
        }
    }
    Engine::Runtime::Options runtime;
    // The services first, so that a requested character finds them.
    runtime.afterSceneLoad = {&Project::App::DontDestroyPreloader::Load,
                              &CharacterPreview::BuildRequested, &AddReplayTools,
                              &MarkSettledWhenLoaded};
    // The debug console (Ctrl+Shift+D); what uses the network only if a parent switched it on.
    runtime.afterSceneLoad.push_back(&Engine::DebugConsoleWindow::Install);
    runtime.afterSceneLoad.push_back(&Project::Services::NetworkPermission::StartServicesIfGranted);
    // The photo frames are four full-screen images of which the painting screen shows one.
    runtime.loadOnlyWhenRead = {"Frames/"};
    if (showCharacter)
        runtime.afterSceneLoad.insert(runtime.afterSceneLoad.begin() + 1, showCharacter);
    const int status = Engine::RunApp(options, runtime);
    return status == 0 && (CharacterPreview::RequestFailed() || characterFailed) ? 1 : status;
}
