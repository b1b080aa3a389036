/*
 * Compares image sizes with limits and a display size regardless of orientation, by pairing longer
 * sides with longer and shorter with shorter.
 */
#include "platform/render/ImageBounds.h"

#include <algorithm>
#include <cmath>

namespace Engine {

bool ImageBounds::Allows(int width, int height) const {
    if (width <= 0 || height <= 0) return false;
    return std::max(width, height) <= maxLongSide && std::min(width, height) <= maxShortSide;
}

bool ImageBounds::Covers(int width, int height) const {
    return std::max(width, height) >= fitLongSide && std::min(width, height) >= fitShortSide;
}

void ImageBounds::CoveringSize(int* width, int* height) const {
    if (!HasFitSize() || !Covers(*width, *height)) return;
    const bool landscape = *width >= *height;
    const double longSide = std::max(*width, *height), shortSide = std::min(*width, *height);
    // The larger ratio keeps both sides covering: for a 480x270 fit, 1600x1200 gives max(0.3,
    // 0.225) = 0.3, so 480x360.
    const double scale = std::max(fitLongSide / longSide, fitShortSide / shortSide);
    if (scale >= 1) return;
    // The small subtraction stops rounding noise from lifting an exact 480 to 481; the max keeps
    // the result from falling below the fit size.
    const int scaledLong = std::max(fitLongSide, int(std::ceil(longSide * scale - 1e-9)));
    const int scaledShort = std::max(fitShortSide, int(std::ceil(shortSide * scale - 1e-9)));
    *width = landscape ? scaledLong : scaledShort;
    *height = landscape ? scaledShort : scaledLong;
}

std::string ImageBounds::Refusal(int width, int height) const {
    if (width <= 0 || height <= 0)
        return "claims an empty size " + std::to_string(width) + "x" + std::to_string(height);
    return "claims " + std::to_string(width) + "x" + std::to_string(height) + ", more than the " +
           std::to_string(maxLongSide) + "x" + std::to_string(maxShortSide) + " allowed";
}

}  // namespace Engine
