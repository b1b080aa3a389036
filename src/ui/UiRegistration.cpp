#include "ui/UiRegistration.h"

#include "platform/core/TypeRegistry.h"

namespace Project {

void RegisterUiTypes() {}

}  // namespace Project
