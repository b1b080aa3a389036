#pragma once
// Image: 8-bit RGBA pixels, rows top to bottom as in a PNG file.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    // An image of the given size filled with one colour.
    static Image Filled(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

    bool empty() const { return width <= 0 || height <= 0; }
    // True when the size is positive and the pixel buffer holds exactly width * height pixels.
    bool valid() const;
    const uint8_t* pixel(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
    uint8_t* pixel(int x, int y) { return &rgba[(size_t(y) * width + x) * 4]; }
};

// Reverses the row order: GL reads pixels bottom row first.
void FlipRows(Image& image);

}  // namespace Engine
