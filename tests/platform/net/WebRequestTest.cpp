#include "platform/net/WebRequest.h"

#include <gtest/gtest.h>

#include <fstream>

#include "LocalHttpServer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/render/TextureFromBytes.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using NetTesting::LocalHttpServer;

namespace {

// Steps frames, serving `server` between them, until `request` is done.
bool Finish(Engine::Testing::Harness& h, LocalHttpServer* server,
            const std::shared_ptr<WebRequest>& request) {
    return NetTesting::StepUntil(h, server, [&] { return request->isDone(); });
}

struct GetCase {
    int status;
    std::string body;
    WebRequestResult result;
};

}  // namespace

TEST(WebRequest, GetReportsStatusBodyAndHeaders) {
    const GetCase cases[] = {
        {200, R"({"a":1})", WebRequestResult::Success},
        {404, "missing", WebRequestResult::ProtocolError},
        {500, "", WebRequestResult::ProtocolError},
    };
    for (const GetCase& c : cases) {
        SCOPED_TRACE(c.status);
        Engine::Testing::Harness h;
        LocalHttpServer server({LocalHttpServer::Response(c.status, c.body)});
        auto request = WebRequest::Get(server.Url("/settings.json"));
        request->SetRequestHeader("X-Probe", "1");
        request->SendWebRequest();
        EXPECT_FALSE(request->isDone());
        ASSERT_TRUE(Finish(h, &server, request));
        EXPECT_EQ(request->result(), c.result);
        EXPECT_EQ(request->responseCode(), c.status);
        EXPECT_EQ(request->text(), c.body);
        EXPECT_EQ(request->GetResponseHeader("content-type"), "application/json");
        EXPECT_FLOAT_EQ(request->progress(), 1);
        EXPECT_EQ(request->error().empty(), c.result == WebRequestResult::Success);
        const auto seen = server.Requests();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].rfind("GET /settings.json HTTP/1.1\r\n", 0), 0u);
        EXPECT_NE(seen[0].find("X-Probe: 1\r\n"), std::string::npos);
    }
}

TEST(WebRequest, PostSendsTheFormUrlEncodedInOrder) {
    Engine::Testing::Harness h;
    LocalHttpServer server({LocalHttpServer::Response(201, "ok")});
    WebForm form;
    form.AddField("name", "Anna B");
    form.AddField("x&y", "1=2/ü");
    auto request = WebRequest::Post(server.Url("/form"), form);
    request->SendWebRequest();
    ASSERT_TRUE(Finish(h, &server, request));
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].rfind("POST /form HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(seen[0].find("application/x-www-form-urlencoded"), std::string::npos);
    const std::string body = seen[0].substr(seen[0].find("\r\n\r\n") + 4);
    EXPECT_EQ(body, "name=Anna+B&x%26y=1%3D2%2F%C3%BC");
}

TEST(WebRequest, ImageAnswersAreBytesThatDecodeIntoTextures) {
    Texture2D source(2, 1);
    source.SetPixel(0, 0, Color(1, 0, 0, 1));
    source.SetPixel(1, 0, Color(0, 0, 1, 1));
    const std::vector<uint8_t> png = source.EncodeToPNG();
    Engine::Testing::Harness h;
    LocalHttpServer server(
        {LocalHttpServer::Response(200, std::string(png.begin(), png.end()), "image/png"),
         LocalHttpServer::Response(200, "not an image", "image/png")});

    auto good = WebRequest::Get(server.Url("/a.png"));
    good->SendWebRequest();
    ASSERT_TRUE(Finish(h, &server, good));
    ASSERT_EQ(good->result(), WebRequestResult::Success);
    EXPECT_EQ(good->data(), png);
    std::string error;
    std::unique_ptr<Texture2D> texture = TextureFromBytes(good->data(), &error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->GetPixels32()[1], Color32(0, 0, 255, 255));

    const std::string file = h.dataDir() + "/local.png";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    auto local = WebRequest::Get("file://" + file);
    local->SendWebRequest();
    ASSERT_TRUE(Finish(h, nullptr, local));
    ASSERT_EQ(local->result(), WebRequestResult::Success);
    texture = TextureFromBytes(local->data(), &error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->width(), 2);

    auto bad = WebRequest::Get(server.Url("/b.png"));
    bad->SendWebRequest();
    ASSERT_TRUE(Finish(h, &server, bad));
    EXPECT_EQ(bad->result(), WebRequestResult::Success);
    EXPECT_EQ(TextureFromBytes(bad->data(), &error), nullptr);
    EXPECT_NE(error.find("Not an image"), std::string::npos) << error;
}

