// Game services: the manager's choice of service and its leaderboards, signing in before the leaderboards open,
// and the desktop's stand-in, which keeps the best scores across runs and shows them on a card over everything.
#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "game/social/GameServiceManager.h"
#include "game/social/GameServicesFixture.h"
#include "game/social/LeaderboardCard.h"
#include "game/social/LocalGameService.h"
#include "game/social/SocialPlatform.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/canvas/Image.h"
#include "platform/input/Input.h"
#include "platform/scene/Registry.h"
#include "support/LogCapture.h"
#include "support/Paths.h"

using Platform::LogLevel;
using Velmora::Social::GameService;
using Velmora::Social::GameServiceManager;
using Velmora::Social::LeaderboardCard;
using Velmora::Social::LocalGameService;
using Velmora::Social::SocialPlatform;
using Velmora::Testing::LogCapture;

namespace {

/// A game service of the tests, on whatever social platform is active.
class TestGameService : public Velmora::Social::SocialGameService {
public:
    // Bound by name in Describe, so loaded content can set it; a service that says nothing about
    // it applies.
    bool Applies = true;
    static void Describe(Platform::Fields<TestGameService>& fields) {
        fields.Add("Applies", &TestGameService::Applies);
    }
    bool AppliesToCurrentPlatform() const override { return Applies; }
};

/// A platform whose answers the test gives by hand.
class ScriptedPlatform : public SocialPlatform {
public:
    bool SignedIn = false;
    // Sign-in requests still waiting for an answer, oldest first. Nothing answers them until the
    // test calls AnswerSignIn.
    std::deque<Answer> SignIns;
    // Grows in step with ScoreAnswers: the callback for Scores[i] is ScoreAnswers[i].
    std::vector<std::pair<std::int64_t, std::string>> Scores;
    std::vector<Answer> ScoreAnswers;
    int LeaderboardScreens = 0;
    // The boards of the latest screen; each call replaces the list, while LeaderboardScreens
    // counts the calls.
    std::vector<Velmora::Social::LeaderboardEntry> Shown;

    void Authenticate(Answer done) override { SignIns.push_back(std::move(done)); }
    bool IsAuthenticated() const override { return SignedIn; }
    void ReportScore(std::int64_t score, const std::string& id, Answer done) override {
        Scores.emplace_back(score, id);
        ScoreAnswers.push_back(std::move(done));
    }
    void ShowLeaderboardUI(std::vector<Velmora::Social::LeaderboardEntry> boards) override {
        ++LeaderboardScreens;
        Shown = std::move(boards);
    }
    void ShowAchievementsUI() override {}

    // Answers the oldest request and needs at least one waiting, since front() of an empty deque
    // is undefined. SignedIn changes first, so a callback that asks IsAuthenticated sees the new
    // state. The callback leaves the queue before it runs, so it may ask for another sign-in
    // without disturbing the queue.
    void AnswerSignIn(bool succeeded) {
        SignedIn = succeeded;
        Answer done = std::move(SignIns.front());
        SignIns.pop_front();
        done(succeeded);
    }
};

class GameServices : public Velmora::Testing::GameServicesFixture {
protected:
    GameServices() : GameServicesFixture(Velmora::Testing::TestData() / "game" / "services") {}
    // Runs once, before the first fixture object exists. The base constructor already starts the
    // game, so registering TestGameService in this class's own constructor body would come after
    // that start.
    static void SetUpTestSuite() {
        Velmora::RegisterGameTypes();
        Platform::RegisterType<TestGameService, Velmora::Social::SocialGameService>();
    }
    // The tests activate a platform that is a local variable of the test body, and it is gone by
    // now. Clearing the pointer here comes before the base class destroys the application.
    ~GameServices() override { SocialPlatform::SetActive(nullptr); }
};

}  // namespace

