#include "platform/core/StringFormat.h"

#include <cctype>

namespace Engine {

std::string FormatWithArgs(const std::string& format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = format.find('}', i);
            bool digits = close != std::string::npos && close > i + 1;
            for (size_t k = i + 1; digits && k < close; ++k)
                digits = std::isdigit(static_cast<unsigned char>(format[k])) != 0;
            if (digits) {
                size_t index = std::stoul(format.substr(i + 1, close - i - 1));
                if (index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

}  // namespace Engine
