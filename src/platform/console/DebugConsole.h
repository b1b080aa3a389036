#pragma once
// DebugConsole: the run's in-app console for developers and testers. Modules register named
// commands with a description and a handler; a typed line is split into words at spaces and
// tabs, and the command named by the first word gets all of them (the command itself first)
// and answers with a reply text:
//
//     Engine::DebugConsole::Of(runtime).RegisterCommand(
//         "showInternetStatus", "Show Internet Status",
//         [this](const std::vector<std::string>& words) { return CMDShowInternetStatus(words); });
//     console.Execute("showInternetStatus 1");   // the handler's reply
//
// Names are matched exactly, one word each; "help" is built in and lists every command with
// its description. The console keeps what was typed and answered (the transcript, the newest
// last, at most kTranscriptLines) and the line being typed, for its window (DebugConsoleWindow)
// to draw. A handler that throws answers "Error: " and the exception's text; the console goes on.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Runtime;

class DebugConsole {
public:
    using Handler = std::function<std::string(const std::vector<std::string>& words)>;
    struct Command {
        std::string name;
        std::string description;
        Handler handler;
    };
    static constexpr std::size_t kTranscriptLines = 200;

    // The console of `runtime`, made on first use.
    static DebugConsole& Of(Runtime& runtime);
    // Whether `runtime` has made its console yet.
    static DebugConsole* Find(Runtime& runtime);

    // False, with the reason in `error`, for an empty name, one with spaces, "help", or a name
    // already taken.
    bool RegisterCommand(const std::string& name, const std::string& description, Handler handler,
                         std::string* error = nullptr);
    // False when there was no such command.
    bool UnregisterCommand(const std::string& name);
    bool HasCommand(const std::string& name) const;
    // In the order they were registered.
    const std::vector<Command>& commands() const { return commands_; }

    static std::vector<std::string> SplitWords(const std::string& line);
    // Runs the line and returns the reply (empty for a blank line); both go to the transcript.
    std::string Execute(const std::string& line);

    // The window's state: open or not, the line being typed, the transcript and the lines run.
    bool isOpen() const { return open_; }
    void SetOpen(bool open);
    const std::string& input() const { return input_; }
    void SetInput(const std::string& text);
    // Runs the line being typed and empties it.
    void Submit();
    const std::deque<std::string>& transcript() const { return transcript_; }
    const std::vector<std::string>& history() const { return history_; }

private:
    std::string Help() const;
    void AddToTranscript(const std::string& text);

    std::vector<Command> commands_;
    bool open_ = false;
    std::string input_;
    std::deque<std::string> transcript_;
    std::vector<std::string> history_;
};

}  // namespace Engine
