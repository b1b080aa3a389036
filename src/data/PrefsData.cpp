#include "data/PrefsData.h"

#include "platform/core/TypeRegistry.h"

namespace Project::Core {

ENGINE_REGISTER_COMPONENT(PrefsData);

void PrefsData::Load() {
    _settings.Load();
    _characters.Load();
    _tutorial.Load();
}

}  // namespace Project::Core
