/*
 * Builds solid-colour images, checks that a pixel buffer matches its stated size, and reverses
 * rows in place once that check has passed.
 */
#include "platform/render/Image.h"

#include <algorithm>

namespace Engine {

Image Image::Filled(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    Image image;
    // Tested before the size_t casts, which would turn a negative side into a huge allocation.
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    image.rgba.resize(size_t(width) * height * 4);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = r;
        image.rgba[i + 1] = g;
        image.rgba[i + 2] = b;
        image.rgba[i + 3] = a;
    }
    return image;
}

bool Image::valid() const {
    return width > 0 && height > 0 && rgba.size() == size_t(width) * size_t(height) * 4;
}

void FlipRows(Image& image) {
    if (!image.valid()) return;
    const size_t stride = size_t(image.width) * 4;
    // With 5 rows, 0 swaps with 4 and 1 with 3; row 2 stays.
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.rgba.begin() + top * stride, image.rgba.begin() + (top + 1) * stride,
                         image.rgba.begin() + bottom * stride);
}

}  // namespace Engine
