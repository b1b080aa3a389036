// Feeds arbitrary text to the reading of the shipped presets, as the file of a model preset and
// of the default settings, with the shipped assets to refer to; then uses what was read as the
// app does. A bad file must be an error naming it, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "PresetsSession.h"
#include "data/DataRegistration.h"
#include "data/DefaultSettingsPreset.h"
#include "data/JSON.h"
#include "data/ModelPreset.h"
#include "data/PresetsData.h"
#include "platform/anim/AnimRegistration.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace {

using Project::Core::DefaultSettingsPreset;
using Project::Core::ModelPreset;

struct Session : PresetsSession {
    Session() : PresetsSession("presets") {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session session;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    bool wrongType = false;
    if (auto model = Engine::AssetTraits<ModelPreset>::FromText(text, "Presets/Models/Fuzz.json",
                                                                &error, &wrongType)) {
        (void)model->StoredColorsKey();
    }
    Project::Core::PresetsData* presets = Project::Core::PresetsData::Instance();
    Engine::Ref<DefaultSettingsPreset> shipped = presets->DefaultSettings();
    if (auto defaults = Engine::AssetTraits<DefaultSettingsPreset>::FromText(
            text, "Presets/DefaultSettings.json", &error, &wrongType)) {
        presets->SetDefaultSettings(defaults.get());
        for (const auto* input : {&defaults->SensivityRangeMobile, &defaults->SensivityRangeEditor})
            for (int sensitivity : {defaults->Sensitivity, 0, 100})
                (void)(input->X.At(sensitivity) + input->Y.At(sensitivity) +
                       input->PerspectiveZoom.At(sensitivity) + input->OrthoZoom.At(sensitivity));
        for (float fov : {defaults->MinFov, defaults->MaxFov})
            (void)defaults->OutlineOffsetFromFov.Evaluate(fov);
        presets->SetDefaultSettings(shipped.get());
    }
    // The same text as the record form of the default settings.
    try {
        (void)Project::Core::JSON::Populate<DefaultSettingsPreset>(text);
    } catch (const Project::Core::JsonError&) {
    }
    session.log.Clear();
    return 0;
}
