#pragma once
// Palette: the paint colours the child chooses from, in the order they are offered — the
// saturated rainbow first, then the browns, a skin tone and the neutrals. The painting screen's
// colour dots and the viewer's keyboard path (keys 1 to 9: the first nine) use this one list.
#include <span>

#include "platform/math/Color.h"

namespace Palette {

// The shipped colours, all opaque (so none reads as the unpainted grey).
std::span<const Engine::Color> Colours();

}  // namespace Palette
