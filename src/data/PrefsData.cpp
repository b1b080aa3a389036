/*
 * Fills the three preference records in place, in a fixed order.
 */
#include "data/PrefsData.h"

namespace Project::Core {

void PrefsData::Load() {
    _settings.Load();
    _characters.Load();
    _tutorial.Load();
}

}  // namespace Project::Core
