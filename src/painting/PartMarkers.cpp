#include "painting/PartMarkers.h"

#include "platform/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(UnSelectRender);
ENGINE_REGISTER_COMPONENT(IgnoreAutoFocus);
