#include "data/ElementType.h"

#include "platform/core/TypeRegistry.h"

namespace Project::Core {
ENGINE_REGISTER_COMPONENT(ElementType);

ElementType::~ElementType() = default;
}  // namespace Project::Core
