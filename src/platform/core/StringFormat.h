#pragma once
// StringFormat("Hello {0}, {1}!", name, 3): numbered placeholders, as log and table texts use.
// "{{" and "}}" stand for braces; a placeholder with no argument is left as it stands.
#include <sstream>
#include <string>
#include <vector>

namespace Engine {

std::string FormatWithArgs(const std::string& format, const std::vector<std::string>& args);

template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<T, std::string>) {
        return std::string(value);
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

template <class... Args>
std::string StringFormat(const std::string& format, const Args&... args) {
    return FormatWithArgs(format, std::vector<std::string>{ToText(args)...});
}

}  // namespace Engine
