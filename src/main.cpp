// brushling: the children's 3D painting app.
#include <cstdio>
#include <string>

#include "app/ProductIdentity.h"
#include "painting/CharacterPreview.h"
#include "platform/core/Resources.h"
#include "platform/device/AppHost.h"
#include "platform/device/CommandLine.h"

int main(int argc, char** argv) {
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
        CharacterPreview::Request(options.character, options.pose, options.painted);
        options.scene = CharacterPreview::kStageScene;
    }
    const int status = Engine::RunApp(options);
    return status == 0 && CharacterPreview::RequestFailed() ? 1 : status;
}
