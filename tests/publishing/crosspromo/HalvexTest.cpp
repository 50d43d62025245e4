// The session kit against a real HTTPS server on loopback: the session request, its headers, its expiry, and how
// every kind of failure ends.
#include <gtest/gtest.h>

#include <regex>

#include "platform/storage/Preferences.h"
#include "publishing/crosspromo/Halvex.h"
#include "publishing/crosspromo/HalvexFixture.h"
#include "publishing/crosspromo/HxApiClientBase.h"
#include "support/LogCapture.h"

using namespace std::chrono_literals;
using Halvex::HxApiRequestError;
using Platform::LogLevel;
using Velmora::Testing::Fault;
using Velmora::Testing::HalvexFixture;
using Velmora::Testing::Hit;
using Velmora::Testing::LogCapture;

namespace {

class HalvexSession : public HalvexFixture {
protected:
    const std::string SessionPath = "/api/StartSession";

    // Both checks are needed, because an expired session keeps IsInitialized true while its
    // renewal is still running.
    bool HasSession(const Halvex::Halvex& kit) { return kit.IsInitialized() && !kit.IsInitializing(); }
};

}  // namespace

TEST_F(HalvexSession, StartsASessionNamingTheDeviceAndTheApp) {
    Halvex::Halvex& kit = MakeKit();
    // The client is added to the kit's own object, after the kit became active but before a frame
    // has run, and still receives its session owner.
    auto& client = kit.Owner().AddComponent<Halvex::HxApiClientBase>();
    ASSERT_TRUE(RunUntil([&] { return HasSession(kit); }));
    EXPECT_TRUE(kit.AreSettingsValid());
    // The reply also holds fields the kit does not know, "extra" and "unknown", which must not
    // stop it from being read. The services keep the order of the reply.
    ASSERT_EQ(kit.Settings().services.size(), 2u);
    EXPECT_EQ(kit.Settings().services[1].id, "crosspromo");
    EXPECT_EQ(kit.Settings().services[1].key, "cp-key");
    EXPECT_EQ(client.SessionOwner(), &kit) << "clients on the kit's object get the session owner";

    std::vector<Hit> hits = server->Hits(SessionPath);
    ASSERT_EQ(hits.size(), 1u);
    // This refers into hits, which is assigned again after the restart, so it may be used only up
    // to there. The user id is copied out for that reason.
    const Hit& first = hits[0];
    // The developer id is cut at the first "|", and every later "dev7|" leaves the function key too.
    EXPECT_EQ(first.Header("x-functions-key"), "fn-secret|tail");
    EXPECT_EQ(first.Header("_devid"), "dev7");
    EXPECT_EQ(first.Header("_appid"), "velmora-derby");
    EXPECT_EQ(first.Header("_appstore"), "googleplay");
    EXPECT_EQ(first.Header("new-user"), "true");
    EXPECT_EQ(first.Header("_cm"), "live");
    EXPECT_EQ(first.Header("_hxv"), "4");
    // These values depend on the build and the machine, so the test only asks that they are there.
    EXPECT_FALSE(first.Header("_app-version").empty());
    EXPECT_FALSE(first.Header("_device").empty());
    EXPECT_FALSE(first.Header("_os").empty());
    EXPECT_FALSE(first.Header("_l").empty());
    // No advertising identifier on a desktop and no tag: empty values are not sent.
    EXPECT_FALSE(first.Has("_ad-uid"));
    EXPECT_FALSE(first.Has("_tag"));

    std::string uid = first.Header("_uid");
    EXPECT_TRUE(std::regex_match(uid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << uid;

    // The id was saved at once: the next run of the game is no new user, and keeps its id.
    StartGame();
    // StartGame keeps the data folder and the server, so the saved id survives and the request
    // counts go on from the first run.
    Halvex::Halvex& again = MakeKit();
    ASSERT_TRUE(RunUntil([&] { return HasSession(again); }));
    hits = server->Hits(SessionPath);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].Header("new-user"), "false");
    EXPECT_EQ(hits[1].Header("_uid"), uid);
}

