/*
 * Registers two closures with the runtime's state providers, each answering from the first enabled
 * painting screen it meets. With no such screen they return an empty optional, which is distinct
 * from the JSON null or false given for a hidden hint. Both keep the runtime as a raw pointer, so
 * it must outlive the providers.
 */
#include "screens/PaintingState.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/StateProviders.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "screens/PaintingController.h"
#include "screens/ScreenPoint.h"

namespace Project::UI {

namespace {

using Json = Engine::StateProviders::Json;

bool Shows(const Engine::Ref<Engine::GameObject>& object) {
    // A widget under an inactive parent counts as hidden, even when its own flag is on.
    return object && object->activeInHierarchy();
}

// A screen position rounded to tenths, turned to the snapshot's top-left pixels.
Json FromTopLeft(Engine::Vector2 position) {
    const auto tenth = [](double v) { return std::round(v * 10.0) / 10.0; };
    // Y is flipped by subtracting from the height: on a screen 1080 high, (200.04, 300) becomes
    // [200.0, 780.0].
    return Json::array({tenth(position.x), tenth(float(Engine::Screen::height()) - position.y)});
}

}  // namespace

void AddPaintingState(Engine::Runtime& runtime) {
    Engine::Runtime* run = &runtime;
    Engine::StateProviders& providers = Engine::StateProviders::Of(runtime);
    providers.Set("tutorialPointer", [run]() -> std::optional<Json> {
        for (PaintingController* screen : run->Enabled<PaintingController>()) {
            const PaintingView* view = screen->View();
            if (!view || !Shows(view->TutorialIconPointer)) return Json(nullptr);
            return FromTopLeft(ScreenPointOf(*view->TutorialIconPointer->transform()));
        }
        return std::nullopt;
    });
    providers.Set("tutorialSwipe", [run]() -> std::optional<Json> {
        for (PaintingController* screen : run->Enabled<PaintingController>())
            return Json(screen->View() && Shows(screen->View()->TutorialIconSwipe));
        return std::nullopt;
    });
}

}  // namespace Project::UI
