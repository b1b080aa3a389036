#include "platform/ui/RawImage.h"

namespace Engine {}  // namespace Engine
