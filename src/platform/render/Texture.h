#pragma once
// Texture: what a material or a blit can sample — a GL texture of a known size. Texture2D holds
// CPU pixels it uploads; RenderTexture is drawn into by the GPU. Rows run bottom-up in both
// (row 0 is the bottom row, like screen positions).
#include <cstdint>

#include "platform/core/Object.h"
#include "platform/math/Color.h"

namespace Engine {

enum class TextureFormat { RGBA32, RGB24, Alpha8, DXT5, BC7, ETC2_RGBA8 };
enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

// One 8-bit RGBA pixel.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    static Color32 From(Color c) {
        const auto v = c.ToRGBA8();
        return {v[0], v[1], v[2], v[3]};
    }
    constexpr Color ToColor() const { return Color::FromRGBA8(r, g, b, a); }
    constexpr bool operator==(const Color32&) const = default;
};
static_assert(sizeof(Color32) == 4, "pixels are handed to GL and codecs as packed RGBA8");

class Texture : public Object {
public:
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The GL texture name; creates or refreshes it when needed (a GL context must be current).
    virtual unsigned glId() = 0;

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
};

}  // namespace Engine
