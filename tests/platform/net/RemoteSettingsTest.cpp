#include "platform/device/RemoteSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "LocalHttpServer.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using NetTesting::LocalHttpServer;
namespace fs = std::filesystem;

namespace {

struct Update {
    bool fromServer, changed;
    int status;
    bool operator==(const Update&) const = default;
};

// A run with the kept answer already in its data folder ("" for none) and a recorder on Updated.
struct RemoteRun {
    Engine::Testing::Harness h;
    std::vector<Update> updates;
    LocalHttpServer* server;  // served between frames; none for addresses that refuse

    explicit RemoteRun(const std::string& kept, const std::string& address = "",
                       LocalHttpServer* answering = nullptr)
        : server(answering) {
        if (!kept.empty()) std::ofstream(fs::path(h.dataDir()) / "RemoteSettings.json") << kept;
        RemoteSettings::SetAddress(address);
        RemoteSettings::Updated() += [this](bool server, bool changed, int status) {
            updates.push_back({server, changed, status});
        };
    }
    bool StepUntilUpdates(size_t n) {
        return NetTesting::StepUntil(h, server, [&] { return updates.size() >= n; });
    }
    std::string Kept() {
        std::ifstream in(RemoteSettings::CacheFile());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

TEST(RemoteSettings, WithoutAnAddressRaisesOnceFromTheKeptOrDefaultValues) {
    struct Case {
        std::string kept;
        bool parental;
        bool warns;
    };
    const Case cases[] = {
        {"", true, false},
        {R"({"ParentalControl":false,"Other":3})", false, false},
        {"{damaged", true, true},
        {"[1,2]", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        RemoteRun run(c.kept);
        EXPECT_TRUE(run.updates.empty());  // never during the subscription itself
        EXPECT_EQ(RemoteSettings::GetBool("ParentalControl", true), c.parental);
        run.h.Step();
        EXPECT_EQ(run.updates, (std::vector<Update>{{false, false, 0}}));
        run.h.Steps(5);
        EXPECT_EQ(run.updates.size(), 1u);
        EXPECT_EQ(run.h.log().Contains("are damaged"), c.warns);
    }
}

TEST(RemoteSettings, ReadsValuesOfEachKindWithDefaults) {
    RemoteRun run(R"({"b":true,"n":0,"i":7,"f":0.5,"s":"x","o":{},"big":1e300})");
    EXPECT_TRUE(RemoteSettings::GetBool("b"));
    EXPECT_FALSE(RemoteSettings::GetBool("n", true));
    EXPECT_TRUE(RemoteSettings::GetBool("i"));
    EXPECT_TRUE(RemoteSettings::GetBool("o", true));  // not a boolean: the default
    EXPECT_TRUE(RemoteSettings::GetBool("missing", true));
    EXPECT_EQ(RemoteSettings::GetInt("i"), 7);
    EXPECT_EQ(RemoteSettings::GetInt("s", -1), -1);
    EXPECT_EQ(RemoteSettings::GetInt("big"), std::numeric_limits<int>::max());
    EXPECT_FLOAT_EQ(RemoteSettings::GetFloat("f"), 0.5f);
    EXPECT_EQ(RemoteSettings::GetString("s"), "x");
    EXPECT_EQ(RemoteSettings::GetString("i", "d"), "d");
    EXPECT_TRUE(RemoteSettings::HasKey("o"));
    EXPECT_FALSE(RemoteSettings::HasKey("missing"));
}

TEST(RemoteSettings, AFetchUpdatesKeepsAndReportsTheAnswer) {
    const std::string kept = R"({"ParentalControl":true})";
    struct Case {
        std::string response;
        Update update;
        bool parental;
        std::string keptAfter;
    };
    const Case cases[] = {
        {LocalHttpServer::Response(200, R"({"ParentalControl":false})"),
         {true, true, 200},
         false,
         R"({"ParentalControl":false})"},
        {LocalHttpServer::Response(200, kept), {true, false, 200}, true, kept},
        {LocalHttpServer::Response(500, R"({"ParentalControl":false})"),
         {false, false, 500},
         true,
         kept},
        {LocalHttpServer::Response(200, "[false]"), {false, false, 200}, true, kept},
        {LocalHttpServer::Response(200, "<html>"), {false, false, 200}, true, kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.response);
        LocalHttpServer server({c.response});
        RemoteRun run(kept, server.Url("/remote.json"), &server);
        ASSERT_TRUE(run.StepUntilUpdates(1));
        run.h.Steps(3);
        EXPECT_EQ(run.updates, (std::vector<Update>{c.update}));
        EXPECT_EQ(RemoteSettings::GetBool("ParentalControl", true), c.parental);
        EXPECT_EQ(run.Kept(), c.keptAfter);
        EXPECT_FALSE(fs::exists(RemoteSettings::CacheFile() + ".tmp"));
        EXPECT_EQ(server.Requests().size(), 1u);
    }
}

TEST(RemoteSettings, NoAnswerKeepsTheValuesAndForceUpdateFetchesAgain) {
    LocalHttpServer server({LocalHttpServer::Response(200, R"({"ParentalControl":false})")});
    RemoteRun run("", "http://127.0.0.1:1/unused");  // nothing listens on port 1
    ASSERT_TRUE(run.StepUntilUpdates(1));
    EXPECT_EQ(run.updates[0], (Update{false, false, 0}));
    EXPECT_TRUE(run.h.log().Contains("RemoteSettings: no settings from http://127.0.0.1:1/unused"));
    EXPECT_FALSE(fs::exists(RemoteSettings::CacheFile()));

    run.server = &server;
    RemoteSettings::SetAddress(server.Url());
    RemoteSettings::ForceUpdate();
    ASSERT_TRUE(run.StepUntilUpdates(2));
    EXPECT_EQ(run.updates[1], (Update{true, true, 200}));
    EXPECT_FALSE(RemoteSettings::GetBool("ParentalControl", true));
}
