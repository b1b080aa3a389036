// The alert's pending callback, the links handed to the system and what becomes of a link the
// system cannot open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Application.h"
#include "platform/device/PlatformUtil.h"
#include "platform/testing/Harness.h"

using Engine::PlatformUtil;

namespace {

// What the replaced backend was asked to do. linksOpen is read at each link, so a test can change
// the answer after the backend is installed.
struct Recorded {
    std::vector<std::pair<std::string, std::string>> alerts;  // title, message
    std::vector<std::string> links;
    bool linksOpen = true;
};

// Both callbacks hold the shared pointer, so the record outlives a caller that drops the result.
// The recording backend never closes an alert by itself: a test plays the closing by calling
// OnMessageComplete.
std::shared_ptr<Recorded> Record(Engine::Runtime& runtime) {
    auto recorded = std::make_shared<Recorded>();
    PlatformUtil::UseBackend(runtime,
                             {[recorded](const std::string& title, const std::string& message) {
                                  recorded->alerts.emplace_back(title, message);
                              },
                              [recorded](const std::string& url) {
                                  recorded->links.push_back(url);
                                  return recorded->linksOpen;
                              }});
    return recorded;
}

// The text a percent-encoded part stands for.
std::string Decoded(const std::string& part) {
    std::string out;
    for (size_t i = 0; i < part.size(); ++i) {
        // Needs two characters after the sign: in "%D1" the index is 0 and 0 + 2 < 3 holds. A "%"
        // too near the end is copied as it is.
        if (part[i] == '%' && i + 2 < part.size()) {
            out += static_cast<char>(std::stoi(part.substr(i + 1, 2), nullptr, 16));
            // Skips the two digits; the loop's own step passes the sign.
            i += 2;
        } else {
            out += part[i];
        }
    }
    return out;
}

}  // namespace

TEST(PlatformUtil, TheAlertsClosingRunsThePendingCallbackOnceAndForgetsIt) {
    Engine::Testing::Harness h;
    const auto recorded = Record(h.runtime());
    int calls = 0;
    PlatformUtil::SetOnMessagePopupComplete([&calls] { ++calls; });
    PlatformUtil::ShowAlert("Error", "You are in off-line mode.");
    ASSERT_EQ(recorded->alerts.size(), 1u);
    EXPECT_EQ(recorded->alerts[0],
              std::make_pair(std::string("Error"), std::string("You are in off-line mode.")));
    EXPECT_EQ(calls, 0) << "the callback waits for the alert to close";

    PlatformUtil::OnMessageComplete();
    EXPECT_EQ(calls, 1);
    PlatformUtil::OnMessageComplete();
    EXPECT_EQ(calls, 1) << "closing again consumes nothing";

    // A new alert must not bring back the callback that has already run.
    PlatformUtil::ShowAlert("Again", "no new callback");
    PlatformUtil::OnMessageComplete();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(recorded->alerts.size(), 2u);
}

