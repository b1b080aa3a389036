/*
 * Names and key codes are matched by position in one table, so each lookup is an index or a linear
 * search.
 */
#include "platform/input/KeyCode.h"

#include <array>

namespace Engine {

namespace {
// The order must follow the KeyCode enum: "Alpha0" stands at index 19, the value of
// KeyCode::Alpha0. A name left out would shift the later ones and leave a null entry at the end.
constexpr std::array<const char*, static_cast<size_t>(KeyCode::Count)> kNames = {
    "None",      "Escape",    "Space",      "Return",      "Backspace",
    "Tab",       "Delete",    "LeftArrow",  "RightArrow",  "UpArrow",
    "DownArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "F1",        "F2",        "F3",         "F12",         "Alpha0",
    "Alpha1",    "Alpha2",    "Alpha3",     "Alpha4",      "Alpha5",
    "Alpha6",    "Alpha7",    "Alpha8",     "Alpha9",      "A",
    "B",         "C",         "D",          "E",           "F",
    "G",         "H",         "I",          "J",           "K",
    "L",         "M",         "N",          "O",           "P",
    "Q",         "R",         "S",          "T",           "U",
    "V",         "W",         "X",          "Y",           "Z"};
}  // namespace

KeyCode KeyCodeFromName(const std::string& name) {
    // Index 0 is skipped because "None" and an unknown name give the same result.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

std::string KeyName(KeyCode key) {
    auto i = static_cast<size_t>(key);
    return i < kNames.size() ? kNames[i] : "None";
}

}  // namespace Engine