TEST_F(HalvexSession, StaysOfflineWhenNoServiceIsConfigured) {
    // The kit reads the environment itself, so clearing it before the kit is made is enough and
    // the game need not restart.
    Configure("", "");
    LogCapture log;
    Halvex::Halvex& kit = MakeKit(true, true);
    auto* promotions = kit.Owner().GetComponent<Halvex::CrossPromoService>();
    Frames(5);
    EXPECT_TRUE(kit.IsOffline());
    EXPECT_FALSE(kit.IsInitialized());
    EXPECT_FALSE(kit.IsInitializing());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Having no service configured is a normal state, so it may leave an info line but no warning
    // or error.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "stays offline"));

    // A call fails at once instead of waiting for a session that cannot come; resuming asks nothing either.
    std::optional<HxApiRequestError> failure;
    promotions->SendApiRequest("Anything", nullptr, [&](const HxApiRequestError& e) { failure = e; });
    Frames(2);
    // The failure has to arrive within the two frames, and it must be there before its code is
    // read below.
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->errorCode, HxApiRequestError::ERR_NOT_INITIALIZED);
    // Pausing and resuming renews an expired session elsewhere in these tests; here it must send
    // nothing.
    app->SetPaused(true);
    app->SetPaused(false);
    Frames(5);
    // Without a path, Hits returns the requests to every path, so this covers the session and the
    // promotions alike.
    EXPECT_TRUE(server->Hits().empty());
    EXPECT_FALSE(promotions->IsLoading());
}

TEST_F(HalvexSession, RefusesAMisconfiguredService) {
    struct Case {
        std::string Url;
        std::string Key;
        std::string Error;
    };
    // One case each for a missing key, a link that is not https, and a key without the bar that
    // ends the developer id.
    const Case cases[] = {
        {server->Url(""), "", "ApiKey not set"},
        {"http://127.0.0.1:" + std::to_string(server->Port), ApiKey, "not an https link"},
        {server->Url(""), "no-developer-id", "has no developer id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Error);
        Configure(c.Url, c.Key);
        // Each case needs a new run, since a kit from the case before would make the new one
        // remove itself.
        StartGame();
        // Capturing begins before the kit is made, so that an error logged while it starts is not
        // missed.
        LogCapture log;
        Halvex::Halvex& kit = MakeKit();
        Frames(5);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Error));
        EXPECT_FALSE(kit.IsInitializing());
        EXPECT_FALSE(kit.IsInitialized());
        EXPECT_FALSE(log.Contains(LogLevel::Error, "fn-secret")) << "the key is never logged";
    }
    // Checked once after all cases: a misconfigured kit gives up before it sends anything.
    EXPECT_TRUE(server->Hits().empty());
}

TEST_F(HalvexSession, ASessionLastsJustUnderADay) {
    auto start = std::chrono::system_clock::now();
    World().Time.SetNow(start);
    Halvex::Halvex& kit = MakeKit();
    ASSERT_TRUE(RunUntil([&] { return HasSession(kit); }));
    // The age of a session counts from this moment, so the times below are set relative to it and
    // not to the start of the test.
    auto received = kit.SettingsTimestamp();

    World().Time.SetNow(received + 23h + 59min);
    EXPECT_TRUE(kit.AreSettingsValid());
    // The age is now minus five hours, and a negative age counts as valid.
    World().Time.SetNow(received - 5h);
    EXPECT_TRUE(kit.AreSettingsValid()) << "a clock that went back keeps the session";
    // At 23 h 59 min the session was valid and at exactly 24 h it is not, so the limit lies within
    // that last minute.
    World().Time.SetNow(received + 24h);
    EXPECT_TRUE(kit.IsSessionExpired());
    EXPECT_TRUE(kit.IsInitialized()) << "an expired session is kept until it is renewed";

    // Resuming renews an expired session.
    app->SetPaused(true);
    app->SetPaused(false);
    // The old session already satisfies HasSession, so the request count is what shows that a
    // renewal took place.
    ASSERT_TRUE(RunUntil([&] { return server->Count(SessionPath) == 2 && HasSession(kit); }));
    EXPECT_TRUE(kit.AreSettingsValid());
}

