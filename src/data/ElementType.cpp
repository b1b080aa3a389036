/*
 * Defines ElementType's destructor, its one member that is not inline.
 */
#include "data/ElementType.h"

namespace Project::Core {

ElementType::~ElementType() = default;
}  // namespace Project::Core
