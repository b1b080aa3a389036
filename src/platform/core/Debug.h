#pragma once
// Debug: the engine's log. Lines go to stderr and to every capture that is open (tests read them).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/StringFormat.h"

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Debug {
void Log(const std::string& text);
void LogWarning(const std::string& text);
void LogError(const std::string& text);
void Write(LogLevel level, const std::string& text);

// "{0}"-style formatting, as StringFormat does.
template <class... Args>
void LogFormat(const std::string& format, const Args&... args) {
    Log(StringFormat(format, args...));
}
template <class... Args>
void LogWarningFormat(const std::string& format, const Args&... args) {
    LogWarning(StringFormat(format, args...));
}
template <class... Args>
void LogErrorFormat(const std::string& format, const Args&... args) {
    LogError(StringFormat(format, args...));
}
}  // namespace Debug

// Collects the log lines written while it is open; optionally keeps them off stderr.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(const std::string& text) const;
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    friend void Debug::Write(LogLevel, const std::string&);
    std::vector<LogLine> lines_;
    bool echo_;
    LogCapture* previous_;
};

}  // namespace Engine