TEST(PlatformUtil, ACallbackSetInsideTheCallbackWaitsForTheNextAlert) {
    Engine::Testing::Harness h;
    Record(h.runtime());
    std::vector<std::string> calls;
    // The pending callback has to be taken out before it is called. Clearing it afterwards would
    // wipe out "second", and looping until none is left would run "second" in the same closing.
    PlatformUtil::SetOnMessagePopupComplete([&calls] {
        calls.push_back("first");
        PlatformUtil::SetOnMessagePopupComplete([&calls] { calls.push_back("second"); });
    });
    PlatformUtil::ShowAlert("A", "a");
    PlatformUtil::OnMessageComplete();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    PlatformUtil::ShowAlert("B", "b");
    PlatformUtil::OnMessageComplete();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST(PlatformUtil, WithoutAWindowTheAlertIsLoggedAndClosesAtOnce) {
    // A headless run has no window to put a message box over; it must not wait for a click.
    Engine::Testing::Harness h;
    int calls = 0;
    // Set before ShowAlert because this alert closes inside that call; no backend is installed
    // here, and nobody calls OnMessageComplete.
    PlatformUtil::SetOnMessagePopupComplete([&calls] { ++calls; });
    PlatformUtil::ShowAlert("Error", "No connection");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(h.log().Contains("PlatformUtil: alert \"Error\": No connection"));
}

// Letters, digits and "-._~" stay, and each other byte becomes "%" with two capital hex digits. A
// space is %20, not "+". The line break case holds a lone LF, a CR LF pair and a lone CR, and each
// comes out as one %0D%0A. A Cyrillic letter is two UTF-8 bytes, so "ё" gives %D1%91. An empty
// body still leaves "&body=" in the link.
TEST(PlatformUtil, TheMailLinkCarriesSubjectAndBodyWhole) {
    struct Case {
        const char* what;
        std::string subject, body, link;
    } cases[] = {
        {"plain words", "Hi", "Yo", "mailto:help@example.org?subject=Hi&body=Yo"},
        {"reserved characters", "A & B? 50% #1", "x=1&y=2?z+w/v",
         "mailto:help@example.org?subject=A%20%26%20B%3F%2050%25%20%231"
         "&body=x%3D1%26y%3D2%3Fz%2Bw%2Fv"},
        {"line breaks become CR LF, once", "s", "a\nb\r\nc\rd",
         "mailto:help@example.org?subject=s&body=a%0D%0Ab%0D%0Ac%0D%0Ad"},
        {"unreserved characters stay", "a-b.c_d~e", "",
         "mailto:help@example.org?subject=a-b.c_d~e&body="},
        {"UTF-8 bytes", "Привет", "ё",
         "mailto:help@example.org?subject=%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82&body=%D1%91"},
    };
    for (const Case& c : cases) {
        // A new harness and record for each case, so the link is at index 0 every time.
        Engine::Testing::Harness h;
        const auto recorded = Record(h.runtime());
        PlatformUtil::ETShowMailComposer("help@example.org", c.subject, c.body);
        ASSERT_EQ(recorded->links.size(), 1u) << c.what;
        EXPECT_EQ(recorded->links[0], c.link) << c.what;
    }
}

TEST(PlatformUtil, AMailBodyDecodesToWhatWasWritten) {
    Engine::Testing::Harness h;
    const auto recorded = Record(h.runtime());
    // Already uses CR LF, so decoding gives back exactly this text; a lone LF would return as CR
    // LF.
    const std::string body = "Hello!\r\n\r\nDevice: PC & more?\r\nTime: 24.12.2026 UTC+-3";
    PlatformUtil::ETShowMailComposer("help@example.org", "Brushling 1.0 (EN)", body);
    ASSERT_EQ(recorded->links.size(), 1u);
    const std::string& link = recorded->links[0];
    const size_t query = link.find('?');
    const size_t bodyAt = link.find("&body=");
    ASSERT_NE(query, std::string::npos);
    ASSERT_NE(bodyAt, std::string::npos);
    // A bare "?" or "&" from the text would split the link in the wrong place; the body holds both
    // on purpose.
    EXPECT_EQ(link.find('?', query + 1), std::string::npos) << "one query";
    EXPECT_EQ(link.find('&', bodyAt + 1), std::string::npos) << "two parts";
    // 9 is the length of "?subject=", and the 6 below that of "&body=".
    EXPECT_EQ(Decoded(link.substr(query + 9, bodyAt - query - 9)), "Brushling 1.0 (EN)");
    EXPECT_EQ(Decoded(link.substr(bodyAt + 6)), body);
}

TEST(PlatformUtil, TheStoreLinkNamesTheAppsPackage) {
    Engine::Testing::Harness h;
    const auto recorded = Record(h.runtime());
    PlatformUtil::OpenAppStore();
    EXPECT_EQ(recorded->links,
              std::vector<std::string>{"market://details?id=" + Engine::Application::identifier()});
}

TEST(PlatformUtil, ALinkNothingOpensIsLoggedWithoutItsQuery) {
    Engine::Testing::Harness h;
    const auto recorded = Record(h.runtime());
    recorded->linksOpen = false;
    // The log keeps only what stands before the "?", since the query may carry a token or the text
    // of a mail. The mail composer's link takes the same path, so it gets the same kind of
    // warning.
    EXPECT_FALSE(Engine::Device::OpenURL("https://example.org/page?token=secret"));
    PlatformUtil::ETShowMailComposer("help@example.org", "private subject", "private body");
    EXPECT_EQ(recorded->links.size(), 2u);
    const std::vector<std::string> warnings = h.log().Texts(Engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "Device: cannot open https://example.org/page");
    EXPECT_EQ(warnings[1], "Device: cannot open mailto:help@example.org");

    recorded->linksOpen = true;
    EXPECT_TRUE(Engine::Device::OpenURL("https://example.org/"));
    // Still the two from before: a link that opens adds no warning.
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Warning), 2);
}
