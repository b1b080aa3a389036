// Feeds arbitrary text to the loading of each stored preference record, as if a damaged or
// hand-edited store had handed it over. A load must log and rewrite, never crash or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/DataRegistration.h"
#include "data/PrefsData.h"
#include "data/PresetsData.h"
#include "platform/anim/AnimRegistration.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/storage/ObscuredPrefs.h"

namespace {

// One run for the whole session: a data folder in memory-backed storage, presets loaded.
struct Session {
    Session() : log(false) {
        Engine::RegisterAnimTypes();
        Project::RegisterDataTypes();
        const char* shm = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        folder = std::string(shm) + "/brushling-fuzz-" + std::to_string(::getpid());
        std::filesystem::create_directories(folder);
        runtime = std::make_unique<Engine::Runtime>(Engine::Runtime::Options{{}, folder});
        runtime->SetActiveScene(runtime->CreateScene("Fuzz", "", 0));
        Project::Core::PresetsData::Instance()->Load();
    }
    ~Session() {
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    Engine::LogCapture log;
    std::string folder;
    std::unique_ptr<Engine::Runtime> runtime;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session session;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Project::Core::PrefsData* prefs = Project::Core::PrefsData::Instance();
    Project::Core::BasePrefs* records[] = {&prefs->Settings(), &prefs->Tutorial(),
                                           &prefs->Characters()};
    for (Project::Core::BasePrefs* record : records) {
        Engine::ObscuredPrefs::SetString(record->PREFS_KEY(), text);
        record->Load();
    }
    session.log.Clear();
    return 0;
}
