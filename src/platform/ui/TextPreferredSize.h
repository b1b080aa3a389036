#pragma once
// The size a label asks of a layout: its widest line at its font size without wrapping, and the
// height of its lines wrapped within a given width (as TextLayout wraps them: at spaces, a word
// longer than the line broken between characters). Only the first kMaxMeasuredCharacters count,
// so a label of any length is measured in bounded time.
#include <cstddef>

namespace Engine::UI {

class Text;

inline constexpr size_t kMaxMeasuredCharacters = 20000;

float PreferredTextWidth(const Text& text);
float PreferredTextHeight(const Text& text, float width);

}  // namespace Engine::UI
