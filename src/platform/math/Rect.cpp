/*
 * Formats a Rect as text, printing the stored position and size rather than the sorted edges, so a
 * negative width or height stays visible.
 */
#include "platform/math/Rect.h"

#include <cstdio>
#include <ostream>

namespace Engine {

std::string Rect::ToString(int decimals) const {
    char buf[384];
    std::snprintf(buf, sizeof buf, "(x:%.*f, y:%.*f, width:%.*f, height:%.*f)", decimals, x,
                  decimals, y, decimals, width, decimals, height);
    return buf;
}

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height
              << ')';
}

}  // namespace Engine