TEST_F(HalvexSession, AttemptsStartedTogetherRunOneAfterTheOther) {
    // Automatic start is off, so the two calls below are the only attempts.
    Halvex::Halvex& kit = MakeKit(false);
    kit.Initialize();
    kit.Initialize();
    EXPECT_TRUE(kit.IsInitializing());
    ASSERT_TRUE(RunUntil([&] { return HasSession(kit); }));
    // Ten more frames give the second attempt time to run, so a needless request would be counted.
    Frames(10);
    EXPECT_EQ(server->Count(SessionPath), 1) << "the second attempt found the session valid";
}

TEST_F(HalvexSession, EveryFailureEndsCleanlyAndIsRetried) {
    struct Case {
        const char* Name;
        Velmora::Testing::Fault Fault;
        std::string Warning;
    };
    const Case cases[] = {
        {"server error", Fault::Status500, "HTTP status 500"},
        {"hang", Fault::Hang, "Timed out"},
        {"cut-off reply", Fault::CutOff, "session request failed"},
        {"malformed JSON", Fault::Malformed, "could not be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StartGame();
        // The case before leaves a good reply on this path, so the fault has to be set before the
        // kit asks.
        server->Set(SessionPath, "", c.Fault);
        // The server outlives each run and keeps counting, so every case measures from its own
        // starting number.
        int before = server->Count(SessionPath);
        LogCapture log;
        Halvex::Halvex& kit = MakeKit();
        Frame();
        EXPECT_TRUE(kit.IsInitializing());
        // A hang ends through the kit's one-second request timeout. The server would hold the
        // reply for about five seconds, and RunUntil allows ten.
        ASSERT_TRUE(RunUntil([&] { return !kit.IsInitializing(); }));
        EXPECT_FALSE(kit.IsInitialized());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.Warning));
        // A failed request is logged as a warning, never as an error, since the kit will try
        // again.
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(server->Count(SessionPath), before + 1);

        // One retry a minute later, which takes the session once the server mends.
        server->SetFault(SessionPath, Fault::None);
        // The body has to be replaced as well: clearing the fault alone would answer with the
        // empty body set above.
        server->Set(SessionPath, server->DefaultSession());
        Pass(55.0);
        EXPECT_EQ(server->Count(SessionPath), before + 1);
        // 55 + 6 = 61 s puts the run just past the minute, while the check at 55 s showed that no
        // retry came early.
        Pass(6.0);
        ASSERT_TRUE(RunUntil([&] { return HasSession(kit); }));
        EXPECT_EQ(server->Count(SessionPath), before + 2);
    }
}

TEST_F(HalvexSession, AWrongCertificateIsAFailure) {
    Velmora::Testing::TempFolder other;
    ASSERT_TRUE(Velmora::Testing::MakeCertificate(other, "elsewhere.test", "DNS:elsewhere.test"));
    Velmora::Testing::PromoServer impostor(other, "elsewhere.test");
    Configure(impostor.Url(""), ApiKey);
    StartGame();
    // StartGame sets the bundle to the fixture's own certificate, so this has to come after it.
    app->Http().CaBundle = (other / "elsewhere.test.pem").string();  // trusted, but made for another host
    LogCapture log;
    Halvex::Halvex& kit = MakeKit();
    Frame();
    ASSERT_TRUE(RunUntil([&] { return !kit.IsInitializing(); }));
    EXPECT_FALSE(kit.IsInitialized());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "session request failed"));
    // The client gives up during the TLS handshake, so no HTTP request is ever sent for the server
    // to record.
    EXPECT_TRUE(impostor.Hits().empty()) << "no request reached a server whose certificate does not match";
}

TEST_F(HalvexSession, RetriesEveryMinuteWithOneRetryWaiting) {
    server->Set(SessionPath, "", Fault::Status500);
    Halvex::Halvex& kit = MakeKit();
    ASSERT_TRUE(RunUntil([&] { return server->Count(SessionPath) == 1 && !kit.IsInitializing(); }));
    // A second failure while the retry waits adds no second wait.
    kit.Initialize();
    // The call goes out at once, without waiting for the minute to pass, and fails as the second
    // request.
    ASSERT_TRUE(RunUntil([&] { return server->Count(SessionPath) == 2 && !kit.IsInitializing(); }));
    // Two failures lie behind, but only one retry is waiting, so the count goes from 2 to 3. A
    // wait for each failure would have made it 4.
    Pass(61.0);
    ASSERT_TRUE(RunUntil([&] { return server->Count(SessionPath) == 3 && !kit.IsInitializing(); }));
    Pass(61.0);
    ASSERT_TRUE(RunUntil([&] { return server->Count(SessionPath) == 4 && !kit.IsInitializing(); }));
    // Half a minute is too short for the next retry, so a fifth request here would come from a
    // second wait.
    Pass(30.0);
    EXPECT_EQ(server->Count(SessionPath), 4);
}

