#include "platform/net/RedactedAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(RedactedAddress, LeavesOutCredentialsQueryAndFragment) {
    struct Case {
        const char* address;
        const char* logged;
    } cases[] = {
        {"http://user:hunter2@example.org/s.json?token=SECRET123", "http://example.org/s.json"},
        {"https://user@example.org:8443/a/b#part", "https://example.org:8443/a/b"},
        {"https://a:b@c@example.org/", "https://example.org/"},  // the last @ ends the user part
        {"http://user:pw@example.org", "http://example.org"},
        {"http://example.org/mail/a@b.json", "http://example.org/mail/a@b.json"},  // a path's @
        {"http://[::1]:8080/x?y", "http://[::1]:8080/x"},
        {"user:pw@example.org/x?k=v", "example.org/x"},  // curl reads this as http
        {"mailto:help@example.org?subject=Hi&body=Dear", "mailto:help@example.org"},
        {"file:///home/me/settings.json", "file:///home/me/settings.json"},
        {"?token=x", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Engine::RedactedAddress(c.address), c.logged) << c.address;
}

}  // namespace
