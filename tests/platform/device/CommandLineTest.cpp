/*
 * Checks how command-line words become launch options: defaults, accepted spellings, error texts,
 * the data folder and the usage text. The parsing tests hand a list of words to Parse, which wraps
 * them in Args as an argv for main, calls Engine::ParseCommandLine and returns its verdict; the
 * results land in a LaunchOptions and an error string that the test owns. One test changes
 * XDG_DATA_HOME and HOME for the whole process and puts them back at its end. The last one also
 * builds a Runtime, to see the app's identity arrive in Application.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Application.h"
#include "platform/core/Runtime.h"
#include "platform/device/CommandLine.h"

using Engine::LaunchOptions;

namespace {

// argv as main receives it, program name first.
struct Args {
    // The program name goes in before any pointer is taken: an insert moves the strings, and
    // pointers taken earlier could dangle. For the same reason words must not change after
    // construction, and a copied Args would still point into the words of the first.
    explicit Args(std::vector<std::string> list) : words(std::move(list)) {
        words.insert(words.begin(), "brushling");
        for (std::string& w : words)
            pointers.push_back(w.data());
        // C promises that argv[argc] is null. The null is not counted in argc: an empty list gives
        // argc 1 and two pointers.
        pointers.push_back(nullptr);
    }
    int argc() const { return int(words.size()); }
    char** argv() { return pointers.data(); }
    std::vector<std::string> words;
    std::vector<char*> pointers;
};

// Args dies on return, so a pointer into argv kept in options would dangle by the time a test
// reads it.
bool Parse(std::vector<std::string> list, LaunchOptions* options, std::string* error) {
    Args args(std::move(list));
    return Engine::ParseCommandLine(args.argc(), args.argv(), options, error);
}

TEST(CommandLineTest, DefaultsWithoutFlags) {
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(Parse({}, &options, &error)) << error;
    EXPECT_FALSE(options.help);
    EXPECT_FALSE(options.headless);
    // A negative --frames and a --fixed-dt of 0 are refused, so these two defaults can't be
    // confused with a value that was given.
    EXPECT_EQ(options.frames, -1);
    EXPECT_EQ(options.fixedDt, 0);
    EXPECT_EQ(options.scene, "Scenes/Main");
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 800);
    EXPECT_FLOAT_EQ(options.dpi, 96);
    // Tells a default of 96 from a 96 asked for with --dpi.
    EXPECT_FALSE(options.dpiSet);
    EXPECT_EQ(options.safeInsets, Engine::ScreenState::Insets{});
    // The parsed folder is resolved: a home reached through a link reads as its target.
    EXPECT_EQ(
        options.dataDir,
        std::filesystem::weakly_canonical(Engine::DefaultDataDir(options.app.folderName)).string());
}

TEST(CommandLineTest, AntialiasModes) {
    struct Case {
        std::vector<std::string> args;
        int samples;
        bool smooth;
    };
    // Both "off" and "smooth" give 0 samples, so only smoothEdges tells them apart. Leaving the
    // flag out means the same as "smooth".
    for (const Case& c :
         {Case{{}, 0, true}, Case{{"--antialias", "msaa4"}, 4, false},
          Case{{"--antialias=msaa2"}, 2, false}, Case{{"--antialias", "off"}, 0, false},
          Case{{"--antialias", "smooth"}, 0, true}}) {
        // back() on an empty list is undefined, so the case without flags gets its own name.
        SCOPED_TRACE(c.args.empty() ? "default" : c.args.back());
        LaunchOptions options;
        std::string error;
        ASSERT_TRUE(Parse(c.args, &options, &error)) << error;
        EXPECT_EQ(options.msaaSamples, c.samples);
        EXPECT_EQ(options.smoothEdges, c.smooth);
    }
}

TEST(CommandLineTest, GoodFlags) {
    LaunchOptions options;
    std::string error;
    // Mixes "--flag value" with "--flag=value". --report-timing takes no value, so "loose" is a
    // word of its own and goes to extra. After "--" nothing is read as a flag: the closing
    // "--frames" lands in extra too, instead of failing for want of a value.
    ASSERT_TRUE(
        Parse({"--headless",   "--frames",    "12",        "--fixed-dt=0.02", "--screenshot",
               "/shots/s.png", "--data-dir",  "/kid/data", "--size",          "640x480",
               "--dpi",        "326",         "--scene",   "Scenes/Test",     "--replay",
               "r.replay",     "--safe-area", "0,44,0,21", "--report-timing", "loose",
               "--",           "--frames"},
              &options, &error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 12);
    EXPECT_DOUBLE_EQ(options.fixedDt, 0.02);
    EXPECT_EQ(options.screenshot, "/shots/s.png");
    EXPECT_EQ(options.dataDir, "/kid/data");
    EXPECT_EQ(options.width, 640);
    EXPECT_EQ(options.height, 480);
    EXPECT_FLOAT_EQ(options.dpi, 326);
    EXPECT_TRUE(options.dpiSet);
    EXPECT_EQ(options.scene, "Scenes/Test");
    EXPECT_EQ(options.replay, "r.replay");
    EXPECT_EQ(options.safeInsets, (Engine::ScreenState::Insets{0, 44, 0, 21}));
    EXPECT_TRUE(options.reportTiming);
    EXPECT_EQ(options.extra, (std::vector<std::string>{"loose", "--frames"}));

    // options still holds the first parse's values, so 5 has to replace 12. A count of 0 is
    // accepted on the way, unlike a negative one.
    ASSERT_TRUE(Parse({"--frames", "0", "--frames", "5", "--help"}, &options, &error)) << error;
    EXPECT_EQ(options.frames, 5);  // the last one given
    EXPECT_TRUE(options.help);
}

TEST(CommandLineTest, BadFlagsAreClearErrors) {
    struct Case {
        std::vector<std::string> args;
        // A part of the error text that must appear, usually the refused value in quotes.
        const char* mentions;
    };
    // A following word that is a flag is not taken as a value ("--frames --headless"), yet "-3" is
    // taken and then refused as a number. An empty value after "=" does not borrow the next word,
    // and --help does not stop the checking of later flags. Insets must leave some screen: 640 +
    // 640 uses up all 1280 pixels. 300 + 200 = 500 would fit the default height of 800 but not
    // 480, so that check has to wait until --size has been read.
    const Case cases[] = {
        {{"--fly"}, "unknown flag '--fly'"},
        {{"-x"}, "unknown flag '-x'"},
        {{"--frames"}, "--frames needs a value (N)"},
        {{"--frames", "--headless"}, "--frames needs a value"},
        {{"--frames", "-3"}, "'-3'"},
        {{"--frames", "ten"}, "'ten'"},
        {{"--frames", "2.5"}, "'2.5'"},
        {{"--fixed-dt", "0"}, "--fixed-dt needs a positive number"},
        {{"--fixed-dt", "fast"}, "'fast'"},
        {{"--size", "0x5"}, "'0x5'"},
        {{"--size", "abc"}, "'abc'"},
        {{"--size", "640"}, "'640'"},
        {{"--size", "640x"}, "'640x'"},
        {{"--size", "-640x480"}, "'-640x480'"},
        {{"--size", "99999x10"}, "'99999x10'"},
        {{"--dpi", "0"}, "--dpi needs a positive number"},
        {{"--dpi", "inf"}, "'inf'"},
        {{"--screenshot="}, "--screenshot needs a non-empty value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--help", "--bogus"}, "unknown flag '--bogus'"},
        {{"--antialias", "fxaa"}, "--antialias needs msaa4, msaa2, smooth or off, got 'fxaa'"},
        {{"--safe-area", "1,2,3"}, "--safe-area needs four whole numbers of pixels"},
        {{"--safe-area", "1,2,3,4,5"}, "'1,2,3,4,5'"},
        {{"--safe-area", "1,-2,3,4"}, "'1,-2,3,4'"},
        {{"--safe-area", "1,2,x,4"}, "'1,2,x,4'"},
        {{"--safe-area", "1,2,3,"}, "'1,2,3,'"},
        {{"--safe-area", "1.5,2,3,4"}, "'1.5,2,3,4'"},
        {{"--safe-area=", "--headless"}, "--safe-area needs four"},
        // Checked against the final size, whichever flag comes first.
        {{"--safe-area", "640,0,640,0"},
         "--safe-area 640,0,640,0 leaves no screen within 1280x800"},
        {{"--safe-area", "0,300,0,200", "--size", "640x480"}, "leaves no screen within 640x480"},
        {{"--safe-area", "99999999999,0,0,0"}, "'99999999999,0,0,0'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        LaunchOptions options;
        // 77 is neither the default nor a value in the table, so a parser that resets the options
        // or writes frames before it fails is caught.
        options.frames = 77;
        std::string error;
        EXPECT_FALSE(Parse(c.args, &options, &error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(options.frames, 77) << "a failed parse leaves the options alone";
    }
}

TEST(CommandLineTest, DefaultDataDirFollowsXdg) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied because setenv may invalidate what getenv returned. From here on the saved pointers
    // only tell whether a variable was set, which an empty copy could not.
    const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";

    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(Engine::DefaultDataDir("brushling"), "/data/xdg/brushling");
    setenv("HOME", "/home/kid", 1);
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Engine::DefaultDataDir("brushling"), "/home/kid/.local/share/brushling");
    setenv("XDG_DATA_HOME", "relative/dir", 1);  // ignored, as XDG says
    EXPECT_EQ(Engine::DefaultDataDir("brushling"), "/home/kid/.local/share/brushling");

    // A variable that was unset is removed again, not left empty. A failed EXPECT does not end the
    // test, so these lines still run; an ASSERT above them could leave the changed values to later
    // tests.
    savedXdg ? setenv("XDG_DATA_HOME", xdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

TEST(CommandLineTest, UsageListsEveryFlag) {
    const std::string usage = Engine::UsageText("brushling");
    for (const char* flag :
         {"--help", "--headless", "--frames N", "--fixed-dt SECONDS", "--screenshot PATH",
          "--data-dir DIR", "--size WxH", "--dpi N", "--scene PATH", "--replay FILE",
          "--safe-area L,T,R,B", "--report-timing"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

TEST(CommandLineTest, TheAppsIdentityIsKeptAndNamesItsDataFolderAndUsage) {
    // The caller fills in app before parsing: the parser must leave it alone and take the default
    // data folder's name from it.
    LaunchOptions options;
    options.app.productName = "Sketchpad";
    options.app.folderName = "sketchpad";
    options.app.identifier = "org.example.sketchpad";
    std::string error;
    ASSERT_TRUE(Parse({"--frames", "3"}, &options, &error)) << error;
    EXPECT_EQ(options.app.productName, "Sketchpad");
    // weakly_canonical also accepts a path whose last parts don't exist, so the test needs no such
    // folder on disk.
    EXPECT_EQ(options.dataDir,
              std::filesystem::weakly_canonical(Engine::DefaultDataDir("sketchpad")).string());
    const std::string usage = Engine::UsageText("sketchpad");
    // rfind with position 0 looks only at the start, so this asks whether the text begins with
    // that line.
    EXPECT_EQ(usage.rfind("Usage: sketchpad [flags]\n", 0), 0u) << usage;
    EXPECT_NE(usage.find("(default: $XDG_DATA_HOME/sketchpad)"), std::string::npos) << usage;

    Engine::Runtime::Options runtimeOptions;
    runtimeOptions.app = options.app;
    Engine::Runtime runtime(runtimeOptions);
    // These getters are static and take no runtime: they answer with the identity handed to the
    // Runtime just built.
    EXPECT_EQ(Engine::Application::productName(), "Sketchpad");
    EXPECT_EQ(Engine::Application::identifier(), "org.example.sketchpad");
}

}  // namespace
