#include "localization/LanguageState.h"

#include "localization/Localization.h"
#include "platform/core/StateProviders.h"

namespace Project::Core::Localization {

void AddLanguageState(Engine::Runtime& runtime) {
    using Json = Engine::StateProviders::Json;
    Engine::StateProviders::Of(runtime).Set("language", []() -> std::optional<Json> {
        // Asking must not make the service: a run without it has no language to show.
        if (!Localization::IsAlive() || Localization::Instance()->Locale().empty())
            return std::nullopt;
        return Json(Localization::Instance()->Locale());
    });
}

}  // namespace Project::Core::Localization
