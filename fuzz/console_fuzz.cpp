// Feeds arbitrary bytes to the debug console as typed lines, as a replay's `console` lines would:
// each line is split into words and run; whatever it holds, the reply is text, the transcript
// stays within its bound and the command sees the words the split gave.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/console/DebugConsole.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::DebugConsole console;
    std::vector<std::string> seen;
    console.RegisterCommand("echo", "Repeats the words", [&](const std::vector<std::string>& w) {
        seen = w;
        std::string reply;
        for (const std::string& word : w)
            reply += word + "\n";
        return reply;
    });
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        const auto words = Engine::DebugConsole::SplitWords(line);
        seen.clear();
        console.SetInput(line);
        console.Submit();
        if (!words.empty() && words[0] == "echo" && seen != words) std::abort();
        for (const std::string& w : words)
            if (w.empty() || w.find_first_of(" \t\r\n") != std::string::npos) std::abort();
        if (console.transcript().size() > Engine::DebugConsole::kTranscriptLines) std::abort();
        at = end + 1;
    }
    return 0;
}
