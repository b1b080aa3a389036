/*
 * Decodes in one forward pass: the lead byte fixes the length and the smallest value allowed,
 * continuation bytes add six bits each, and the result is checked before it is stored. Each round
 * consumes at least one byte, so the loop ends on any input.
 */
#include "platform/ui/Utf8.h"

namespace Engine {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // Each code point takes at least one byte, so this is enough room.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char lead = s[i];
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int length = 0;
        char32_t value = 0;
        char32_t minimum = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, value = lead & 0x1F, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, value = lead & 0x0F, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, value = lead & 0x07, minimum = 0x10000;
        }
        if (length == 0) {
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        // A sequence cut short by a byte that is no continuation is one bad sequence; the byte
        // that cut it starts the next one.
        int taken = 1;
        while (taken < length && i + taken < n && (s[i + taken] & 0xC0) == 0x80) {
            // E2 82 AC builds 0x2, then 0x82, then 0x20AC.
            value = (value << 6) | (s[i + taken] & 0x3F);
            ++taken;
        }
        i += taken;
        // E0 80 80 gives 0, below the minimum 0x800, and so becomes one replacement character.
        if (taken < length || value < minimum || value > 0x10FFFF ||
            (value >= 0xD800 && value <= 0xDFFF)) {
            out.push_back(kReplacementCharacter);
            continue;
        }
        out.push_back(value);
    }
    return out;
}

}  // namespace Engine
