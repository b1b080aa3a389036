/*
 * Registers two snapshot providers on the runtime; each works out its JSON afresh when called and
 * returns nullopt while it has nothing to report. The settings provider reads the live widgets and
 * has Slider turn their rectangles into top-left pixels; the mixer provider reads the levels back
 * from the mixer itself.
 */
#include "screens/SettingsScreenState.h"

#include "audio/SoundController.h"
#include "platform/core/FindObjects.h"
#include "platform/core/Runtime.h"
#include "platform/core/ScreenState.h"
#include "platform/core/StateProviders.h"
#include "screens/SettingsController.h"

namespace Project::UI {

namespace {

using Json = Engine::StateProviders::Json;

Json Slider(const Engine::UI::Slider* slider, float screenHeight) {
    // A slider that is not wired stays in the snapshot as null; one without rectangles simply
    // lacks "rect" or "min" and "max".
    if (!slider) return nullptr;
    Json state{{"value", slider->value()}};
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(slider->transform());
    if (rect) {
        const Engine::Rect r = rect->WorldRect();
        // World rectangles are measured from the bottom, the snapshot from the top: on a screen
        // 1000 high, y 200 with height 50 becomes 750.
        state["rect"] = {r.x, screenHeight - r.y - r.height, r.width, r.height};
    }
    // The handle's centre runs along its parent, the handle's area.
    const Engine::RectTransform* handle = slider->handleRect();
    const auto* area = handle && handle->parent()
                           ? dynamic_cast<const Engine::RectTransform*>(handle->parent())
                           : nullptr;
    if (area) {
        const Engine::Rect a = area->WorldRect();
        const float y = screenHeight - (a.y + a.height / 2);
        const bool reversed = slider->direction() == Engine::UI::SliderDirection::RightToLeft;
        // For an area at x 100, 400 wide, min is 100 and max 500; from right to left they swap, so
        // min still marks the lowest value.
        const float start = reversed ? a.x + a.width : a.x, end = reversed ? a.x : a.x + a.width;
        state["min"] = {start, y};
        state["max"] = {end, y};
    }
    return state;
}

}  // namespace

void AddSettingsScreenState(Engine::Runtime& runtime) {
    // The lambda keeps this pointer, so the runtime has to outlive the provider.
    Engine::Runtime* run = &runtime;
    Engine::StateProviders& providers = Engine::StateProviders::Of(runtime);
    providers.Set("settings", [run]() -> std::optional<Json> {
        // The body returns on its first pass, so only the first enabled controller is reported.
        for (SettingsController* settings : run->Enabled<SettingsController>()) {
            const SettingsView* view = settings->View();
            if (!view) return std::nullopt;
            const auto* screen = run->Service<Engine::ScreenState>();
            const float height = screen ? float(screen->height) : 0;
            Json state;
            if (view->NotificationToggle) state["notifications"] = view->NotificationToggle->isOn();
            state["sliders"] = {{"sound", Slider(view->Sound.get(), height)},
                                {"music", Slider(view->Music.get(), height)},
                                {"sensitivity", Slider(view->Sensivity.get(), height)}};
            return state;
        }
        return std::nullopt;
    });
    providers.Set("mixer", []() -> std::optional<Json> {
        // Asking must not make a sound controller; one nothing has asked for yet is still there.
        Core::SoundController* sounds = Core::SoundController::IsAlive()
                                            ? Core::SoundController::Instance()
                                            : Engine::FindObjectOfType<Core::SoundController>();
        const Engine::AudioMixer* mixer = sounds ? sounds->mixer.get() : nullptr;
        float music = 0, sound = 0;
        // Both levels must be readable, or neither is reported.
        if (!mixer || !mixer->GetFloat("MusicVolume", music) ||
            !mixer->GetFloat("SoundVolume", sound))
            return std::nullopt;
        return Json{{"music", music}, {"sound", sound}};
    });
}

}  // namespace Project::UI
