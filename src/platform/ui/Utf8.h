#pragma once
// UTF-8 decoding for text from outside (scene files, translations, user names): every byte
// sequence decodes, and what is not well-formed UTF-8 (a stray continuation byte, a truncated or
// overlong sequence, a surrogate, a value past U+10FFFF) becomes one U+FFFD per bad sequence.
#include <string>
#include <string_view>

namespace Engine {

constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string DecodeUtf8(std::string_view text);

}  // namespace Engine
