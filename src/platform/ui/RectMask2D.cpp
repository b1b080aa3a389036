#include "platform/ui/RectMask2D.h"

namespace Engine {}  // namespace Engine
