// The web API client against a real HTTPS server: waiting for the session, finding the service, the headers of a
// call, its failures, and pictures.
#include <gtest/gtest.h>

#include <optional>

#include "platform/scene/Clock.h"
#include "publishing/crosspromo/CrossPromoItem.h"
#include "publishing/crosspromo/Halvex.h"
#include "publishing/crosspromo/HalvexFixture.h"
#include "publishing/crosspromo/HxApiClientBase.h"
#include "support/LogCapture.h"

using Halvex::HxApiClientBase;
using Halvex::HxApiRequestError;
using Platform::LogLevel;
using Velmora::Testing::Fault;
using Velmora::Testing::HalvexFixture;
using Velmora::Testing::LogCapture;

namespace {

/// What one call ended with.
struct Outcome {
    // Both members stay empty while the call is open, and the one that gets filled tells success
    // from failure.
    std::optional<std::string> Text;
    std::optional<HxApiRequestError> Error;
    // Tests the optionals, not their contents, so a call answered with an empty text still counts
    // as ended.
    bool Done() const { return Text || Error; }
};

// The common ground of these tests: the server and game come from HalvexFixture, MakeClient adds
// the component under test and Send plays the game until a call has ended.
class HxApiClient : public HalvexFixture {
protected:
    /// A client of the cross-promotion service on the kit's object.
    HxApiClientBase& MakeClient(Halvex::Halvex& kit) {
        // The client sits on the kit's own object; the test mode case below puts it on a separate
        // object and gets no stock parameters.
        auto& client = kit.Owner().AddComponent<HxApiClientBase>();
        client.serviceId = "crosspromo";
        // Kept short so that a reply which hangs ends as a failure soon enough for RunUntil to see
        // it.
        client.requestTimeout = 1.0f;
        return client;
    }
    // Sends one call and waits for its end. RunUntil's result is dropped, so a call that never
    // ends comes back with neither member set; callers therefore assert Text or Error before
    // reading it.
    Outcome Send(HxApiClientBase& client, const std::string& url, Halvex::HxParameters parameters = {}) {
        // Shared with both handlers, so that one called after this function has returned still
        // writes to a living object.
        auto outcome = std::make_shared<Outcome>();
        client.SendApiRequest(
            url, std::move(parameters), [outcome](const std::string& text) { outcome->Text = text; },
            [outcome](const HxApiRequestError& e) { outcome->Error = e; });
        RunUntil([&] { return outcome->Done(); });
        return *outcome;
    }
};

}  // namespace

TEST_F(HxApiClient, WaitsForTheSessionAndSendsItsKeyAndTheStockParameters) {
    server->Set("/cp/Echo", "pong");
    // The kit is made without starting its session, so the test itself picks the moment with
    // Initialize.
    Halvex::Halvex& kit = MakeKit(false);
    HxApiClientBase& client = MakeClient(kit);
    auto outcome = std::make_shared<Outcome>();
    client.SendApiRequest(
        "Echo", {{"campaign", "spring"}, {"empty", ""}}, [outcome](const std::string& text) { outcome->Text = text; },
        [outcome](const HxApiRequestError& e) { outcome->Error = e; });
    // Thirty frames give the client ample chance to send too early; only then does the missing
    // outcome mean something.
    Frames(30);
    EXPECT_FALSE(outcome->Done()) << "a call waits for the session";
    kit.Initialize();
    ASSERT_TRUE(RunUntil([&] { return outcome->Done(); }));
    // Reading Error in the message is allowed because Done held: when Text is absent, Error is
    // set.
    ASSERT_TRUE(outcome->Text) << outcome->Error->message;
    EXPECT_EQ(*outcome->Text, "pong");

    auto hits = server->Hits("/cp/Echo");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Header("x-functions-key"), "cp-key") << "the service's key, not the account key";
    EXPECT_EQ(hits[0].Header("campaign"), "spring");
    EXPECT_FALSE(hits[0].Has("empty"));
    EXPECT_EQ(hits[0].Header("_devid"), "dev7");
    EXPECT_EQ(hits[0].Header("_appid"), "velmora-derby");
    // The user id is not fixed by the test, so it is compared with the one the session request
    // itself carried.
    EXPECT_EQ(hits[0].Header("_uid"), server->Hits("/api/StartSession")[0].Header("_uid"));
}

