/*
 * Keeps a runtime's commands and runs typed lines against them. Execute splits a line into words,
 * looks up the first among the commands and returns the handler's reply, while the line and the
 * reply go into a transcript of bounded length. Submit feeds it the line held in input_. SetOpen,
 * SetInput and Submit ask for a redraw, since they change what the window shows; Execute by itself
 * does not.
 */
#include "platform/console/DebugConsole.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "platform/core/Runtime.h"

namespace Engine {

namespace {
constexpr const char* kHelp = "help";
}

DebugConsole& DebugConsole::Of(Runtime& runtime) {
    if (DebugConsole* console = runtime.Service<DebugConsole>()) return *console;
    return runtime.SetService(std::make_shared<DebugConsole>());
}

DebugConsole* DebugConsole::Find(Runtime& runtime) {
    return runtime.Service<DebugConsole>();
}

bool DebugConsole::RegisterCommand(const std::string& name, const std::string& description,
                                   Handler handler, std::string* error) {
    std::string why;
    // Execute takes the first word as the name, so a name with a blank in it could never be
    // matched. The first rule broken gives the reason, and the list stays as it was.
    if (name.empty() || name.find_first_of(" \t\r\n") != std::string::npos)
        why = "a command's name is one word";
    else if (name == kHelp || HasCommand(name))
        why = "there is a command \"" + name + "\" already";
    else if (!handler)
        why = "the command \"" + name + "\" has no handler";
    if (!why.empty()) {
        if (error) *error = why;
        return false;
    }
    commands_.push_back({name, description, std::move(handler)});
    return true;
}

bool DebugConsole::UnregisterCommand(const std::string& name) {
    auto it = std::find_if(commands_.begin(), commands_.end(),
                           [&](const Command& c) { return c.name == name; });
    if (it == commands_.end()) return false;
    commands_.erase(it);
    return true;
}

bool DebugConsole::HasCommand(const std::string& name) const {
    return std::any_of(commands_.begin(), commands_.end(),
                       [&](const Command& c) { return c.name == name; });
}

std::vector<std::string> DebugConsole::SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    // For " a  bc" the first word starts at 1 and ends at 2, the next starts at 4 and has no end.
    // `at` then becomes npos, from which the search finds nothing, so the loop ends.
    while ((at = line.find_first_not_of(" \t\r\n", at)) != std::string::npos) {
        const std::size_t end = line.find_first_of(" \t\r\n", at);
        words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end;
    }
    return words;
}

std::string DebugConsole::Execute(const std::string& line) {
    const std::vector<std::string> words = SplitWords(line);
    if (words.empty()) return {};
    AddToTranscript("> " + line);
    // Recorded before the command is looked up, so unknown and failing lines can be recalled too.
    history_.push_back(line);
    std::string reply;
    if (words[0] == kHelp) {
        reply = Help();
    } else {
        auto it = std::find_if(commands_.begin(), commands_.end(),
                               [&](const Command& c) { return c.name == words[0]; });
        if (it == commands_.end()) {
            reply = "Unknown command \"" + words[0] + "\"; type help for the list";
        } else {
            // The handler may unregister its own command: run a copy.
            const Handler handler = it->handler;
            try {
                reply = handler(words);
            } catch (const std::exception& e) {
                reply = std::string("Error: ") + e.what();
            } catch (...) {
                reply = "Error: the command failed";
            }
        }
    }
    AddToTranscript(reply);
    return reply;
}

void DebugConsole::SetOpen(bool open) {
    // Setting the state it already has asks for no redraw.
    if (open_ == open) return;
    open_ = open;
    Runtime::RequestRedrawOfCurrent();
}

void DebugConsole::SetInput(const std::string& text) {
    if (input_ == text) return;
    input_ = text;
    Runtime::RequestRedrawOfCurrent();
}

void DebugConsole::Submit() {
    // A copy, because SetInput overwrites input_. The input is emptied before the line runs, so
    // text that a handler puts there stays.
    const std::string line = input_;
    SetInput("");
    Execute(line);
    Runtime::RequestRedrawOfCurrent();
}

std::string DebugConsole::Help() const {
    std::string text = "help - The commands and what they do";
    for (const Command& c : commands_)
        text += "\n" + c.name + " - " + c.description;
    return text;
}

void DebugConsole::AddToTranscript(const std::string& text) {
    std::size_t at = 0;
    // An empty text still adds one empty line, and "a\n" adds "a" and an empty one, because `at`
    // may equal the size.
    while (at <= text.size()) {
        const std::size_t end = text.find('\n', at);
        transcript_.push_back(
            text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    while (transcript_.size() > kTranscriptLines)
        transcript_.pop_front();
}

}  // namespace Engine
