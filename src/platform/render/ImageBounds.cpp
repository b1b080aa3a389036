#include "platform/render/ImageBounds.h"

#include <algorithm>

namespace Engine {

bool ImageBounds::Allows(int width, int height) const {
    if (width <= 0 || height <= 0) return false;
    return std::max(width, height) <= maxLongSide && std::min(width, height) <= maxShortSide;
}

bool ImageBounds::Covers(int width, int height) const {
    return std::max(width, height) >= fitLongSide && std::min(width, height) >= fitShortSide;
}

std::string ImageBounds::Refusal(int width, int height) const {
    if (width <= 0 || height <= 0)
        return "claims an empty size " + std::to_string(width) + "x" + std::to_string(height);
    return "claims " + std::to_string(width) + "x" + std::to_string(height) + ", more than the " +
           std::to_string(maxLongSide) + "x" + std::to_string(maxShortSide) + " allowed";
}

}  // namespace Engine