TEST_F(GameServices, CreatesTheFirstApplicableServiceAndKnowsTheLeaderboards) {
    // The game has already started in the fixture's constructor, so the warning expected below has
    // to come from the calls that follow this capture.
    LogCapture log;
    GameServiceManager* manager = GameServiceManager::Instance();
    ASSERT_NE(manager, nullptr);
    auto* service = dynamic_cast<TestGameService*>(GameServiceManager::GameService());
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->ScreenName, "First");
    // The service in use is a live object placed under the manager's own object, not the template
    // that the content was read into.
    EXPECT_FALSE(service->IsTemplate());
    EXPECT_EQ(service->Owner().Parent(), &manager->Owner());
    // The warning names two services that fit, but just the chosen one exists in the world.
    EXPECT_EQ(World().FindObjectsOfType<TestGameService>().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[GameServiceManager] More than one GameService was found for this platform. Services "
                             "found: \n- First\n- Second\nUsing \"First\"."));

    // The later of two leaderboards with one local id wins; an unknown id is none.
    ASSERT_NE(manager->GetLeaderboard("WAVES"), nullptr);
    EXPECT_EQ(manager->GetLeaderboard("WAVES")->GetRemoteID(), "lb-waves");
    EXPECT_EQ(manager->GetLeaderboard("WAVES")->ToString(), "{LocalID: WAVES, RemoteID: lb-waves}");
    EXPECT_EQ(manager->GetLeaderboard("ENDLESS_LEVEL_1"), nullptr);
    // Two boards, WAVES and DERBY: the repeated local id counts once.
    EXPECT_EQ(manager->AllLeaderboards().size(), 2u);
}

TEST_F(GameServices, SubmitsScoresByLocalIdAndLogsTheAnswer) {
    ScriptedPlatform platform;
    SocialPlatform::SetActive(&platform);
    GameService* service = GameServiceManager::GameService();
    ASSERT_NE(service, nullptr);

    // This id belongs to the shipped content and is missing from the small test folder, so it can
    // serve as the unknown one here.
    service->SubmitScore(1234, "ENDLESS_LEVEL_1");
    EXPECT_TRUE(platform.Scores.empty()) << "an unknown local id reports nothing";

    LogCapture log;
    service->SubmitScore(1234, "WAVES");
    service->SubmitScore(99, "DERBY");
    ASSERT_EQ(platform.Scores.size(), 2u);
    EXPECT_EQ(platform.Scores[0], (std::pair<std::int64_t, std::string>{1234, "lb-waves"}));
    // The platform holds the answers back, so each result is given by hand: success for WAVES,
    // failure for DERBY. Both outcomes are logged at Info level, each with the score and ids of
    // its own submission.
    platform.ScoreAnswers[0](true);
    platform.ScoreAnswers[1](false);
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "Successfully submitted score \"1234\" to leaderboard with local ID "
                             "\"WAVES\" and remote ID \"lb-waves\"."));
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "Failed to submit score \"99\" to leaderboard with local ID \"DERBY\" "
                             "and remote ID \"lb-derby\"."));
}

