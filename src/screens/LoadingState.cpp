/*
 * Registers a provider that looks the main menu up on every call, so it keeps no menu that could
 * be gone by the next snapshot. It keeps a raw pointer to the runtime, which must outlive it.
 */
#include "screens/LoadingState.h"

#include "platform/core/Runtime.h"
#include "platform/core/StateProviders.h"
#include "screens/LoadingView.h"
#include "screens/MainMenuController.h"

namespace Project::UI {

void AddLoadingState(Engine::Runtime& runtime) {
    Engine::Runtime* run = &runtime;
    Engine::StateProviders::Of(runtime).Set(
        "loading", [run]() -> std::optional<Engine::StateProviders::Json> {
            // The body returns on its first pass, so with several enabled menus only the first is
            // reported.
            for (MainMenuController* menu : run->Enabled<MainMenuController>()) {
                Engine::StateProviders::Json state;
                state["active"] = menu->loading;
                const LoadingView* view =
                    menu->View() ? menu->View()->UILoadingView.get() : nullptr;
                if (menu->loading && view && view->LoadingProgressBar)
                    state["progress"] = view->LoadingProgressBar->fillAmount;
                return state;
            }
            return std::nullopt;
        });
}

}  // namespace Project::UI
