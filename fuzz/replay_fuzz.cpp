// Feeds arbitrary bytes to the replay script parser, as a damaged or hostile --replay file would.
// A script that parses is also played for a bounded number of frames; a refused one, or one
// stopped by a target it cannot find, must say why in a short line that is safe to print.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/input/ReplayScript.h"

namespace {

// Finds targets of even length and refuses the others, so both outcomes of a tap-on are played.
struct NullSink : Engine::ReplaySink {
    bool Locate(const std::string& target, float* x, float* y, std::string* why) override {
        *x = *y = 1;
        if (target.size() % 2 == 0) return true;
        *why = "not here";
        return false;
    }
    void State(const std::string&) override {}
    void TouchDown(int, float, float) override {}
    void TouchMove(int, float, float) override {}
    void TouchUp(int) override {}
    void KeyDown(const std::string&) override {}
    void KeyUp(const std::string&) override {}
    void Scroll(float) override {}
    void Screenshot(const std::string&) override {}
    void Quit() override {}
};

// Printable ASCII only, apart from the "…" that marks a cut word.
bool SafeToPrint(std::string text) {
    for (std::size_t at; (at = text.find("…")) != std::string::npos;)
        text.erase(at, std::string("…").size());
    for (unsigned char c : text)
        if (c < 0x20 || c >= 0x7F) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Engine::ReplayScript script;
    Engine::ReplayError error;
    if (!Engine::ParseReplay(text, "fuzz.replay", &script, &error)) {
        if (error.message.empty() || error.message.size() > 400 || !SafeToPrint(error.message))
            std::abort();
        return 0;
    }
    Engine::ReplayPlayer player(std::move(script));
    NullSink sink;
    for (int frame = 0; frame < 2000 && !player.finished(); ++frame)
        player.BeginFrame(sink);
    if (const Engine::ReplayError* stopped = player.error())
        if (stopped->message.size() > 400 || !SafeToPrint(stopped->message)) std::abort();
    return 0;
}
