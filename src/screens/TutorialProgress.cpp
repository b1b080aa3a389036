/*
 * Asks the stored tutorial record afresh each time, caching nothing.
 */
#include "screens/TutorialProgress.h"

#include "data/PrefsData.h"

namespace Project::UI {

bool TutorialRunning() {
    return !Core::PrefsData::Instance()->Tutorial().IsTutorEnded;
}

}  // namespace Project::UI
