#include "data/ModelsMenuPreset.h"

namespace Project::Core {}  // namespace Project::Core
