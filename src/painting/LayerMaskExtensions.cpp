#include "painting/LayerMaskExtensions.h"

namespace LayerMaskExtensions {

int FirstSetLayer(Engine::LayerMask mask) {
    if (mask.value == 0) return 0;
    const auto bits = static_cast<unsigned>(mask.value);
    for (int layer = 1; layer < 32; ++layer)
        if (bits & (1u << layer)) return layer;
    return -1;
}

}  // namespace LayerMaskExtensions
