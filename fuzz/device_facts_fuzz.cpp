// What the device tells about itself (an os-release file, the firmware's model fields) and the
// mail link built from any subject and body: parsed without a crash, the link always one query of
// two parts, each decoding to its text with line breaks as CR LF.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/device/PlatformFacts.h"
#include "platform/device/PlatformUtil.h"

namespace {

std::string Decoded(const std::string& part) {
    std::string out;
    for (size_t i = 0; i < part.size(); ++i) {
        if (part[i] == '%' && i + 2 < part.size()) {
            out += static_cast<char>(std::stoi(part.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += part[i];
        }
    }
    return out;
}

std::string WithCrLf(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)Engine::PlatformFacts::OsReleaseName(text);
    const size_t half = size / 2;
    (void)Engine::PlatformFacts::FirmwareModel(text.substr(0, half), text.substr(half));

    Engine::Runtime runtime;
    std::string link;
    Engine::PlatformUtil::UseBackend(runtime, {{}, [&link](const std::string& url) {
                                                   link = url;
                                                   return true;
                                               }});
    const std::string subject = text.substr(0, half), body = text.substr(half);
    Engine::PlatformUtil::ETShowMailComposer("help@example.org", subject, body);
    const std::string prefix = "mailto:help@example.org?subject=";
    const size_t bodyAt = link.find("&body=");
    if (link.compare(0, prefix.size(), prefix) != 0 || bodyAt == std::string::npos ||
        link.find('?', prefix.size()) != std::string::npos ||
        link.find('&', bodyAt + 1) != std::string::npos ||
        Decoded(link.substr(prefix.size(), bodyAt - prefix.size())) != WithCrLf(subject) ||
        Decoded(link.substr(bodyAt + 6)) != WithCrLf(body))
        std::abort();
    return 0;
}