TEST(WebRequest, BadAddressesAndOversizedAnswersFailCleanly) {
    Engine::Testing::Harness h;
    for (const char* address : {"", "not a url", "ftp://127.0.0.1/file", "gopher://127.0.0.1/"}) {
        SCOPED_TRACE(address);
        auto request = WebRequest::Get(address);
        request->SendWebRequest();
        ASSERT_TRUE(Finish(h, nullptr, request));
        EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
        EXPECT_FALSE(request->error().empty());
    }
    LocalHttpServer server({LocalHttpServer::Response(200, std::string(5000, 'x'))});
    auto large = WebRequest::Get(server.Url());
    large->maxResponseBytes = 1000;
    large->SendWebRequest();
    ASSERT_TRUE(Finish(h, &server, large));
    EXPECT_EQ(large->result(), WebRequestResult::DataProcessingError);

    auto header = WebRequest::Get(server.Url());
    header->SetRequestHeader("X-Evil", "a\r\nHost: elsewhere");
    EXPECT_TRUE(h.log().Contains("refused the header"));
}

// An answer may send the request on, but only within the host it was sent to: a server
// elsewhere was never asked for, and an untrusted answer must not choose where we connect.
TEST(WebRequest, RedirectsAreFollowedOnlyWithinTheSameHost) {
    Engine::Testing::Harness h;
    const auto redirect = [](const std::string& to) {
        return "HTTP/1.1 302 Found\r\nLocation: " + to +
               "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    };
    LocalHttpServer elsewhere({LocalHttpServer::Response(200, "elsewhere")});
    std::string other = elsewhere.Url("/taken");
    other.replace(other.find("127.0.0.1"), 9, "localhost");
    LocalHttpServer server(
        {redirect("/moved"), LocalHttpServer::Response(200, "moved here"), redirect(other)});

    auto within = WebRequest::Get(server.Url("/start"));
    within->SendWebRequest();
    ASSERT_TRUE(Finish(h, &server, within));
    EXPECT_EQ(within->result(), WebRequestResult::Success) << within->error();
    EXPECT_EQ(within->text(), "moved here");
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.Requests()[1].rfind("GET /moved HTTP/1.1\r\n", 0), 0u);

    auto away = WebRequest::Get(server.Url("/away"));
    away->SendWebRequest();
    ASSERT_TRUE(NetTesting::StepUntil(h, &server, [&] {
        elsewhere.Pump();
        return away->isDone();
    }));
    h.Steps(4);
    elsewhere.Pump();
    EXPECT_EQ(away->result(), WebRequestResult::DataProcessingError);
    EXPECT_EQ(away->responseCode(), 302);
    EXPECT_NE(away->error().find("another host"), std::string::npos) << away->error();
    EXPECT_TRUE(elsewhere.Requests().empty());
}

TEST(WebRequest, AbortEndsTheRequestAtOnce) {
    Engine::Testing::Harness h;
    LocalHttpServer server({LocalHttpServer::Response(200, "late")});
    auto request = WebRequest::Get(server.Url());
    request->SendWebRequest();
    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "Request aborted");
    // The run goes on: the next request to the same server is answered.
    auto other = WebRequest::Get(server.Url());
    other->SendWebRequest();
    ASSERT_TRUE(Finish(h, &server, other));
    EXPECT_EQ(other->text(), "late");
}

namespace {
struct Fetcher : Behaviour {
    std::shared_ptr<WebRequest> request;
    int resumedFrame = -1;
    std::string text;
    Routine Fetch(std::string url) {
        request = WebRequest::Get(std::move(url));
        co_await request->SendWebRequest();
        resumedFrame = Time::frameCount();
        text = request->text();
    }
};
}  // namespace

TEST(WebRequest, ARoutineAwaitsTheRequestAndResumesInALaterFrame) {
    Engine::Testing::Harness h;
    h.NewScene();
    LocalHttpServer server({LocalHttpServer::Response(200, "hi")});
    auto* fetcher = h.Create("fetcher")->AddComponent<Fetcher>();
    fetcher->StartCoroutine(fetcher->Fetch(server.Url()));
    ASSERT_TRUE(NetTesting::StepUntil(h, &server, [&] { return fetcher->resumedFrame >= 0; }));
    EXPECT_EQ(fetcher->text, "hi");
    EXPECT_GT(fetcher->resumedFrame, 0);
}