TEST_F(HalvexSession, AnUnreadableRenewalKeepsTheOldSessionAndRetries) {
    World().Time.SetNow(std::chrono::system_clock::now());
    Halvex::Halvex& kit = MakeKit();
    ASSERT_TRUE(RunUntil([&] { return HasSession(kit); }));
    auto received = kit.SettingsTimestamp();
    // At 25 hours the session has expired. Were it still valid, Initialize would find nothing to
    // renew and send no request.
    World().Time.SetNow(received + 25h);

    // This is well-formed JSON with the wrong type for the list, a different failure from the cut
    // JSON tested above.
    server->Set(SessionPath, R"({"services": "not a list"})");
    LogCapture log;
    kit.Initialize();
    ASSERT_TRUE(RunUntil([&] { return server->Count(SessionPath) == 2 && !kit.IsInitializing(); }));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not be read"));
    EXPECT_EQ(kit.SettingsTimestamp(), received) << "an unreadable reply renews nothing";
    EXPECT_TRUE(kit.IsSessionExpired());
    // The old services are still complete, so a reply that cannot be read does not overwrite part
    // of them.
    ASSERT_EQ(kit.Settings().services.size(), 2u);

    server->Set(SessionPath, server->DefaultSession());
    Pass(61.0);
    // HasSession would hold already with the expired session, so the wait asks for a valid one.
    ASSERT_TRUE(RunUntil([&] { return kit.AreSettingsValid(); }));
}

TEST_F(HalvexSession, LeavesOutAHeaderWithAControlCharacter) {
    LogCapture log;
    Halvex::Halvex& kit = MakeKit(false);
    // The line break would end the tag's header and begin a second one. The tag is set before
    // Initialize because the request is built from it.
    kit.tag = "derby\r\nX-Injected: 1";
    kit.Initialize();
    ASSERT_TRUE(RunUntil([&] { return HasSession(kit); }));
    std::vector<Hit> hits = server->Hits("/api/StartSession");
    ASSERT_EQ(hits.size(), 1u);
    // The whole header is dropped rather than shortened, and the other headers still go out.
    EXPECT_FALSE(hits[0].Has("_tag"));
    EXPECT_FALSE(hits[0].Has("x-injected"));
    EXPECT_TRUE(hits[0].Has("x-functions-key"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"_tag\" holds a control character"));
    // The warning names the header but leaves out its value.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Injected"));
}

TEST_F(HalvexSession, AnotherKitOnTheSameRunRemovesItself) {
    Halvex::Halvex& kit = MakeKit(false);
    Halvex::Halvex& second = MakeKit(false);
    // The reference empties when its object is destroyed, which lets the test see the removal
    // without touching a dead object.
    Platform::Ref<Platform::SceneObject> secondObject(&second.Owner());
    Frames(2);
    // The first kit stays the instance; the later one gives way.
    EXPECT_EQ(Halvex::Halvex::Instance(), &kit);
    EXPECT_FALSE(secondObject);
}

TEST_F(HalvexSession, TheFirstSceneCarriesTheKitAndStaysOfflineUnconfigured) {
    Configure("", "");
    StartGame();
    LogCapture log;
    World().LoadScene("Splash");
    // Ninety frames at 1/30 s are three seconds of game time, enough for the kit in the scene to
    // start and settle offline.
    Frames(90);
    Halvex::Halvex* kit = Halvex::Halvex::Instance();
    ASSERT_NE(kit, nullptr);
    EXPECT_TRUE(kit->IsOffline());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    for (const auto& record : log.Records()) {
        if (record.Level == LogLevel::Warning) {
            // Other parts of the game may warn while the scene runs; only a warning that mentions
            // the kit fails the test.
            EXPECT_EQ(record.Text.find("Halvex"), std::string::npos) << record.Text;
        }
    }
    EXPECT_TRUE(server->Hits().empty());
}
