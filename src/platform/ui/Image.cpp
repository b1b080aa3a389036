#include "platform/ui/Image.h"

namespace Engine::UI {}  // namespace Engine::UI
