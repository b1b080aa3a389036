/*
 * Drives the internet service through stepped frames against loopback HTTP servers and checks when
 * it probes, which address it picks and what it reports. A ServiceRun writes the probe addresses,
 * creates the service, counts its two events and steps one frame. After that Serve or RunUntil has
 * to do the stepping, because a loopback server accepts and answers only when it is pumped between
 * frames. The tests then compare the service's own state, the server's counters, the events and
 * the log. Intervals and timeouts are checked as frame counts, not as wall time.
 */
#include "services/CheckInternetService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "platform/console/DebugConsole.h"
#include "platform/core/Object.h"
#include "platform/device/RemoteSettings.h"

using namespace ServicesTesting;
using Engine::LogLevel;
using Engine::NetworkReachability;
using Project::Services::CheckInternetService;
namespace NetworkPermission = Project::Services::NetworkPermission;

namespace {

constexpr int kSecond = 60;  // frames of 1/60 s
// Compared whole with the logged warnings; the text for a lost connection carries the same method
// prefix as this one.
const std::string kAppear =
    "CheckInternetService::OnInternetConnectionAppear Internet connection appear";
const std::string kLost =
    "CheckInternetService::OnInternetConnectionAppear Internet connection was lost";
// The space before the line break and the one at the end belong to the expected reply, since
// replies are compared for equality.
const std::string kUsage =
    "For enable output status of Connection enter: \"showInternetStatus 1\" \n"
    "For disable output status of Connection enter: \"showInternetStatus 0\" ";

// As a server's `answer` it leaves the request held: the socket stays open until the client gives
// up, so a probe can end only by its timeout or by being dropped.
std::string Holds(const std::string&) {
    return "";
}

Engine::DebugConsole& Console(ServiceRun& run) {
    return Engine::DebugConsole::Of(run.h.runtime());
}

}  // namespace

TEST(CheckInternetService, ChecksFailUntilTheFirstProbeHasSucceeded) {
    LoopbackServer server;
    ServiceRun run({server.Url("/a"), server.Url("/b")});
    int ok = 0, fail = 0;
    // Both callbacks run inside CheckInternet, so the counters can be read right after the call.
    // The last argument is false because true would force a probe.
    const auto check = [&] { run.service->CheckInternet([&] { ++ok; }, [&] { ++fail; }, false); };
    // The run has stepped one frame but the server has not been pumped, so no answer can have
    // arrived yet.
    check();
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(fail, 1);
    ASSERT_TRUE(RunUntil(run.h, [&] { return run.service->IsInternetAvailable(); }, 3 * kSecond,
                         {&server}));
    EXPECT_EQ(run.appeared, 1);
    check();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(fail, 1);
    run.service->CheckInternet(nullptr, nullptr, false);  // either callback may be left out
}

TEST(CheckInternetService, AWorkingConnectionIsProbedEveryTwoSecondsAtOneAddressQuietly) {
    LoopbackServer server;
    ServiceRun run({server.Url("/a"), server.Url("/b"), server.Url("/c")});
    ASSERT_TRUE(
        RunUntil(run.h, [&] { return run.service->IsInternetAvailable(); }, kSecond, {&server}));
    // The address that worked must be kept: a success does not move the index, only a failure
    // does.
    const int index = run.service->urlIndex;
    // 600 frames at one probe per 120 give about five, plus the one that made the connection
    // available: six, with one either way for the frames a transfer takes.
    Serve(run.h, 10 * kSecond, {&server});
    const std::vector<std::string> paths = server.Paths();
    EXPECT_GE(paths.size(), 5u);
    EXPECT_LE(paths.size(), 7u);
    EXPECT_TRUE(std::all_of(paths.begin(), paths.end(), [&](auto& p) { return p == paths[0]; }))
        << ::testing::PrintToString(paths);
    EXPECT_EQ(run.service->urlIndex, index);
    EXPECT_EQ(run.appeared, 1);
    EXPECT_EQ(run.lost, 0);
    // The appear event fired, yet nothing is logged, because status output is off until the
    // console command turns it on.
    EXPECT_EQ(run.h.log().Count(LogLevel::Warning), 0);
}

