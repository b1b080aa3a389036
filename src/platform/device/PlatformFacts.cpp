/*
 * Answers which platform, system and device the run is on, letting values simulated for the
 * current run win over the real ones. Simulated values live in the current Runtime's statics;
 * without a runtime the queries go straight to the real sources. On Linux the system and model
 * come from the os-release files, uname and the firmware tables, whose raw text passes through
 * small parsers that can also be called on their own.
 */
#include "platform/device/PlatformFacts.h"

#include <SDL.h>

#if defined(__linux__)
#include <sys/utsname.h>
#endif

#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "platform/core/Runtime.h"

namespace Engine::PlatformFacts {

namespace {
// An empty optional means not simulated; a set one wins even when its string is empty.
struct Simulated {
    std::optional<RuntimePlatform> platform;
    std::optional<std::string> model, operatingSystem;
};

Simulated* SimulatedIfAny() {
    return Runtime::HasCurrent() ? &Runtime::Current().Statics<Simulated>() : nullptr;
}
}  // namespace

RuntimePlatform Platform() {
    if (Runtime::HasCurrent())
        if (auto p = Runtime::Current().Statics<Simulated>().platform) return *p;
    return Application::platform();
}

bool RunsOnAndroid() {
    return Platform() == RuntimePlatform::Android;
}

// Needs a current runtime, since the value is stored in its statics.
void SimulatePlatform(RuntimePlatform platform) {
    Runtime::Current().Statics<Simulated>().platform = platform;
}

namespace {

std::string Trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// An os-release value: shell-style quotes removed, their escapes undone.
std::string Unquoted(const std::string& value) {
    if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') ||
        value.back() != value.front())
        return value;
    std::string out;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
        // A backslash is dropped and the character after it kept, so "a\"b" becomes a"b. The bound
        // leaves a backslash just before the closing quote as text, so the quote is never taken
        // for content.
        if (value[i] == '\\' && i + 2 < value.size()) ++i;
        out += value[i];
    }
    return out;
}

// A file that cannot be opened reads as empty, which the callers treat like one that names
// nothing.
std::string FileText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return text;
}

// What firmware tables say when the maker left the field unset.
bool IsPlaceholder(const std::string& field) {
    // The whole field is compared in lower case, so "NONE" is dropped but a longer name that
    // merely contains "none" stays.
    std::string lower;
    for (char c : field)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* placeholder :
         {"to be filled by o.e.m.", "system product name", "system manufacturer", "default string",
          "not applicable", "not specified", "none", "unknown", "o.e.m.", "oem"})
        if (lower == placeholder) return true;
    return false;
}

}  // namespace

std::string OsReleaseName(const std::string& text) {
    std::string pretty, name, version;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        line = Trimmed(line);
        const size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        const std::string value = Trimmed(Unquoted(line.substr(equals + 1)));
        if (key == "PRETTY_NAME") pretty = value;
        if (key == "NAME") name = value;
        if (key == "VERSION") version = value;
    }
    // Without PRETTY_NAME, the name "Debian GNU/Linux" and version "12 (bookworm)" give "Debian
    // GNU/Linux 12 (bookworm)"; a version alone gives an empty result.
    if (!pretty.empty()) return pretty;
    if (name.empty()) return "";
    return version.empty() ? name : name + " " + version;
}

std::string FirmwareModel(const std::string& vendor, const std::string& product) {
    std::string model;
    // Trimmed before the placeholder test, because the firmware files end in a line break that
    // would spoil the match.
    for (std::string field : {Trimmed(vendor), Trimmed(product)}) {
        if (field.empty() || IsPlaceholder(field)) continue;
        // The space goes in only after a kept field: "Default string" with "B550" gives "B550".
        model += (model.empty() ? "" : " ") + field;
    }
    return model;
}

std::string OperatingSystem() {
    if (const Simulated* simulated = SimulatedIfAny(); simulated && simulated->operatingSystem)
        return *simulated->operatingSystem;
#if defined(__linux__)
    std::string name = OsReleaseName(FileText("/etc/os-release"));
    // Tried when the first file is absent or names no system.
    if (name.empty()) name = OsReleaseName(FileText("/usr/lib/os-release"));
    utsname kernel{};
    const bool haveKernel = uname(&kernel) == 0;
    const std::string kernelText =
        haveKernel ? std::string(kernel.sysname) + " " + kernel.release : std::string();
    // Either source can fail alone: without a name the kernel text stands by itself, and without
    // both SDL's platform name keeps the answer from being empty.
    if (name.empty()) return haveKernel ? kernelText : std::string(SDL_GetPlatform());
    return haveKernel ? name + ", " + kernelText : name;
#else
    return SDL_GetPlatform();
#endif
}

std::string DeviceModel() {
    if (const Simulated* simulated = SimulatedIfAny(); simulated && simulated->model)
        return *simulated->model;
#if defined(__linux__)
    return FirmwareModel(FileText("/sys/class/dmi/id/sys_vendor"),
                         FileText("/sys/class/dmi/id/product_name"));
#else
    return "";
#endif
}

void SimulateDevice(const std::string& model, const std::string& operatingSystem) {
    Simulated& simulated = Runtime::Current().Statics<Simulated>();
    simulated.model = model;
    simulated.operatingSystem = operatingSystem;
}

}  // namespace Engine::PlatformFacts
