/*
 * Sends each log line to the innermost open LogCapture, and to stderr when none is open or that
 * capture echoes. Captures form a stack through previous_: opening one makes it current, closing
 * it puts back the one before, so they must close in reverse order of opening.
 */
#include "platform/core/Debug.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

namespace {
// The innermost open capture. The log is the one process-wide channel: it must work before any
// runtime exists (command-line errors) and after the last one has gone.
LogCapture*& CurrentCapture() {
    static LogCapture* current = nullptr;
    return current;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        default:
            return "";
    }
}
}  // namespace

namespace Debug {
void Write(LogLevel level, const std::string& text) {
    LogCapture* capture = CurrentCapture();
    // An outer capture does not receive lines written while an inner one is open. The text is
    // stored without the level prefix, which only stderr gets.
    if (capture) capture->lines_.push_back({level, text});
    if (!capture || capture->echo_) std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
}
void Log(const std::string& text) {
    Write(LogLevel::Info, text);
}
void LogWarning(const std::string& text) {
    Write(LogLevel::Warning, text);
}
void LogError(const std::string& text) {
    Write(LogLevel::Error, text);
}
}  // namespace Debug

LogCapture::LogCapture(bool echo) : echo_(echo), previous_(CurrentCapture()) {
    CurrentCapture() = this;
}

LogCapture::~LogCapture() {
    CurrentCapture() = previous_;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& line : lines_)
        if (line.level == level) out.push_back(line.text);
    return out;
}

// Case-sensitive substring search over lines of every level; an empty text matches as soon as one
// line was captured.
bool LogCapture::Contains(const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace Engine
