// What a replay error repeats of the file: a binary file's bytes and huge tokens reach the terminal
// only escaped and cut.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/ReplayScript.h"

namespace {

// Parsing has to fail here. The check doesn't stop the test, so if the text were accepted the
// caller would go on with whatever message `err` holds.
std::string ErrorFor(const std::string& text) {
    Engine::ReplayScript script;
    Engine::ReplayError err;
    EXPECT_FALSE(Engine::ParseReplay(text, "bad.replay", &script, &err));
    return err.message;
}

// Only printable ASCII, apart from the "…" that marks a cut.
bool Printable(std::string text) {
    // The ellipsis is several bytes in UTF-8, each of them above 0x7F, so every occurrence has to
    // go before the byte scan or a correct cut would count as unprintable.
    for (std::size_t at; (at = text.find("…")) != std::string::npos;)
        text.erase(at, std::string("…").size());
    for (unsigned char c : text)
        if (c < 0x20 || c >= 0x7F) return false;
    return true;
}

// The ELF literal is split because `\x7FE` would read as one longer hex escape. Its length of 7 is
// one byte, three letters and three bytes. The NUL is appended as a counted string, since a plain
// literal would end there. In the last case the backslash itself is doubled, so file text that
// looks like an escape can't be mistaken for one.
TEST(ReplayEcho, EscapesBytesThatAreNotPrintable) {
    struct Case {
        std::string text;
        std::string mentions;
    } cases[] = {
        {std::string("\x7F"
                     "ELF\x02\x01\x01",
                     7) +
             std::string(1, '\0') + "\x1B[2J",
         "unknown command '\\x7FELF\\x02\\x01\\x01\\x00\\x1B[2J'"},
        {"key \xD0\x9F\xFF", "unknown key '\\xD0\\x9F\\xFF'"},
        {"wait \x07", "got '\\x07'"},
        {"tap 1 2\x08", "got '2\\x08'"},
        {"key back\\slash", "unknown key 'back\\\\slash'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mentions);
        const std::string message = ErrorFor(c.text);
        EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
        EXPECT_TRUE(Printable(message)) << message;
    }
}

// Each input puts a 10 MiB token in a different place: command, key name, number or frame count.
// The zeros are all digits but still amount to 0 frames, which `drag` refuses. Each `\x01` takes
// four characters once escaped, so the size limit has to hold for the escaped text too.
TEST(ReplayEcho, CutsAHugeTokenWithAnEllipsis) {
    const std::string huge(10 << 20, 'A');
    const std::string zeros(10 << 20, '0');
    const std::string binary(10 << 20, '\x01');
    for (const std::string& text :
         {huge, "key " + huge, "wait " + huge, "tap 1 " + huge, "drag 0 0 1 1 " + zeros, binary}) {
        // Only the first 16 bytes label the case, so a failure doesn't print megabytes.
        SCOPED_TRACE(text.substr(0, 16));
        const std::string message = ErrorFor(text);
        EXPECT_LT(message.size(), 300u) << message.substr(0, 300);
        // The cut mark stands directly before the closing quote, inside the quoted token.
        EXPECT_NE(message.find("…'"), std::string::npos) << message.substr(0, 300);
        EXPECT_TRUE(Printable(message)) << message.substr(0, 300);
    }
}

// A token of 32 characters must still come back uncut.
TEST(ReplayEcho, ShortTokensAreRepeatedWhole) {
    const std::string token(32, 'Q');
    EXPECT_NE(ErrorFor(token).find("'" + token + "'"), std::string::npos);
}

}  // namespace
