/*
 * Registers a "screens" provider that builds its list afresh on each call, from the controllers
 * enabled at that moment.
 */
#include "app/ScreensState.h"

#include <typeinfo>

#include "app/UIControllerBase.h"
#include "platform/core/Runtime.h"
#include "platform/core/StateProviders.h"
#include "platform/core/TypeName.h"

namespace Project::UI {

void AddScreensState(Engine::Runtime& runtime) {
    Engine::Runtime* run = &runtime;
    Engine::StateProviders::Of(runtime).Set("screens", [run] {
        Engine::StateProviders::Json names = Engine::StateProviders::Json::array();
        // Dereferencing the pointer makes typeid report the derived controller's type; the pointer
        // itself would give only its declared one.
        for (UIControllerBase* controller : run->Enabled<UIControllerBase>())
            names.push_back(Engine::BareName(Engine::DemangledName(typeid(*controller))));
        return std::optional(names);
    });
}

}  // namespace Project::UI