// Answers are untrusted: each of these is a failure as soon as it arrives, long before the
// timeout, and the next probe goes to the next address.
TEST(CheckInternetService, AFailedProbeEndsAtOnceAndTheNextAddressIsProbedNext) {
    // `set` gets both servers because the redirect case needs the address of the good one. It runs
    // before the service exists, so the first probe already meets the fault.
    struct Case {
        const char* name;
        std::function<void(LoopbackServer& bad, LoopbackServer& good)> set;
    } cases[] = {
        {"refused", [](LoopbackServer& bad, LoopbackServer&) { bad.Down(); }},
        {"server error",
         [](LoopbackServer& bad, LoopbackServer&) {
             bad.answer = [](const std::string&) { return LoopbackServer::Response(500); };
         }},
        {"huge body",
         [](LoopbackServer& bad, LoopbackServer&) {
             bad.answer = [](const std::string&) {
                 // 1 << 20 is 1,048,576 bytes. The status is 200, so only the size of the body can
                 // make this probe fail.
                 return LoopbackServer::Response(200, std::string(1 << 20, 'x'));
             };
         }},
        {"redirect to another host",
         [](LoopbackServer& bad, LoopbackServer& good) {
             // Both names are nine characters long and the port is kept, so the target is the good
             // server under another host name. A redirect that was followed would show up there as
             // a request for /elsewhere.
             std::string elsewhere = good.Url("/elsewhere");
             elsewhere.replace(elsewhere.find("127.0.0.1"), 9, "localhost");
             bad.answer = [elsewhere](const std::string&) {
                 // The extra header must end with its own line break, because Response appends
                 // Content-Length straight after it.
                 return LoopbackServer::Response(302, "", "Location: " + elsewhere + "\r\n");
             };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer bad, good;
        const std::string badUrl = bad.Url("/bad");
        // Going down keeps the port number, so in the refused case the address still points at a
        // port where nobody listens.
        c.set(bad, good);
        // With two addresses the first one probed is always the first.
        ServiceRun run({badUrl, good.Url("/good")});
        ASSERT_EQ(run.service->urlIndex, 0);
        // 30 frames are far below the 300 of the five-second timeout, so only the failure itself
        // can have moved the index.
        ASSERT_TRUE(RunUntil(run.h, [&] { return run.service->urlIndex == 1; }, kSecond / 2,
                             {&bad, &good}));
        EXPECT_FALSE(run.service->pingInWork());
        EXPECT_FALSE(run.service->IsInternetAvailable());
        EXPECT_EQ(run.lost, 0);  // it never was available
        // 180 frames leave room for the two-second interval (120 frames) before the next address
        // is probed.
        ASSERT_TRUE(RunUntil(run.h, [&] { return run.service->IsInternetAvailable(); }, 3 * kSecond,
                             {&bad, &good}));
        // Exactly one request proves two things: the next probe went to the second address, and
        // the redirect was not followed.
        EXPECT_EQ(good.Paths(), std::vector<std::string>{"/good"});
        EXPECT_EQ(run.appeared, 1);
    }
}

// A server that never answers is unreachable once the probe's time is up: five seconds, or two
// when the last check forced a probe or found the device offline.
TEST(CheckInternetService, ASlowServerCountsAsUnreachableWhenTheTimeoutIsUp) {
    struct Case {
        const char* name;
        std::function<void(CheckInternetService&)> check;
        int seconds;
    } cases[] = {
        {"no check", [](CheckInternetService&) {}, 5},
        {"a forced check", [](CheckInternetService& s) { s.CheckInternet(nullptr, nullptr, true); },
         2},
        {"a check on an offline device",
         [](CheckInternetService& s) {
             // Set here and not before the run, because the ServiceRun constructor sets the device
             // back to reachable.
             Engine::Network::SetReachabilityOverride(NetworkReachability::NotReachable);
             s.CheckInternet(nullptr, nullptr, false);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer slow;
        slow.answer = Holds;
        ServiceRun run({slow.Url("/a"), slow.Url("/b")});
        // The check comes before the frame that sends the first probe, so that probe already runs
        // with the changed timeout.
        c.check(*run.service);
        Serve(run.h, 2, {&slow});
        ASSERT_TRUE(run.service->pingInWork());
        // For five seconds this is 292 frames, 294 with the two above, and the probe must still be
        // running. The next 16 frames reach 310, so the timeout has to fall around frame 300; for
        // two seconds the window is 114 to 130.
        Serve(run.h, c.seconds * kSecond - 8, {&slow});
        EXPECT_TRUE(run.service->pingInWork());
        EXPECT_EQ(run.service->urlIndex, 0);
        ASSERT_TRUE(RunUntil(run.h, [&] { return !run.service->pingInWork(); }, 16, {&slow}));
        EXPECT_EQ(run.service->urlIndex, 1);
        // The index has moved on, but the next address has not been asked yet.
        EXPECT_EQ(slow.requests().size(), 1u);
    }
}

TEST(CheckInternetService, AnOfflineDeviceFailsTheCheckAndForcesAProbeWithoutAnEvent) {
    LoopbackServer server;
    ServiceRun run({server.Url("/a"), server.Url("/b")});
    ASSERT_TRUE(
        RunUntil(run.h, [&] { return run.service->IsInternetAvailable(); }, kSecond, {&server}));
    // Lets the first transfer finish, so that the count taken next is stable; the next regular
    // probe is still over a hundred frames away.
    Serve(run.h, 10, {&server});
    const int probes = server.connections();

    Engine::Network::SetReachabilityOverride(NetworkReachability::NotReachable);
    int ok = 0, fail = 0;
    run.service->CheckInternet([&] { ++ok; }, [&] { ++fail; }, false);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(fail, 1);
    // Availability drops at once, within the check, while the lost event stays silent: only the
    // caller's failure callback hears of it.
    EXPECT_FALSE(run.service->IsInternetAvailable());
    EXPECT_TRUE(run.service->forceCheck());
    EXPECT_FLOAT_EQ(run.service->timeout, 2);
    EXPECT_EQ(run.lost, 0);
    // The forced probe goes out in the next frame, well inside the two seconds' interval.
    Serve(run.h, 3, {&server});
    EXPECT_EQ(server.connections(), probes + 1);
    EXPECT_EQ(run.lost, 0);
}

TEST(CheckInternetService, TheConsoleCommandAnswersAsDocumented) {
    // No server is needed: without the permission the service exists and has its command, but
    // sends nothing.
    ServiceRun run({"http://127.0.0.1:9/"}, false);
    Engine::DebugConsole& console = Console(run);
    const auto& commands = console.commands();
    auto it = std::find_if(commands.begin(), commands.end(),
                           [](auto& c) { return c.name == "showInternetStatus"; });
    ASSERT_NE(it, commands.end());
    EXPECT_EQ(it->description, "Show Internet Status");
    // The rows run in order on one service, so they depend on each other. A wrong argument keeps
    // the status the row before it left: "yes" after 1 stays true, "yes" after 0 stays false.
    struct Case {
        const char* line;
        std::string reply;
        bool status;
    } cases[] = {
        {"showInternetStatus", kUsage, false},
        {"showInternetStatus 1", "showconnectionStatus set to true", true},
        {"showInternetStatus yes", "ERROR!!!\nUsage: " + kUsage, true},
        {"  showInternetStatus   0 ", "showconnectionStatus set to false", false},
        {"showInternetStatus yes", "ERROR!!!\nUsage: " + kUsage, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(console.Execute(c.line), c.reply);
        EXPECT_EQ(run.service->showconnectionStatus, c.status);
    }
    // Called directly without arguments, the handler gives the same text as the bare command line.
    EXPECT_EQ(run.service->CMDShowInternetStatus({}), kUsage);
}

TEST(CheckInternetService, WithStatusOutputOnTheServerGoingDownAndUpLogsBothWarnings) {
    LoopbackServer server;
    ServiceRun run({server.Url("/a"), server.Url("/b")});
    Console(run).Execute("showInternetStatus 1");
    const auto available = [&] { return run.service->IsInternetAvailable(); };
    ASSERT_TRUE(RunUntil(run.h, available, kSecond, {&server}));
    server.Down();
    // The loss is noticed only by the next probe, up to 120 frames away. Both addresses belong to
    // the same server, so moving to the other one does not help.
    ASSERT_TRUE(RunUntil(run.h, [&] { return !available(); }, 3 * kSecond, {&server}));
    server.Up();
    // Up leaves the server down if its old port cannot be bound again; without this check that
    // would look like a fault of the service.
    ASSERT_TRUE(server.up());
    ASSERT_TRUE(RunUntil(run.h, available, 3 * kSecond, {&server}));
    EXPECT_EQ(run.h.log().Texts(LogLevel::Warning),
              (std::vector<std::string>{kAppear, kLost, kAppear}));
    EXPECT_EQ(run.appeared, 2);
    EXPECT_EQ(run.lost, 1);

    Console(run).Execute("showInternetStatus 0");
    server.Down();
    ASSERT_TRUE(RunUntil(run.h, [&] { return !available(); }, 3 * kSecond, {&server}));
    // Still the three warnings from before: the event is raised with the output off, only the log
    // line is left out.
    EXPECT_EQ(run.h.log().Texts(LogLevel::Warning).size(), 3u);
    EXPECT_EQ(run.lost, 2);
}

TEST(CheckInternetService, NothingIsSentUntilAParentSwitchesTheNetworkOn) {
    LoopbackServer server;
    ServiceRun run({server.Url("/a"), server.Url("/b")}, false);
    // 360 frames span three probe intervals, so a service that ignored the switch would have
    // connected by now.
    Serve(run.h, 6 * kSecond, {&server});
    EXPECT_EQ(server.connections(), 0);
    EXPECT_FALSE(run.service->IsInternetAvailable());

    NetworkPermission::SetGranted(true);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(NetworkPermission::kKey), 1);
    ASSERT_TRUE(
        RunUntil(run.h, [&] { return run.service->IsInternetAvailable(); }, kSecond, {&server}));

    // Off again: the service ends, its command with it, and nothing more goes out.
    NetworkPermission::SetGranted(false);
    // The default of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(NetworkPermission::kKey, -1), 0);
    // The service is gone after this frame, so from here on the static IsAlive is asked and
    // run.service is left alone.
    Serve(run.h, 1, {&server});
    EXPECT_FALSE(CheckInternetService::IsAlive());
    EXPECT_FALSE(Console(run).HasCommand("showInternetStatus"));
    // Taken anew, because probes did arrive while the network was on.
    const int connections = server.connections();
    Serve(run.h, 6 * kSecond, {&server});
    EXPECT_EQ(server.connections(), connections);
}

TEST(CheckInternetService, SwitchingTheNetworkOffEndsTheProbeInFlight) {
    LoopbackServer slow;
    slow.answer = Holds;
    ServiceRun run({slow.Url("/a"), slow.Url("/b")});
    Serve(run.h, 4, {&slow});
    ASSERT_TRUE(run.service->pingInWork());
    ASSERT_EQ(slow.heldOpen(), 1);
    NetworkPermission::SetGranted(false);
    Serve(run.h, 4, {&slow});
    // heldOpen drops to 0 only when the client closes its end, so the probe was really cancelled
    // and not just forgotten. The unchanged connection count shows that the second address was not
    // tried either.
    EXPECT_EQ(slow.heldOpen(), 0);
    EXPECT_EQ(slow.connections(), 1);
}

// Gone before its first frame, it leaves the remote settings as they were: not started, so not
// fetched either.
TEST(CheckInternetService, RemovedBeforeItStartedItStartsNoRemoteSettingsFetch) {
    // A bare harness instead of a ServiceRun, whose constructor would step a frame and so start
    // the service.
    Engine::Testing::Harness h;
    LoopbackServer server;
    // Points the settings fetch at the server, where it would be counted as a connection.
    Engine::RemoteSettings::SetAddress(server.Url("/settings.json"));
    Engine::Object::DestroyImmediate(CheckInternetService::Instance()->gameObject());
    Serve(h, 30, {&server});
    EXPECT_EQ(server.connections(), 0);
}

TEST(CheckInternetService, TheFirstAddressProbedIsNeverTheLast) {
    ServiceRun run({"http://127.0.0.1:9/1", "http://127.0.0.1:9/2", "http://127.0.0.1:9/3",
                    "http://127.0.0.1:9/4"},
                   false);
    std::vector<int> seen(4, 0);
    // One round may pick any allowed address, so many are needed: if the last of four were as
    // likely as the others, 60 rounds would miss it about 3 times in 100 million.
    for (int i = 0; i < 60; ++i) {
        CheckInternetService* service = CheckInternetService::Instance();
        run.h.Step();
        ASSERT_EQ(service->networksUrl.size(), 4u);
        // These bounds also keep the index into `seen` within its four elements.
        ASSERT_GE(service->urlIndex, 0);
        ASSERT_LE(service->urlIndex, 2);
        ++seen[service->urlIndex];
        // Without this, Instance() would return the same service in the next round and no new
        // first address would be picked.
        Engine::Object::DestroyImmediate(service->gameObject());
    }
    EXPECT_EQ(seen[3], 0);
}

TEST(CheckInternetService, ProbeAddressesComeFromTheSettingAndOthersAreDropped) {
    const std::vector<std::string> defaults(CheckInternetService::kDefaultProbeAddresses.begin(),
                                            CheckInternetService::kDefaultProbeAddresses.end());
    // One warning is expected per dropped address: ftp and file make two and leave the https one.
    // When nothing usable is left, the defaults are probed. Two spaces between addresses count as
    // one separator.
    struct Case {
        std::string setting;
        std::vector<std::string> probed;
        int warnings;
    } cases[] = {
        {"", defaults, 0},
        {"https://a.example/x  http://b.example", {"https://a.example/x", "http://b.example"}, 0},
        {"ftp://x.example/ file:///etc/passwd https://ok.example/", {"https://ok.example/"}, 2},
        {"javascript:alert(1)", defaults, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        Engine::Testing::Harness h;
        // Must be written before the service's first frame, since the service reads the kept
        // settings when it starts.
        KeepProbeAddresses(h, c.setting);
        CheckInternetService* service = CheckInternetService::Instance();
        h.Step();
        EXPECT_EQ(service->networksUrl, c.probed);
        EXPECT_EQ(h.log().Count(LogLevel::Warning), c.warnings)
            << ::testing::PrintToString(h.log().Texts(LogLevel::Warning));
        EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
    }
}
