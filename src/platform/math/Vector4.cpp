/*
 * Formats a four-component vector as text, either with a chosen number of decimals or through a
 * stream's own number formatting.
 */
#include "platform/math/Vector4.h"

#include <cstdio>
#include <ostream>

namespace Engine {

std::string Vector4::ToString(int decimals) const {
    char buf[384];
    std::snprintf(buf, sizeof buf, "(%.*f, %.*f, %.*f, %.*f)", decimals, x, decimals, y, decimals,
                  z, decimals, w);
    return buf;
}

std::ostream& operator<<(std::ostream& os, Vector4 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

}  // namespace Engine
