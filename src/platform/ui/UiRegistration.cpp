#include "platform/ui/UiRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/RawImage.h"

namespace Engine {

void RegisterUiTypes() {
    TypeRegistry::AddComponent<RawImage>();
}

}  // namespace Engine
