#include "data/ModelsMenuPreset.h"

#include "platform/core/TypeRegistry.h"

namespace Project::Core {

ENGINE_REGISTER_ASSET(ModelsMenuPreset);

}  // namespace Project::Core
