#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/input/Input.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/StandInCard.h"
#include "publishing/PublishingFixture.h"
#include "publishing/ads/AdManager.h"
#include "publishing/ads/GetMoreGamesAdProvider.h"
#include "publishing/ads/IronSourceAdProvider.h"
#include "support/LogCapture.h"

namespace {

using Platform::LogLevel;
using Vandor::Ads::AdManager;
using Vandor::Ads::AdPlacement;
using Vandor::Ads::IronSourceAdProvider;
using Velmora::Testing::LogCapture;
using Velmora::Testing::PublishingFixture;

/// The older dialect's settings with the app key, and the placements as lines.
std::string Settings(const std::string& props) {
    // The app key is part of these settings because the network does not start without it; the
    // test for a missing key writes its own settings.
    return "<settings><properties><prop name='iron_source_appkey' value='test-key'/>" + props +
           "</properties></settings>";
}

class AdProvidersTest : public PublishingFixture {
protected:
    // The core's templates are written once per test, before any start. StartWith() adds just the
    // settings and providers, so a test can call it again for another game.
    AdProvidersTest() { WriteCore({"RemoteSettingsManager", "AdManager"}); }
    void StartWith(const std::string& settings, const std::string& providerFields = "{}") {
        WriteSettings(settings);
        WriteProvider("0IronSource", "IronSourceAdProvider", providerFields);
        WriteProvider("1GetMoreGames", "GetMoreGamesAdProvider");
        WriteProvider("2Test", "TestAdProvider");
        ASSERT_TRUE(Start());
        AdManager::OnAdOpened->Subscribe([this](AdPlacement* p) { events.push_back("opened " + p->Id); });
        AdManager::OnAdRewarded->Subscribe(
            [this](AdPlacement* p, const Vandor::Ads::AdReward&) { events.push_back("rewarded " + p->Id); });
        AdManager::OnAdClosed->Subscribe([this](AdPlacement* p) { events.push_back("closed " + p->Id); });
        // The core starts after the subscriptions, so an event sent during its start would be
        // recorded too.
        Vandor::Core::VandorCore::Kickstart();
    }
    // Call this after StartWith(): the result of the lookup is used without a null check.
    IronSourceAdProvider& Provider() {
        return *dynamic_cast<IronSourceAdProvider*>(AdManager::GetAdProvider("iron_source"));
    }
    // Needs an app key in the settings, since the provider's network is null without one.
    Platform::AdNetwork& Network() { return *Provider().Network(); }
    // Returns "shown" or the manager's reason for refusing, so one comparison covers both and a
    // failed check prints the reason.
    std::string Show(const std::string& id, bool force = false) {
        std::string message;
        return AdManager::ShowAd(id, message, force) ? "shown" : message;
    }
    std::vector<std::string> events;
};

TEST_F(AdProvidersTest, AnInterstitialLoadsOnALaterFrameShowsTheStandInCardAndClosesWithItsButton) {
    StartWith(Settings("<prop name='ad_0' value='main_menu=iron_source'/>"));
    // A volume other than the default shows that the close restores the earlier value.
    app->Audio().MasterVolume = 0.7f;
    EXPECT_TRUE(Provider().IsInitializedWell());
    EXPECT_EQ(Show("main_menu"), "None of the associated AdProviders are ready.") << "the load answers later";
    Frames(3);
    ASSERT_EQ(Show("main_menu"), "shown");
    ASSERT_TRUE(Network().IsShowingCard());
    const Platform::StandInCard& card = *Network().Card();
    EXPECT_FALSE(card.ButtonInteractable()) << "an interstitial can be closed after a moment";
    bool saysStandIn = false;
    for (auto* text : card.Root()->GetComponentsInChildren<Platform::Text>()) {
        saysStandIn = saysStandIn || text->Content.find("STAND-IN") != std::string::npos;
    }
    EXPECT_TRUE(saysStandIn);
    EXPECT_EQ(app->Audio().MasterVolume, 0.0f);
    EXPECT_TRUE(AdManager::IsShowingInterstitial());

    // The button is not yet interactable, so this press must have no effect.
    Network().PressCardButton();
    Frames(2);
    EXPECT_TRUE(Network().IsShowingCard()) << "too early to close";
    // This wait has to be longer than the card's delay before closing.
    PlayRealTime(1.6);
    EXPECT_TRUE(Network().Card()->ButtonInteractable());
    // Escape closes it too, once it may be closed.
    app->GetInput().QueueKey(Platform::Key::Escape, true);
    Frames(1);
    EXPECT_FALSE(Network().IsShowingCard());
    Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"opened main_menu", "closed main_menu"}));
    EXPECT_EQ(app->Audio().MasterVolume, 0.7f);
    EXPECT_FALSE(AdManager::IsShowingInterstitial());
    EXPECT_TRUE(Network().IsInterstitialReady()) << "the next one was loaded after the close";
}

