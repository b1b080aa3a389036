#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// ctest gives every test program the drivers that need no display and no sound card and, in a
// sanitizer build, the options its leak check relies on (cmake/Modules.cmake).

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The value a sanitizer runtime takes for `flag` from its options: the last one given wins.
std::string FlagValue(const std::string& options, const std::string& flag) {
    std::string value;
    for (size_t start = 0; start <= options.size();) {
        size_t end = options.find_first_of(":, \t\n", start);
        if (end == std::string::npos) end = options.size();
        const std::string item = options.substr(start, end - start);
        if (item.rfind(flag + "=", 0) == 0) value = item.substr(flag.size() + 1);
        start = end + 1;
    }
    return value;
}

bool On(const std::string& value) {
    return value == "1" || value == "true";
}
bool Off(const std::string& value) {
    return value == "0" || value == "false";
}

// Started by hand, a program has none of it; that is no fault of the test set-up.
bool StartedByCtest() {
    return !Env("SDL_VIDEODRIVER").empty();
}

}  // namespace

TEST(TestEnvironment, FlagValueTakesTheLastOneGiven) {
    EXPECT_EQ(FlagValue("detect_leaks=1:intercept_tls_get_addr=0:", "detect_leaks"), "1");
    EXPECT_EQ(FlagValue("detect_leaks=1:x=2:detect_leaks=0", "detect_leaks"), "0");
    EXPECT_EQ(FlagValue("leaks=1,detect_leaks=true", "detect_leaks"), "true");
    EXPECT_EQ(FlagValue("", "detect_leaks"), "");
}

TEST(TestEnvironment, EveryVariableArrives) {
    if (!StartedByCtest()) GTEST_SKIP() << "not started by ctest";
    EXPECT_EQ(Env("SDL_VIDEODRIVER"), "offscreen");
    EXPECT_EQ(Env("SDL_AUDIODRIVER"), "dummy");
}

#if defined(__SANITIZE_ADDRESS__)
TEST(TestEnvironment, SanitizerRunChecksLeaksWithoutTheTlsHookAndPrintsStacks) {
    if (!StartedByCtest()) GTEST_SKIP() << "not started by ctest";
    const std::string asan = Env("ASAN_OPTIONS"), ubsan = Env("UBSAN_OPTIONS");
    RecordProperty("ASAN_OPTIONS", asan);
    RecordProperty("UBSAN_OPTIONS", ubsan);
    EXPECT_TRUE(On(FlagValue(asan, "detect_leaks"))) << "ASAN_OPTIONS=" << asan;
    EXPECT_TRUE(Off(FlagValue(asan, "intercept_tls_get_addr"))) << "ASAN_OPTIONS=" << asan;
    EXPECT_TRUE(On(FlagValue(ubsan, "print_stacktrace"))) << "UBSAN_OPTIONS=" << ubsan;
}
#endif