TEST_F(GameServices, OpensTheLeaderboardsOnlyAfterASuccessfulSignIn) {
    ScriptedPlatform platform;
    SocialPlatform::SetActive(&platform);
    GameService* service = GameServiceManager::GameService();
    ASSERT_NE(service, nullptr);

    // Both ways to open the leaderboards go through the same steps, so each is wrapped in a
    // function that takes just the sign-in handler.
    struct Case {
        const char* Name;
        std::function<void(GameService::SignInHandler)> Open;
    };
    const Case cases[] = {
        {"all", [&](GameService::SignInHandler done) { service->SafeShowLeaderboards(std::move(done)); }},
        {"by id", [&](GameService::SignInHandler done) { service->SafeShowLeaderboard("WAVES", std::move(done)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // One platform serves both rounds. Without this reset the second round would start signed
        // in, with two screens already counted.
        platform.SignedIn = false;
        platform.LeaderboardScreens = 0;
        std::vector<bool> answers;
        auto record = [&](bool signedIn) { answers.push_back(signedIn); };

        c.Open(record);
        ASSERT_EQ(platform.SignIns.size(), 1u) << "signed out: it asks for sign-in first";
        // Answering also empties the queue, so the next AnswerSignIn reaches the handler of the
        // next Open and not this one.
        platform.AnswerSignIn(false);
        EXPECT_EQ(platform.LeaderboardScreens, 0);

        c.Open(record);
        platform.AnswerSignIn(true);
        EXPECT_EQ(platform.LeaderboardScreens, 1);

        c.Open(record);  // signed in: no question, the screen at once
        EXPECT_TRUE(platform.SignIns.empty());
        EXPECT_EQ(platform.LeaderboardScreens, 2);
        // One answer for each Open: refused, accepted, and accepted again without a new question,
        // because the player was signed in by then.
        EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
    }
    // The last screen was opened by id for WAVES, yet the platform was handed both boards.
    ASSERT_EQ(platform.Shown.size(), 2u);
    EXPECT_EQ(platform.Shown[0].Title, "DERBY") << "a leaderboard without a title is listed by its local id";
    EXPECT_EQ(platform.Shown[1].Title, "Waves");

    bool called = false;
    // The player is still signed in from the loop, so a known id would have called the handler at
    // once. An uncalled handler therefore comes from the unknown id and not from a waiting
    // sign-in.
    service->SafeShowLeaderboard("NO_SUCH_BOARD", [&](bool) { called = true; });
    EXPECT_FALSE(called) << "an unknown id does nothing";
    EXPECT_TRUE(platform.SignIns.empty());
}

namespace {

/// The shipped content: the phone platform's service, which brings in the local stand-in.
class LocalStandIn : public Velmora::Testing::GameServicesFixture {
protected:
    LocalStandIn() = default;

    // Throws instead of using ASSERT_NE, because a fatal gtest assertion needs a function that
    // returns void. The service is looked up on each call, so the helpers below also work after
    // StartGame has replaced the application.
    GameService& Service() {
        GameService* service = GameServiceManager::GameService();
        if (!service) throw std::runtime_error("no game service");
        return *service;
    }
    // A refusal and a timeout both throw, so a caller goes on only when the player is signed in.
    void SignIn() {
        std::optional<bool> answer;
        Service().Authenticate([&](bool signedIn) { answer = signedIn; });
        if (!RunUntil([&] { return answer.has_value(); }) || !*answer) throw std::runtime_error("no sign-in");
    }
    /// Submits and waits for the answer; the log line tells how it went.
    void Submit(int score) {
        // The capture starts before the submission so that its line can't be missed. The text
        // searched for is shared by the success and failure messages, and the quotes around the
        // number keep 500 from matching 5000. A timeout is not reported here; the caller's check
        // of the best score has to show it.
        LogCapture log;
        Service().SubmitScore(score, "ENDLESS_LEVEL_1");
        RunUntil([&] { return log.Contains(LogLevel::Info, "score \"" + std::to_string(score) + "\""); });
    }
    /// A press and a release at a pixel.
    void Tap(Platform::Vector2 at) {
        // Both events are queued before the first frame, and the frames that follow let the input
        // and the canvas handle them.
        app->GetInput().QueueMouseButton(0, true, at);
        app->GetInput().QueueMouseButton(0, false, at);
        Frames(3);
    }
};

}  // namespace

TEST_F(LocalStandIn, SignsInOnALaterFrameAndKeepsTheBestScoreAcrossRuns) {
    GameService& service = Service();
    EXPECT_EQ(service.ScreenName, "Game service");
    ASSERT_NE(LocalGameService::Instance(), nullptr);
    EXPECT_EQ(SocialPlatform::Active(), LocalGameService::Instance());

    std::optional<bool> answer;
    service.Authenticate([&](bool signedIn) { answer = signedIn; });
    Frames(1);
    EXPECT_FALSE(answer.has_value()) << "the answer comes on a later frame";
    // With the time scale at 0 game time stands still, so an answer that waited on game time would
    // not arrive and RunUntil would give up.
    World().Time.SetTimeScale(0.0f);
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); })) << "on real time, also while the game is paused";
    EXPECT_TRUE(*answer);
    EXPECT_TRUE(service.IsSignedIn());
    World().Time.SetTimeScale(1.0f);

    LocalGameService& local = *LocalGameService::Instance();
    const std::string board = "vm_lb_endless_arena_1";
    // A board without a score has no value at all, which differs from a best score of 0.
    EXPECT_FALSE(local.BestScore(board).has_value());
    // The best score goes 500, 1200 and stays 1200, as the later 800 is lower.
    for (int score : {500, 1200, 800}) Submit(score);
    EXPECT_EQ(local.BestScore(board), 1200);

    local.FailSubmissions = true;
    LogCapture log;
    // 5000 would beat 1200, so an unchanged best score shows that a failed submission is not kept.
    Service().SubmitScore(5000, "ENDLESS_LEVEL_1");
    ASSERT_TRUE(RunUntil([&] { return log.Contains(LogLevel::Info, "Failed to submit score \"5000\""); }));
    EXPECT_EQ(local.BestScore(board), 1200);

    // The next run keeps it, and a player who has not signed in has nothing kept.
    StartGame();
    // StartGame replaced the application, so service and local above belong to the ended run and
    // must not be used from here on. The score survives through the data folder, which the fixture
    // keeps for both runs.
    EXPECT_EQ(LocalGameService::Activate(World()).BestScore(board), 1200);
    // The sign-in did not carry over to this run. 9000 would be a new best, so 1200 staying in
    // place shows that the submission was turned down.
    Submit(9000);
    EXPECT_EQ(LocalGameService::Instance()->BestScore(board), 1200);
}

