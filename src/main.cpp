// brushling: the children's 3D painting app.
#include <cstdio>
#include <string>

#include "platform/device/AppHost.h"
#include "platform/device/CommandLine.h"

int main(int argc, char** argv) {
    Engine::LaunchOptions options;
    std::string error;
    if (!Engine::ParseCommandLine(argc, argv, &options, &error)) {
        std::fprintf(stderr, "brushling: %s\nTry 'brushling --help'.\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(Engine::UsageText().c_str(), stdout);
        return 0;
    }
    return Engine::RunApp(options);
}
