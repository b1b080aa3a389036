/*
 * Turns a screen size into decoding limits that hold for either orientation, by sorting the sides
 * into long and short.
 */
#include "photos/PhotoBounds.h"

#include <algorithm>

namespace Project::App {

namespace {

Engine::ImageBounds Bounds(int maxLong, int maxShort, int width, int height) {
    // Quartering a side under 4 pixels gives 0, which is raised to 1.
    width = std::max(1, width);
    height = std::max(1, height);
    return {.maxLongSide = maxLong,
            .maxShortSide = maxShort,
            .fitLongSide = std::max(width, height),
            .fitShortSide = std::min(width, height)};
}

}  // namespace

Engine::ImageBounds PreviewBounds(int screenWidth, int screenHeight) {
    // The limits are 1920 and 1080; a 1080 by 2340 screen fits to 585 and 270.
    return Bounds(kLargestScreenLongSide / 4, kLargestScreenShortSide / 4, screenWidth / 4,
                  screenHeight / 4);
}

Engine::ImageBounds PhotoBounds(int screenWidth, int screenHeight) {
    return Bounds(kLargestScreenLongSide, kLargestScreenShortSide, screenWidth, screenHeight);
}

}  // namespace Project::App
