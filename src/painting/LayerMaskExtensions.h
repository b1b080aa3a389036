#pragma once
// LayerMaskExtensions: the layer a mask names, for masks that name one layer.
#include "platform/physics/LayerMask.h"

namespace LayerMaskExtensions {

// The lowest set bit from bit 1 upward; 0 for the empty mask; -1 when only bit 0 is set.
int FirstSetLayer(Engine::LayerMask mask);

}  // namespace LayerMaskExtensions
