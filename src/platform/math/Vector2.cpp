/*
 * Formats a 2D vector as text, with a chosen number of decimals or through a stream's own number
 * formatting.
 */
#include "platform/math/Vector2.h"

#include <cstdio>
#include <ostream>

namespace Engine {

std::string Vector2::ToString(int decimals) const {
    char buf[256];
    std::snprintf(buf, sizeof buf, "(%.*f, %.*f)", decimals, x, decimals, y);
    return buf;
}

std::ostream& operator<<(std::ostream& os, Vector2 v) {
    return os << '(' << v.x << ", " << v.y << ')';
}

}  // namespace Engine
