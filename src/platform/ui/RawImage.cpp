#include "platform/ui/RawImage.h"

#include "platform/core/TypeRegistry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(RawImage);

}  // namespace Engine
