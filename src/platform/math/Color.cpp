/*
 * Converts colours to bytes and text; ToString fixes the number of decimals, while the stream
 * operator follows the stream's own formatting.
 */
#include "platform/math/Color.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace Engine {

std::array<std::uint8_t, 4> Color::ToRGBA8() const {
    auto to8 = [](float v) {
        // NaN maps to 0.
        const float c = v >= 0.0f ? (v <= 1.0f ? v : 1.0f) : 0.0f;
        // Halves round away from zero, so 0.5 becomes 127.5 and then 128.
        return static_cast<std::uint8_t>(std::lround(c * 255.0f));
    };
    return {to8(r), to8(g), to8(b), to8(a)};
}

std::string Color::ToString(int decimals) const {
    char buf[384];
    std::snprintf(buf, sizeof buf, "RGBA(%.*f, %.*f, %.*f, %.*f)", decimals, r, decimals, g,
                  decimals, b, decimals, a);
    return buf;
}

std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace Engine
