#include "screens/ScreensRegistration.h"

#include "platform/core/TypeRegistry.h"

namespace Project {

void RegisterScreenTypes() {}

}  // namespace Project