TEST_F(HxApiClient, GivesUpOnTheSessionAfterTenSecondsOfGameTime) {
    server->Set("/api/StartSession", "", Fault::Hang);
    Halvex::Halvex& kit = MakeKit(false);
    HxApiClientBase& client = MakeClient(kit);
    auto outcome = std::make_shared<Outcome>();
    // No success handler is given, so a failure is the one thing that can end this outcome.
    client.SendApiRequest("Echo", nullptr, [outcome](const HxApiRequestError& e) { outcome->Error = e; });

    // Stopped game time does not run the budget down.
    World().Time.SetTimeScale(0.0f);
    // 200 frames of 0.1 are 20 seconds, twice the budget, yet at time scale zero none of it
    // counts.
    Frames(200, 0.1);
    EXPECT_FALSE(outcome->Done());
    World().Time.SetTimeScale(1.0f);
    // 95 frames of 0.1 make 9.5 seconds, just short of the budget. The ten frames after them reach
    // 10.5, so the failure has to fall between the two, with room for rounding on both sides.
    Frames(95, 0.1);
    EXPECT_FALSE(outcome->Done());
    Frames(10, 0.1);
    ASSERT_TRUE(outcome->Error);
    // No request went out, so there is no HTTP status to report.
    EXPECT_EQ(outcome->Error->responseCode, 0);
    EXPECT_EQ(outcome->Error->errorCode, HxApiRequestError::ERR_NOT_INITIALIZED);
    EXPECT_EQ(outcome->Error->message, "Halvex not initialized.");
    EXPECT_TRUE(server->Hits("/cp/Echo").empty());
}

TEST_F(HxApiClient, NeedsTheServiceInTheSessionWithAnHttpsAddressAndAKey) {
    struct Case {
        const char* Name;
        std::string Session;
        // Whether the log must mention "not https"; false also demands that it does not.
        bool Warns;
    };
    // Each session lacks one thing only. The "no key" entry has a proper https address, and the
    // "plain http" entry has a key and the real port, so nothing else can explain the refusal.
    const Case cases[] = {
        {"no such service", R"({"services": [{"id": "other", "url": "https://x.test/", "key": "k"}]})", false},
        {"no address", R"({"services": [{"id": "crosspromo", "url": "", "key": "k"}]})", false},
        {"no key", R"({"services": [{"id": "crosspromo", "url": ")" + server->Url("/cp/") + R"("}]})", false},
        {"plain http",
         R"({"services": [{"id": "crosspromo", "url": "http://127.0.0.1:)" + std::to_string(server->Port) +
             R"(/cp/", "key": "k"}]})",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every round needs a new game, and the session reply has to be in place before MakeKit
        // asks for it.
        StartGame();
        server->Set("/api/StartSession", c.Session);
        Halvex::Halvex& kit = MakeKit();
        HxApiClientBase& client = MakeClient(kit);
        LogCapture log;
        Outcome outcome = Send(client, "Echo");
        ASSERT_TRUE(outcome.Error);
        EXPECT_EQ(outcome.Error->errorCode, HxApiRequestError::ERR_SERVICE_NOT_AVAILABLE);
        EXPECT_EQ(outcome.Error->message, "Service not available.");
        EXPECT_EQ(log.Contains(LogLevel::Warning, "not https"), c.Warns);
    }
    EXPECT_TRUE(server->Hits("/cp/Echo").empty());
}