TEST_F(LocalStandIn, AFailedSignInReachesTheCallerAndOpensNothing) {
    GameService& service = Service();
    LocalGameService::Instance()->FailSignIn = true;
    std::optional<bool> answer;
    service.SafeShowLeaderboards([&](bool signedIn) { answer = signedIn; });
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    EXPECT_FALSE(service.IsSignedIn());
    // Gives a card that would open late the chance to appear before its absence is checked.
    Frames(2);
    EXPECT_EQ(LocalGameService::Instance()->Card(), nullptr);
}

TEST_F(LocalStandIn, ShowsTheBestScoresOnACardOverEverythingThatTakesAllInput) {
    // A button of the game's own canvas, under where the card will be.
    Platform::SceneObject& menu = World().CreateObject("Menu");
    // At a constant pixel size the layout numbers below are screen pixels, so Tap can use the
    // button's position as it stands.
    menu.AddComponent<Platform::Canvas>().ScaleMode = Platform::CanvasScaleMode::ConstantPixelSize;
    menu.AddComponent<Platform::RectTransform>();
    Platform::SceneObject& play = World().CreateObject("Play", &menu);
    auto& rect = play.AddComponent<Platform::RectTransform>();
    // Both anchors sit in the same corner, so SizeDelta is the button's plain size, 200 by 100.
    rect.AnchorMin = rect.AnchorMax = {0.0f, 0.0f};
    rect.SizeDelta = {200.0f, 100.0f};
    rect.AnchoredPosition = {150.0f, 100.0f};
    play.AddComponent<Platform::Image>();
    int plays = 0;
    play.AddComponent<Platform::Button>().OnClick.Subscribe([&] { ++plays; });
    // Shows that the button works before the card exists; otherwise a count that stays at 1 later
    // would prove nothing.
    Tap({150.0f, 100.0f});
    ASSERT_EQ(plays, 1);

    SignIn();
    Submit(48250);
    std::optional<bool> answer;
    // Game time stops before the card opens, so its fade can't lean on scaled time.
    World().Time.SetTimeScale(0.0f);
    Service().SafeShowLeaderboards([&](bool signedIn) { answer = signedIn; });
    // The player is signed in already, so the answer comes within the call and no frame has to
    // run.
    ASSERT_TRUE(answer.has_value() && *answer);
    LeaderboardCard* card = LocalGameService::Instance()->Card();
    ASSERT_NE(card, nullptr);
    // Ten frames of 1/30 s give the fade a third of a second.
    Frames(10);
    EXPECT_EQ(card->Group->Alpha, 1.0f) << "faded in on real time while the game is paused";
    EXPECT_EQ(card->Title->Content, "LEADERBOARDS");
    EXPECT_EQ(card->Lines(), (std::vector<std::pair<std::string, std::string>>{{"Endless waves", "48,250"}}));
    EXPECT_NE(card->Note->Content.find("Local driver"), std::string::npos);

    // The card is drawn over both interfaces and is hit first everywhere: the game's button gets nothing.
    auto* cardCanvas = card->GetComponent<Platform::Canvas>();
    ASSERT_NE(cardCanvas, nullptr);
    EXPECT_GE(cardCanvas->SortOrder, 32000);
    // The button's own point and two others far apart from each other; the front hit is the
    // topmost one.
    for (Platform::Vector2 at : {Platform::Vector2{150, 100}, Platform::Vector2{5, 5}, Platform::Vector2{1275, 715}}) {
        auto hits = app->Canvas().Raycast(at);
        ASSERT_FALSE(hits.empty());
        EXPECT_TRUE(hits.front()->Owner().IsChildOf(card->Owner()));
    }
    Tap({150.0f, 100.0f});
    EXPECT_EQ(plays, 1);

    // Escape closes it, and the game's button works again.
    app->GetInput().QueueKey(Platform::Key::Escape, true);
    app->GetInput().QueueKey(Platform::Key::Escape, false);
    // The time scale is still 0, so closing has 12 frames, or 0.4 s, of real time to finish.
    Frames(12);
    EXPECT_EQ(LocalGameService::Instance()->Card(), nullptr);
    Tap({150.0f, 100.0f});
    EXPECT_EQ(plays, 2);

    // Its own button closes it too.
    Service().ShowLeaderboards();
    // The earlier pointer belonged to the card that has closed, so the new card is fetched again.
    card = LocalGameService::Instance()->Card();
    ASSERT_NE(card, nullptr);
    Frames(10);
    // Read after the frames above, when the card has been laid out and its button has a screen
    // position.
    Platform::Vector2 close = card->CloseButton->GetComponent<Platform::RectTransform>()->ScreenPosition();
    Tap(close);
    Frames(10);
    EXPECT_EQ(LocalGameService::Instance()->Card(), nullptr);
}