TEST_F(AdProvidersTest, TheCardIsDrawnAboveEveryCanvasAndTakesEveryPointer) {
    StartWith(Settings("<prop name='ad_0' value='main_menu=iron_source'/>"));
    Platform::World& world = GameWorld();
    Platform::SceneObject& menu = world.CreateObject("Menu");
    auto& canvas = menu.AddComponent<Platform::Canvas>();
    // A high sort order, so the card has to rank above a canvas that already claims a place near
    // the front.
    canvas.SortOrder = 100;
    menu.AddComponent<Platform::RectTransform>();
    Platform::SceneObject& play = world.CreateObject("Play", &menu);
    auto& rect = play.AddComponent<Platform::RectTransform>();
    // Anchors from 0 to 1 with no size delta stretch the button over its whole parent, so the
    // pointer below would hit it if the card were not in the way.
    rect.AnchorMin = {0, 0};
    rect.AnchorMax = {1, 1};
    rect.SizeDelta = {0, 0};
    play.AddComponent<Platform::Image>();
    int clicks = 0;
    play.AddComponent<Platform::Button>().OnClick.Subscribe([&] { ++clicks; });
    Frames(3);
    ASSERT_EQ(Show("main_menu"), "shown");
    Frames(1);

    Platform::Vector2 centre{640, 200};
    std::vector<Platform::Graphic*> hits = app->Canvas().Raycast(centre);
    ASSERT_FALSE(hits.empty());
    // The first hit is the frontmost graphic. It may be any part of the card, so the test asks for
    // descent from the card's root.
    EXPECT_TRUE(hits.front()->Owner().IsChildOf(*Network().Card()->Root())) << hits.front()->Owner().Path();
    // Press and release at the same point would make a click on the button if they got through to
    // it.
    app->GetInput().QueueMouseButton(0, true, centre);
    app->GetInput().QueueMouseButton(0, false, centre);
    Frames(3);
    EXPECT_EQ(clicks, 0);
}

TEST_F(AdProvidersTest, ARewardedCardPaysAfterItsSecondsAndNothingWhenClosedEarly) {
    StartWith(
        Settings("<prop name='ad_0' value='earn_money=iron_source'/>"
                 "<prop name='rewarded_ads' value='earn_money'/>"));
    Frames(3);
    ASSERT_EQ(Show("earn_money"), "shown");
    // Less than the network's RewardSeconds: the card can be closed by now, but the reward is not
    // yet earned.
    PlayRealTime(2.0);
    Network().PressCardButton();
    Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"opened earn_money", "closed earn_money"}));

    Frames(3);
    ASSERT_EQ(Show("earn_money"), "shown") << "the network refilled its rewarded video";
    // Reads the length from the network, so the test holds for another value too; the 0.1 makes
    // sure that the moment has passed.
    PlayRealTime(Network().RewardSeconds + 0.1);
    EXPECT_EQ(Network().Card()->Status(), "REWARD EARNED");
    EXPECT_EQ(events.back(), "rewarded earn_money") << "paid while the card is still open";
    Network().PressCardButton();
    Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"opened earn_money", "closed earn_money", "opened earn_money",
                                                "rewarded earn_money", "closed earn_money"}));
}

TEST_F(AdProvidersTest, FailedLoadsAreRetriedOnceAtATimeAndAFailedShowStillEndsTheAd) {
    StartWith(Settings("<prop name='ad_0' value='main_menu=iron_source'/>"));
    // Starts after StartWith(), so the exact counts below leave out warnings from the start.
    LogCapture log;
    // The load requested at the start has not been answered yet, so switching failure on now still
    // reaches it.
    Network().FailLoads = true;
    Frames(3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed to load IronSource interstitial: (509,1) No ad to fill"));
    EXPECT_TRUE(Provider().IsReCacheScheduled());
    EXPECT_NE(Show("main_menu"), "shown");  // asks for another load, which fails too
    Frames(3);
    // One warning is from the load at the start, the other from the load that Show() asked for.
    // Both failures share one scheduled reload; with a timer for each, the count after the delay
    // would be 4 instead of 3.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    PlayRealTime(Vandor::Ads::IronSourceAdProvider::ReCacheDelay + 0.5);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3) << "one reload after the delay, not one per failure";

    Network().FailLoads = false;
    Network().FailShows = true;
    // The result does not matter here: this call makes sure that a load is requested, which now
    // succeeds within the next frames.
    Show("main_menu");
    Frames(3);
    app->Audio().MasterVolume = 0.9f;
    // The request still counts as shown, because the network reports the failed show on a later
    // frame. By then listeners have had the opened event and the sound is off, so a closed event
    // has to follow.
    ASSERT_EQ(Show("main_menu"), "shown");
    Frames(4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to show IronSource interstitial: (520,0)"));
    EXPECT_EQ(events, (std::vector<std::string>{"opened main_menu", "closed main_menu"}));
    EXPECT_FALSE(AdManager::IsShowingInterstitial());
    EXPECT_EQ(app->Audio().MasterVolume, 0.9f) << "the game is not left mute";
}

TEST_F(AdProvidersTest, TheNetworkPacesInterstitialsOfEveryPlacement) {
    StartWith(Settings("<prop name='ad_0' value='main_menu=iron_source'/>"
                       "<prop name='ad_1' value='game_over=iron_source'/>"),
              "{InterstitialPacing: 300}");
    Frames(3);
    ASSERT_EQ(Show("main_menu"), "shown");
    PlayRealTime(1.6);
    Network().PressCardButton();
    Frames(4);
    // This placement has not been shown and has no interval in the settings, so the refusal comes
    // from the network's pacing, which all its placements share.
    EXPECT_EQ(Show("game_over"), "None of the associated AdProviders are ready.");
    // Counted from the show, 1.6 + 299 seconds is past 300; counted from the close it would still
    // be short. The pacing therefore runs from the show.
    PlayRealTime(299.0);
    EXPECT_EQ(Show("game_over"), "shown");
}

TEST_F(AdProvidersTest, WithoutAnAppKeyTheNetworkNeverStarts) {
    // Has to exist before StartWith(), because the missing key is logged while the provider
    // starts.
    LogCapture log;
    // The semicolon lists two providers for one placement, so the test provider can step in when
    // the network cannot.
    StartWith("<settings><properties><prop name='ad_0' value='main_menu=iron_source;test'/></properties></settings>");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "IronSource app key is not set."));
    // Two separate questions: whether the provider has given its answer, and whether that answer
    // was a success. If a failure did not count as an answer, the manager would go on waiting.
    EXPECT_TRUE(Provider().HasInitialized);
    EXPECT_FALSE(Provider().IsInitializedWell());
    EXPECT_EQ(Provider().Network(), nullptr);
    EXPECT_TRUE(AdManager::HaveProvidersInitialized()) << "a failure counts as initialised";
    // The test provider takes the placement, shows nothing, closes at once and never rewards.
    EXPECT_EQ(Show("main_menu"), "shown");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Test showing ad \"main_menu\"."));
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"opened main_menu", "closed main_menu"}));
}

