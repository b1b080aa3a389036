/*
 * Hands the runtime a callback for the photo count that looks up the store afresh on each call,
 * and yields nothing while no store is alive or its loading is unfinished.
 */
#include "photos/PhotosState.h"

#include "photos/ScreenshotsController.h"
#include "platform/core/StateProviders.h"

namespace Project::App {

void AddPhotosState(Engine::Runtime& runtime) {
    using Json = Engine::StateProviders::Json;
    Engine::StateProviders::Of(runtime).Set("photos", []() -> std::optional<Json> {
        if (!ScreenshotsController::IsAlive()) return std::nullopt;
        const ScreenshotsController& store = *ScreenshotsController::Instance();
        if (store.LoadingProgress() < 1) return std::nullopt;
        return Json(store.Previews().size());
    });
}

}  // namespace Project::App
