#pragma once
// SizeToParent: sizes a raw image so that its texture, at the texture's own aspect ratio, covers
// the image's current rectangle less `padding` (a fraction of it left free; 0 covers it all).
// The longer side overflows: a photo fills its tile edge to edge. An image turned by a quarter
// turn swaps the bounds' sides first; an image without a texture collapses to 0 × 0. Returns
// the new size relative to the anchors (sizeDelta); without a rectangle, the size unchanged.
#include "platform/math/Vector2.h"
#include "platform/ui/RawImage.h"

namespace Project::UI::Extensions {

Engine::Vector2 SizeToParent(Engine::RawImage& image, float padding = 0);

}  // namespace Project::UI::Extensions
