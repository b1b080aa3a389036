/*
 * Checks how a language tag is derived from two locale strings and how a test override replaces
 * the tag read from the machine. The override test runs three harnesses one after another, because
 * an override lasts only as long as the harness in which it was set.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/device/SystemLanguage.h"
#include "platform/testing/Harness.h"

namespace SystemLanguage = Engine::SystemLanguage;

namespace {

struct Environment {
    const char* lcAll;
    const char* lang;
    std::optional<std::string> tag;
};

TEST(SystemLanguage, ReadsLcAllBeforeLangAndSkipsValuesThatNameNoLanguage) {
    const Environment cases[] = {
        {"ru_RU.UTF-8", "en_US.UTF-8", "ru-RU"},
        {nullptr, "de_DE.UTF-8@euro", "de-DE"},
        {"C", "fr_FR", "fr-FR"},
        {"", "pt_BR.UTF-8", "pt-BR"},
        {"POSIX", nullptr, std::nullopt},
        {nullptr, nullptr, std::nullopt},
    };
    for (const Environment& c : cases)
        EXPECT_EQ(SystemLanguage::FromEnvironment(c.lcAll, c.lang), c.tag)
            << (c.lcAll ? c.lcAll : "-") << " / " << (c.lang ? c.lang : "-");
}

TEST(SystemLanguage, AnOverrideHoldsForItsRuntimeOnly) {
    // The machine's own tag can be anything, even none, so the first harness records it and the
    // last one compares against it.
    std::optional<std::string> device;
    {
        Engine::Testing::Harness h;
        device = SystemLanguage::Read();
    }
    {
        Engine::Testing::Harness h;
        SystemLanguage::SetOverrideForTests("xx-YY");
        EXPECT_EQ(SystemLanguage::Read(), "xx-YY");
        // An empty override acts as a failed read: no tag, and a filled error.
        SystemLanguage::SetOverrideForTests("");
        std::string error;
        EXPECT_EQ(SystemLanguage::Read(&error), std::nullopt);
        EXPECT_FALSE(error.empty());
    }
    Engine::Testing::Harness fresh;
    EXPECT_EQ(SystemLanguage::Read(), device);
}

}  // namespace