TEST_F(HxApiClient, ReportsTransportFailuresWithTheirStatus) {
    server->Set("/cp/Broken", "", Fault::Status500);
    server->Set("/cp/Slow", "", Fault::Hang);
    server->Set("/cp/Short", "", Fault::CutOff);
    Halvex::Halvex& kit = MakeKit();
    HxApiClientBase& client = MakeClient(kit);
    struct Case {
        const char* Url;
        int Status;
    };
    // "Missing" was never set on the server, hence 404. A hanging reply and one cut off midway
    // both report 0: a status counts only when the reply came through whole.
    for (const Case& c : {Case{"Missing", 404}, Case{"Broken", 500}, Case{"Slow", 0}, Case{"Short", 0}}) {
        SCOPED_TRACE(c.Url);
        LogCapture log;
        Outcome outcome = Send(client, c.Url);
        ASSERT_TRUE(outcome.Error);
        EXPECT_FALSE(outcome.Text);
        EXPECT_EQ(outcome.Error->errorCode, HxApiRequestError::ERR_TRANSPORT);
        EXPECT_EQ(outcome.Error->responseCode, c.Status);
        EXPECT_FALSE(outcome.Error->message.empty());
    }
}

TEST_F(HxApiClient, ReadsTypedRepliesAndReportsWhatDoesNotRead) {
    // Leaves out duration on purpose, to show below that the default of 60 survives reading.
    server->Set("/cp/Item", R"({"hxAppid": "wreckers", "instances": 4, "adLabel": false, "cpm": 1.5})");
    // Valid JSON, but with a number where the item has a text; "Garbage" is not JSON at all. Both
    // must end in the same error code.
    server->Set("/cp/Bad", R"({"hxAppid": 42})");
    server->Set("/cp/Garbage", "<html>");
    Halvex::Halvex& kit = MakeKit();
    HxApiClientBase& client = MakeClient(kit);

    std::optional<Halvex::CrossPromoItem> item;
    // Without a failure handler, a failure here would show as RunUntil giving up.
    client.SendApiRequest<Halvex::CrossPromoItem>("Item", [&](Halvex::CrossPromoItem read) { item = read; });
    ASSERT_TRUE(RunUntil([&] { return item.has_value(); }));
    EXPECT_EQ(item->hxAppid, "wreckers");
    EXPECT_EQ(item->instances, 4);
    EXPECT_FALSE(item->adLabel);
    EXPECT_FLOAT_EQ(item->cpm, 1.5f);
    EXPECT_EQ(item->duration, 60) << "missing members keep their defaults";

    for (const char* url : {"Bad", "Garbage"}) {
        SCOPED_TRACE(url);
        bool succeeded = false;
        std::optional<HxApiRequestError> error;
        client.SendApiRequest<Halvex::CrossPromoItem>(
            url, [&](Halvex::CrossPromoItem) { succeeded = true; }, [&](const HxApiRequestError& e) { error = e; });
        ASSERT_TRUE(RunUntil([&] { return error.has_value(); }));
        EXPECT_FALSE(succeeded);
        // The server did answer, yet the status is 0, so a caller has to tell this failure by
        // errorCode.
        EXPECT_EQ(error->responseCode, 0);
        EXPECT_EQ(error->errorCode, HxApiRequestError::ERR_JSON_PARSE_ERROR);
    }

    // A failure escaping the caller's own handler reaches its failure handler the same way.
    std::optional<HxApiRequestError> error;
    // The reply reads well this time; the exception's own text becomes the error's message.
    client.SendApiRequest<Halvex::CrossPromoItem>(
        "Item", [](Halvex::CrossPromoItem) { throw std::runtime_error("handler broke"); },
        [&](const HxApiRequestError& e) { error = e; });
    ASSERT_TRUE(RunUntil([&] { return error.has_value(); }));
    EXPECT_EQ(error->errorCode, HxApiRequestError::ERR_JSON_PARSE_ERROR);
    EXPECT_EQ(error->message, "handler broke");
}

