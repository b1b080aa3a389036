// What the remote settings write to the log about their address: never its credentials or query.
#include <gtest/gtest.h>

#include <string>

#include "LocalHttpServer.h"
#include "platform/device/RemoteSettings.h"
#include "platform/testing/Harness.h"

using NetTesting::LocalHttpServer;

namespace {

// "http://127.0.0.1:PORT/path" with a user, a password, a query and a fragment added.
std::string WithSecrets(const std::string& plain, const std::string& path) {
    const std::string scheme = "http://";
    return scheme + "user:hunter2@" + plain.substr(scheme.size()) + path +
           "?token=SECRET123&lang=en#SECRET456";
}

TEST(RemoteSettingsLog, NamesTheAddressWithoutCredentialsOrQuery) {
    LocalHttpServer server({LocalHttpServer::Response(200, "[false]")});
    struct Case {
        std::string address;
        std::string says;
    } cases[] = {
        // Nothing listens on port 1.
        {WithSecrets("http://127.0.0.1:1", "/settings.json"),
         "RemoteSettings: no settings from http://127.0.0.1:1/settings.json: "},
        {WithSecrets(server.Url(""), "/remote.json"),
         "RemoteSettings: the answer from " + server.Url("/remote.json") + " is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        Engine::Testing::Harness h;
        Engine::RemoteSettings::SetAddress(c.address);
        int updates = 0;
        Engine::RemoteSettings::Updated() += [&](bool, bool, int) { ++updates; };
        ASSERT_TRUE(NetTesting::StepUntil(h, &server, [&] { return updates > 0; }));
        EXPECT_TRUE(h.log().Contains(c.says));
        for (const auto& line : h.log().lines())
            for (const char* secret : {"hunter2", "user:", "SECRET", "token", "lang=en"})
                EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
}

}  // namespace