class MoreGamesTest : public AdProvidersTest {
protected:
    void StartWithLink(const std::string& link, bool opens = true) {
        StartWith(Settings("<prop name='gmg_link' value='" + link + "'/><prop name='ad_0' value='more_games=gmg'/>"));
        // The run's opener: no browser starts.
        Platform::SetLinkOpener([this, opens](const std::string& url) {
            // Records the address and returns the answer chosen by the test, so an opener that
            // fails can be played as well.
            opened.push_back(url);
            return opens;
        });
    }
    // Holds what reached the opener, so it stays empty when the provider refuses a link itself.
    std::vector<std::string> opened;
};

TEST_F(MoreGamesTest, TheLinkOpensAndTheShowEndsWhenTheWindowLosesFocus) {
    StartWithLink("HTTPS://example.com/more");
    ASSERT_EQ(Show("more_games"), "shown");
    // The scheme is written in capitals in the settings and arrives in lower case, so the check
    // for web links does not depend on case.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/more"}));
    EXPECT_TRUE(AdManager::IsShowingInterstitial());
    // Losing focus is the sign that the link has come up in front of the game, and it ends the
    // show.
    app->SetFocus(false);
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"opened more_games", "closed more_games"}));
    app->SetFocus(true);
    Frames(1);
    // The return of focus must not report a second close.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(MoreGamesTest, ALinkThatDoesNotOpenOrNeverTakesFocusStillEndsTheShow) {
    StartWithLink("https://example.com/more", false);
    ASSERT_EQ(Show("more_games"), "shown");
    // An opener that returns false ends the show within a frame, without waiting for the focus to
    // change.
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"opened more_games", "closed more_games"}));

    // This opener claims success but the window keeps its focus, so no focus change ends the show.
    // The provider's own limit, FocusWait, has to do it.
    Platform::SetLinkOpener([](const std::string&) { return true; });
    ASSERT_EQ(Show("more_games"), "shown");
    PlayRealTime(Vandor::Ads::GetMoreGamesAdProvider::FocusWait + 0.2);
    EXPECT_EQ(events.back(), "closed more_games");
    EXPECT_FALSE(AdManager::IsShowingInterstitial());
}

TEST_F(MoreGamesTest, OnlyWebLinksAreOpened) {
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "sh -c reboot", "ftp://example.com/"}) {
        SCOPED_TRACE(link);
        // A new capture for each link, so the warning for an earlier one cannot satisfy the check.
        LogCapture log;
        StartWithLink(link);
        // A refused link still counts as shown: the show begins, opens nothing and closes a frame
        // later, so the game is not left waiting.
        ASSERT_EQ(Show("more_games"), "shown");
        Frames(1);
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "only http and https links are opened"));
        EXPECT_EQ(events.back(), "closed more_games");
        // Destroys this game before the next StartWith() builds another. Without it the new
        // application would be constructed while the old one still existed, since the pointer is
        // replaced afterwards.
        app.reset();
        events.clear();
    }
}

TEST_F(MoreGamesTest, WithoutALinkThereIsNothingToShow) {
    StartWithLink("");
    // Forcing a show does not replace readiness: the request fails as long as none of the
    // placement's providers can show.
    EXPECT_EQ(Show("more_games", true), "None of the associated AdProviders are ready.");
}

}  // namespace
