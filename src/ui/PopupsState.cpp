#include "ui/PopupsState.h"

#include <typeinfo>

#include "platform/core/FindObjects.h"
#include "platform/core/StateProviders.h"
#include "platform/core/TypeName.h"
#include "ui/PopupManager.h"

namespace Project::UI {

void AddPopupsState(Engine::Runtime& runtime) {
    using Json = Engine::StateProviders::Json;
    Engine::StateProviders::Of(runtime).Set("popups", []() -> std::optional<Json> {
        // A manager nothing has asked for yet is not the singleton's instance, but it is there.
        PopupManager* manager = PopupManager::IsAlive() ? PopupManager::Instance()
                                                        : Engine::FindObjectOfType<PopupManager>();
        if (!manager) return std::nullopt;
        Json names = Json::array();
        for (PopupView* popup : manager->OpenPopups())
            names.push_back(Engine::BareName(Engine::DemangledName(typeid(*popup))));
        return names;
    });
}

}  // namespace Project::UI
