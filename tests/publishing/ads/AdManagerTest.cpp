/*
 * Runs a headless game with scripted ad providers and checks how the ad manager starts them, picks
 * one for a placement, keeps caps and intervals, and reports the course of an ad. A test first
 * writes its settings and provider templates, then calls Start(), and looks up providers and
 * placements after that, since they come from the written files. The manager's static calls act on
 * the running game, while the providers' counters show what they were asked to do. Intervals
 * follow the world's real time, which moves on as frames are stepped.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "publishing/AdTestTypes.h"
#include "publishing/PublishingFixture.h"
#include "publishing/ads/AdManager.h"
#include "support/LogCapture.h"

namespace {

using Platform::LogLevel;
using Vandor::Ads::AdManager;
using Vandor::Ads::AdPlacement;
using Vandor::Ads::AdProvider;
using Velmora::Testing::LogCapture;
using Velmora::Testing::PublishingFixture;
using Velmora::Testing::ScriptedAdProvider;

class AdManagerTest : public PublishingFixture {
protected:
    /// A game whose settings hold these placements (elements of the current dialect).
    void Game(const std::string& placements, const std::string& adManager = "AdManager") {
        // WriteCore() numbers the templates in the order given, so the settings manager comes
        // ahead of the ad manager.
        WriteCore({"RemoteSettingsManager", adManager});
        WriteSettings("<Drennic><Settings/><AdPlacements>" + placements + "</AdPlacements></Drennic>");
    }
    // The digit that starts a name such as "0First" fixes the order of the templates, and with it
    // which provider comes first when no weights decide.
    void Provider(const std::string& name, const std::string& fields) {
        WriteProvider(name, "ScriptedAdProvider", fields);
    }
    // The cast also gives null for a provider of another class, so a result that may be missing is
    // checked before use.
    ScriptedAdProvider* Scripted(std::string_view tag) {
        return dynamic_cast<ScriptedAdProvider*>(AdManager::GetAdProvider(tag));
    }
    AdPlacement* Placement(std::string_view id) { return AdManager::GetAdPlacement(id); }
};

TEST_F(AdManagerTest, WithAdsDisabledOnlyForcedShowsPassAndOnlyAlwaysInitialisedProvidersStart) {
    Game("<P name='more_games' provider='always'/>", "AdsOffManager");
    Provider("0Always", "{ProviderTag: always, AlwaysInitialize: true}");
    Provider("1Usual", "{ProviderTag: usual}");
    ASSERT_TRUE(Start());
    ScriptedAdProvider* always = Scripted("always");
    ASSERT_NE(always, nullptr);
    EXPECT_EQ(always->Inits, 1);
    EXPECT_EQ(Scripted("usual")->Inits, 0);
    EXPECT_FALSE(AdManager::HaveProvidersInitialized()) << "the usual provider never reports";
    EXPECT_EQ(always->CacheRequests, 0) << "no caching pass while ads are disabled";

    std::string message;
    // The last argument forces the show. It lifts the refusal for disabled ads, but a provider
    // must still be able to show: this one is ready and cached from its defaults, without a
    // caching pass.
    EXPECT_FALSE(AdManager::ShowAd("more_games", message, false));
    EXPECT_EQ(message, "Ads are disabled.");
    EXPECT_TRUE(AdManager::ShowAd("more_games", message, true));
    EXPECT_EQ(always->Shows, 1);
}

TEST_F(AdManagerTest, AProviderWithNothingCachedStartsCachingAndIsChosenOnceItHasAnAd) {
    // Nested elements name the placement's providers by their tags; the provider attribute used
    // elsewhere is the short form for a single one.
    Game("<P name='main_menu'><AdPlacement name='first'/><AdPlacement name='second'/></P>");
    // With CacheOnRequest off a request is counted but brings no ad, so the test alone decides
    // when one turns up.
    Provider("0First", "{ProviderTag: first, Cached: false, CacheOnRequest: false}");
    Provider("1Second", "{ProviderTag: second, Cached: false, CacheOnRequest: false}");
    ASSERT_TRUE(Start());
    ScriptedAdProvider* first = Scripted("first");
    ScriptedAdProvider* second = Scripted("second");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->CacheRequests, 1) << "the caching pass after the settings";
    EXPECT_TRUE(AdManager::HaveProvidersInitialized());

    AdManager& manager = *AdManager::Instance();
    EXPECT_FALSE(manager.CanShowAd(Placement("main_menu")));
    // Asking whether an ad can be shown has a side effect: the empty provider is told to cache
    // again, which takes the count from 1 to 2.
    EXPECT_EQ(first->CacheRequests, 2);

    // The second has an ad, the first not yet: the first is still asked, and caches again.
    second->Cached = true;
    AdProvider* chosen = nullptr;
    ASSERT_TRUE(manager.TryGetEligibleAdProvider(Placement("main_menu"), chosen));
    EXPECT_EQ(chosen, second);
    EXPECT_EQ(first->CacheRequests, 3);

    // Both ready, no balances: the first in order.
    first->Cached = true;
    ASSERT_TRUE(manager.TryGetEligibleAdProvider(Placement("main_menu"), chosen));
    EXPECT_EQ(chosen, first);
}

TEST_F(AdManagerTest, CapsAndIntervalsHoldForThePlacementAndForEachProvider) {
    Game(
        "<P name='capped' maxShows='1' provider='a'/>"
        "<P name='paced' interval='300' provider='a'/>"
        "<P name='split'><AdPlacement name='a' maxShows='2'/><AdPlacement name='b'/></P>");
    Provider("0A", "{ProviderTag: a}");
    Provider("1B", "{ProviderTag: b}");
    ASSERT_TRUE(Start());
    std::string message;

    EXPECT_TRUE(AdManager::ShowAd("capped", message));
    EXPECT_FALSE(AdManager::ShowAd("capped", message));
    EXPECT_EQ(message, "Global cap reached.");
    // The refused second show is not counted; the count stays at the one show that took place.
    EXPECT_EQ(Placement("capped")->GlobalRestrictions->ShowCount, 1);

    EXPECT_TRUE(AdManager::ShowAd("paced", message)) << "a fresh interval allows the first show at once";
    // PlayRealTime() overshoots by less than one 0.1 second frame, so this stops short of the 300
    // second interval; the 1.5 seconds added later take the total past it.
    PlayRealTime(299.0);
    EXPECT_FALSE(AdManager::ShowAd("paced", message));
    EXPECT_EQ(message, "Waiting for global interval.");
    PlayRealTime(1.5);
    EXPECT_TRUE(AdManager::ShowAd("paced", message)) << message;

    // The provider's own cap sends the third show of "split" to the next provider.
    ScriptedAdProvider* a = Scripted("a");
    ScriptedAdProvider* b = Scripted("b");
    // Provider a has been shown three times by now, once for "capped" and twice for "paced", so
    // those are subtracted. They do not use up its maxShows of 2 under "split" either: that cap
    // counts shows of this placement by this provider.
    int aBefore = a->Shows;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(AdManager::ShowAd("split", message)) << message;
    EXPECT_EQ(a->Shows - aBefore, 2);
    EXPECT_EQ(b->Shows, 1);
}

TEST_F(AdManagerTest, BalancesPickAmongReadyProvidersByWeight) {
    Game(
        "<P name='weighed'><AdPlacement name='a' showChance='25'/><AdPlacement name='b' showChance='75'/></P>"
        "<P name='half'><AdPlacement name='a' showChance='50'/><AdPlacement name='b'/></P>"
        "<P name='unweighed'><AdPlacement name='a'/><AdPlacement name='b'/>"
        "<AdPlacement name='c' showChance='100'/></P>");
    Provider("0A", "{ProviderTag: a}");
    Provider("1B", "{ProviderTag: b}");
    Provider("2C", "{ProviderTag: c, Ready: false}");
    ASSERT_TRUE(Start());
    AdProvider* a = Scripted("a");
    AdProvider* b = Scripted("b");
    // The candidates and the draw are passed in by hand, so no random number and no readiness
    // check affects the result.
    std::vector<AdProvider*> both{a, b};

    struct Case {
        const char* Placement;
        float R;
        AdProvider* Expected;
    };
    // With weights 25 and 75 a draw of 0.24 lands at 24, inside the share of a, while 0.25 lands
    // at 25, where b begins. A draw of exactly 1 lies past the last share and falls back to the
    // first provider. In "half" b has no weight, so a is picked at each draw.
    const Case cases[] = {{"weighed", 0.0f, a}, {"weighed", 0.24f, a}, {"weighed", 0.25f, b}, {"weighed", 0.99f, b},
                          {"weighed", 1.0f, a}, {"half", 0.0f, a},     {"half", 0.99f, a},    {"half", 1.0f, a}};
    for (const Case& c : cases) {
        EXPECT_EQ(AdManager::PickByBalance(*Placement(c.Placement), both, c.R), c.Expected)
            << c.Placement << " at " << c.R;
    }

    // Balancing comes from the unready third provider; the two ready ones weigh nothing.
    LogCapture log;
    std::string message;
    EXPECT_TRUE(Placement("unweighed")->HasBalancing);
    // Once a placement has balancing, a total weight of 0 refuses the show. It does not fall back
    // to the first provider in order, as a placement without weights does.
    EXPECT_FALSE(AdManager::ShowAd("unweighed", message));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "all AdProvider balances amount to 0"));
}

TEST_F(AdManagerTest, TheFirstOfTwoProvidersWithOneTagKeepsItAndIsTheOnlyOneWaitedFor) {
    Game("<P name='main_menu' provider='shared'/>");
    Provider("0Keeper", "{ProviderTag: shared}");
    // This provider would not report its initialisation, so waiting for it would keep the last
    // check of this test false.
    Provider("1Latecomer", "{ProviderTag: shared, Reports: false}");
    // The capture has to exist before Start(), as the clash of tags is logged while the providers
    // are set up.
    LogCapture log;
    ASSERT_TRUE(Start());
    AdManager& manager = *AdManager::Instance();
    ASSERT_EQ(manager.AdProviders().size(), 1u);
    EXPECT_EQ(manager.AdProviders()[0]->Owner().Name, "0Keeper");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "uses tag \"shared\" but this tag is already in use by \"0Keeper\""));
    EXPECT_TRUE(AdManager::HaveProvidersInitialized());
}

TEST_F(AdManagerTest, SoundIsOffWhileAnAdIsOpenAndComesBackWithTheClosedEventOnTheNextFrame) {
    Game("<P name='main_menu' provider='a'/><P name='game_over' provider='a'/>");
    Provider("0A", "{ProviderTag: a}");
    ASSERT_TRUE(Start());
    // A volume other than the default 1 tells a restored value from a reset one.
    app->Audio().MasterVolume = 0.8f;
    ScriptedAdProvider* a = Scripted("a");
    std::vector<std::string> events;
    AdManager::OnAdOpened->Subscribe([&](AdPlacement* p) { events.push_back("opened " + p->Id); });
    AdManager::OnAdRewarded->Subscribe(
        [&](AdPlacement* p, const Vandor::Ads::AdReward&) { events.push_back("rewarded " + p->Id); });
    AdManager::OnAdClosed->Subscribe([&](AdPlacement* p) { events.push_back("closed " + p->Id); });

    ASSERT_TRUE(AdManager::ShowAd("main_menu"));
    EXPECT_TRUE(AdManager::IsShowingInterstitial());
    EXPECT_EQ(app->Audio().MasterVolume, 0.0f);
    a->Reward(Placement("main_menu"));
    a->Close(Placement("main_menu"));
    // The reward reaches listeners at once, but the close is held back until the next frame.
    EXPECT_EQ(events, (std::vector<std::string>{"opened main_menu", "rewarded main_menu"}));
    Frames(1);
    EXPECT_EQ(events.back(), "closed main_menu");
    EXPECT_FALSE(AdManager::IsShowingInterstitial());
    EXPECT_EQ(app->Audio().MasterVolume, 0.8f);

    // A second ad over the first: closing them gives the sound back, not the silence of the first.
    ASSERT_TRUE(AdManager::ShowAd("main_menu"));
    // The volume is already 0 when this ad opens. If it were saved again here, the closes would
    // bring back 0 instead of 0.8.
    ASSERT_TRUE(AdManager::ShowAd("game_over"));
    a->Close(Placement("game_over"));
    a->Close(Placement("main_menu"));
    EXPECT_EQ(events.back(), "closed main_menu") << "a second report delivers at once, with its own placement";
    EXPECT_EQ(app->Audio().MasterVolume, 0.8f);
    Frames(1);
    // The close of "game_over" was still held back when the second report came, and its event does
    // not follow even a frame later. Listeners therefore cannot count on one closed event for each
    // opened one.
    EXPECT_EQ(std::count(events.begin(), events.end(), "closed game_over"), 0);
}

TEST_F(AdManagerTest, AProviderWhoseAdWentAwayBeforeTheShowMakesTheRequestFail) {
    Game("<P name='main_menu' maxShows='5' provider='fickle'/>");
    Provider("0Fickle", "{ProviderTag: fickle}");
    ASSERT_TRUE(Start());
    // The one yes is spent when the provider is chosen; the question asked again just before the
    // show gets a no.
    Scripted("fickle")->CachedFor = 1;
    bool opened = false;
    AdManager::OnAdOpened->Subscribe([&](AdPlacement*) { opened = true; });
    LogCapture log;
    std::string message;
    EXPECT_FALSE(AdManager::ShowAd("main_menu", message));
    EXPECT_EQ(message, "Ad provider \"fickle\" could not show the ad.");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can't show ad \"main_menu\": Ad not cached"));
    EXPECT_FALSE(opened);
    // A failed show must not use up one of the five that the cap allows, nor leave the sound off.
    EXPECT_EQ(Placement("main_menu")->GlobalRestrictions->ShowCount, 0);
    EXPECT_EQ(app->Audio().MasterVolume, 1.0f);
}

TEST_F(AdManagerTest, WithoutProvidersThereIsNothingToWaitForAndEveryPlacementIsDropped) {
    Game("<P name='main_menu' provider='gone'/>");
    LogCapture log;
    ASSERT_TRUE(Start());
    EXPECT_FALSE(AdManager::HaveProvidersInitialized()) << "nothing has started the core yet";
    // The question above did not start the core by itself. After this explicit start the answer is
    // true at once, since no provider has to report.
    Vandor::Core::VandorCore::Kickstart();
    EXPECT_TRUE(AdManager::HaveProvidersInitialized());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown ad provider \"gone\" in ad placement \"main_menu\"."));
    std::string message;
    // The placement's sole provider is unknown, so the placement is gone and its id fails like one
    // that was not in the settings.
    EXPECT_FALSE(AdManager::ShowAd("main_menu", message));
    EXPECT_EQ(message, "Could not find an ad placement with the provided ad placement ID.");
}

}  // namespace
