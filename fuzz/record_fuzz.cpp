// Feeds arbitrary text to the loading of each stored preference record, as if a damaged or
// hand-edited store had handed it over. A load must log and rewrite, never crash or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "PresetsSession.h"
#include "data/DataRegistration.h"
#include "data/PrefsData.h"
#include "data/PresetsData.h"
#include "platform/anim/AnimRegistration.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/storage/ObscuredPrefs.h"

namespace {

// One run for the whole session, with the presets loaded.
struct Session : PresetsSession {
    Session() : PresetsSession("record") {}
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