TEST_F(HxApiClient, UsesALinkBeginningWithHttpAsItIsAndKeepsTheKeyAtItsHost) {
    server->Set("/elsewhere/Call", "there");
    Halvex::Halvex& kit = MakeKit();
    HxApiClientBase& client = MakeClient(kit);
    // The path lies outside "/cp/", so the call arrives only if the client does not put the
    // service's address in front.
    Outcome direct = Send(client, server->Url("/elsewhere/Call"));
    ASSERT_TRUE(direct.Text);
    EXPECT_EQ(*direct.Text, "there");

    // Redirected to another host (the same server by another name): the key and the device's ids stay behind.
    Outcome moved = Send(client, server->Url("/redirect?to=" + server->Url("/elsewhere/Call", "localhost")));
    ASSERT_TRUE(moved.Text);
    auto hits = server->Hits("/elsewhere/Call");
    // Hits are in order of arrival: the first is the direct call with key and ids, the second the
    // redirected one without them.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].Header("x-functions-key"), "cp-key");
    EXPECT_TRUE(hits[0].Has("_uid"));
    EXPECT_NE(hits[1].Host.find("localhost"), std::string::npos);
    EXPECT_FALSE(hits[1].Has("x-functions-key"));
    EXPECT_FALSE(hits[1].Has("_uid"));
    EXPECT_FALSE(hits[1].Has("_devid"));
}

TEST_F(HxApiClient, TestModeGoesStraightToItsOwnAddress) {
    server->Set("/test/Echo", "direct");
    // No kit is made in this test, so the call can succeed only if test mode skips the wait for a
    // session.
    auto& client = World().CreateObject("Client").AddComponent<HxApiClientBase>();
    client.SetTestMode(server->Url("/test/"), "test-key");
    EXPECT_TRUE(client.InTestMode());
    Outcome outcome = Send(client, "Echo");
    ASSERT_TRUE(outcome.Text);
    auto hits = server->Hits("/test/Echo");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Header("x-functions-key"), "test-key");
    EXPECT_FALSE(hits[0].Has("_uid")) << "no owner, no stock parameters";
    client.ClearTestMode();
    // With test mode cleared and no kit to supply an address, nothing is left to return.
    EXPECT_EQ(client.GetBaseUrl(), "");
}

TEST_F(HxApiClient, DownloadsPicturesAsSpritesWithinTheirLimits) {
    server->SetPicture("/img/ok.png", Velmora::Testing::PngBytes(40, 20, Platform::Color::Red()));
    // A real picture, refused for its dimensions, while big.png is one byte longer than
    // MaxImageSize.
    server->SetPicture("/img/huge.png", Velmora::Testing::PngBytes(2100, 2100, Platform::Color::Red()));
    server->SetPicture("/img/text.png", "not a picture at all");
    server->SetPicture("/img/big.png", std::string(HxApiClientBase::MaxImageSize + 1, 'x'));
    auto& client = World().CreateObject("Client").AddComponent<HxApiClientBase>();

    std::shared_ptr<Platform::Sprite> sprite;
    client.SendImageRequestAsSprite(server->Url("/img/ok.png"),
                                    [&](std::shared_ptr<Platform::Sprite> made) { sprite = std::move(made); });
    ASSERT_TRUE(RunUntil([&] { return sprite != nullptr; }));
    ASSERT_TRUE(sprite->Texture);
    EXPECT_EQ(sprite->Texture->Width(), 40);
    // The sprite covers the whole 40 by 20 texture and has its pivot in the middle.
    EXPECT_EQ(sprite->Area.Width, 40.0f);
    EXPECT_EQ(sprite->Area.Height, 20.0f);
    EXPECT_EQ(sprite->Pivot, Platform::Vector2(0.5f, 0.5f));
    EXPECT_EQ(sprite->PixelsPerUnit, 100.0f);
    EXPECT_TRUE(server->Hits("/img/ok.png")[0].Headers.count("x-functions-key") == 0) << "pictures carry no key";

    // All of these end as ERR_TRANSPORT, even a file that arrived but is no picture. Nothing was
    // set for none.png, and the last one checks that a redirect cannot lead from the web to a
    // local file.
    for (std::string path :
         {"/img/huge.png", "/img/text.png", "/img/big.png", "/img/none.png", "/redirect?to=file:///etc/passwd"}) {
        SCOPED_TRACE(path);
        bool succeeded = false;
        std::optional<HxApiRequestError> error;
        client.SendImageRequest(
            server->Url(path), [&](std::shared_ptr<Platform::Texture>) { succeeded = true; },
            [&](const HxApiRequestError& e) { error = e; });
        ASSERT_TRUE(RunUntil([&] { return error.has_value(); }));
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(error->errorCode, HxApiRequestError::ERR_TRANSPORT);
    }
}
