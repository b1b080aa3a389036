#pragma once
// LocalizedComponent: what Localization refreshes on a language switch. The localized text,
// 3D text and image components derive from it and register in Localization's lists.
#include "platform/core/Behaviour.h"

namespace Project::Core::Localization {

class LocalizedComponent : public Engine::Behaviour {
public:
    // Puts the current language's value into the element.
    virtual void ChangeLanguageCommand() = 0;
};

}  // namespace Project::Core::Localization
