// The game's ad manager (ad removal, hiding the interface before an interstitial, the rewarded currency) and the
// game's missions (entry fees, best places, achievements).
#include <gtest/gtest.h>

#include "engine/core/TessaroCore.h"
#include "engine/gui/GuiManager.h"
#include "game/ads/VmAdManager.h"
#include "game/economy/EconomyFixture.h"
#include "game/gameplay/DerbyMission.h"
#include "game/management/VmMissionManager.h"
#include "platform/scene/SceneObject.h"
#include "support/LogCapture.h"

using Platform::LogLevel;
using Velmora::Ads::VmAdManager;
using Velmora::Gameplay::DerbyMission;
using Velmora::Management::VmMissionManager;
using Velmora::Shop::CurrencyType;
using Velmora::Testing::LogCapture;

namespace {

// Runs the ad manager and the missions inside a whole headless game and judges them by what they
// leave behind: stored preferences, raised events, the scene waiting to load and the fixture's
// counters. Those counters run on for the length of a test, so a flush is measured against a count
// taken just before the step. The ad tests call the manager and let time pass in frames of 0.1 s,
// while the mission tests select a mission, start it and read the result without running a frame.
class AdsTest : public Velmora::Testing::EconomyFixture {
public:
    VmAdManager& Ads() { return *VmAdManager::Instance(); }
    bool GuiOn() { return TessaroEngine::Gui::GuiManager::Instance()->Enabled(); }
};

// The first call repeats the state the game is already in, so it must leave no key, no flush and
// no event. The list would show a needless event as an extra entry.
TEST_F(AdsTest, AdRemovalIsWrittenAndFlushedOnlyWhenItChanges) {
    std::vector<bool> told;
    VmAdManager::OnAdRemovalUpdated->Subscribe([&](bool removed) { told.push_back(removed); });
    ASSERT_TRUE(Ads().AdsEnabled());
    int before = flushes;
    VmAdManager::SetAdsRemoved(false);
    EXPECT_FALSE(Prefs().HasKey("ADS_REMOVED"));
    EXPECT_TRUE(told.empty());
    VmAdManager::SetAdsRemoved(true);
    EXPECT_EQ(Prefs().GetInt("ADS_REMOVED"), 1);
    EXPECT_EQ(flushes, before + 1);
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_FALSE(Ads().AdsEnabled());
}

TEST_F(AdsTest, TheFirstMainMenuAdIsSkippedAndLaterOnesHideTheInterfaceForHalfASecond) {
    Ads().ShowMainMenuAd();
    EXPECT_FALSE(Ads().IsHidingUi());
    VmAdManager::SetAdsRemoved(true);  // no ad shows, but the interface still blinks off
    Ads().ShowMainMenuAd();
    EXPECT_TRUE(Ads().IsHidingUi());
    EXPECT_FALSE(GuiOn());
    Seconds(0.3);
    Ads().ShowGameOverAd();  // a second request starts the wait again
    // By now 0.7 s have passed since the first request but only 0.4 s since the second, so the
    // interface is still off only because the wait began again. The next 0.2 s make it 0.6 s, past
    // the half second.
    Seconds(0.4);
    EXPECT_TRUE(Ads().IsHidingUi());
    Seconds(0.2);
    EXPECT_FALSE(Ads().IsHidingUi());
    EXPECT_TRUE(GuiOn());
}

TEST_F(AdsTest, AStoredHideTimeOfZeroOrNoNumberTurnsTheHidingOff) {
    for (const char* stored : {"0", "half"}) {
        SCOPED_TRACE(stored);
        Prefs().SetString("qk_uihidetime", stored);
        // The hide time is checked on a new run, so the text has to be stored before this start.
        // "0" is a number and "half" is not, yet both must end as 0.
        StartGame();
        EXPECT_EQ(Ads().UiHideTime(), 0.0f);
        // The game-over ad is used because a main menu ad may be the skipped first one, which
        // would leave the interface on whatever the hide time was.
        Ads().ShowGameOverAd();
        EXPECT_FALSE(Ads().IsHidingUi());
    }
    Prefs().SetString("qk_uihidetime", "1.25");
    StartGame();
    EXPECT_EQ(Ads().UiHideTime(), 1.25f);
}

TEST_F(AdsTest, RewardedAdsPayTheirCurrencyAtOnceAndOthersPayNothing) {
    Frames(3);
    auto* provider = Vandor::Ads::AdManager::GetAdProvider("iron_source");
    ASSERT_NE(provider, nullptr);
    std::vector<std::pair<CurrencyType, int>> paid;
    VmAdManager::OnCurrencyRewarded->Subscribe([&](CurrencyType type, int amount) { paid.push_back({type, amount}); });
    int before = flushes;
    for (const char* id : {"earn_money", "earn_diamonds", "earn_boost"}) {
        Vandor::Ads::AdPlacement* placement = Vandor::Ads::AdManager::GetAdPlacement(id);
        ASSERT_NE(placement, nullptr) << id;
        // The provider reports 99 coins for each placement, but the amounts paid are the game's
        // own: 1000 + 250 coins and 200 + 4 diamonds. The boost placement pays no currency, which
        // is why three events give two flushes. No frame runs before the checks, so the payment
        // has to happen inside the event.
        provider->OnAdRewarded.Raise(placement, Vandor::Ads::AdReward{"coins", 99});
    }
    EXPECT_EQ(Profile().Dollars(), 1250);
    EXPECT_EQ(Profile().GetVCAmount(), 204);
    EXPECT_EQ(flushes, before + 2);
    EXPECT_EQ(rewards, (std::vector<int>{250, 4}));
    EXPECT_EQ(paid, (std::vector<std::pair<CurrencyType, int>>{{CurrencyType::Dollars, 250}, {CurrencyType::VC, 4}}));
}

class MissionsTest : public Velmora::Testing::EconomyFixture {
public:
    // Each call makes a new object with the same ID. The object lives in the current run's world,
    // so the reference must not be kept across StartGame().
    DerbyMission& Mission(int fee) {
        auto& mission = World().CreateObject("Mission").AddComponent<DerbyMission>();
        mission.ID = "TEST_BOWL";
        mission.LevelName = "DirtBowl";
        mission.EntryFee = fee;
        return mission;
    }
    // Names the scene asked for, which is enough to tell whether a mission was started, as no
    // frame runs to load it.
    const std::string& Pending() { return TessaroEngine::Core::TessaroCore::PendingScene(); }
};

TEST_F(MissionsTest, StartingAMissionChargesItsFeeAndSavesOrSaysTheMoneyIsShort) {
    ASSERT_NE(dynamic_cast<VmMissionManager*>(VmMissionManager::Instance()), nullptr);
    {
        LogCapture log;
        VmMissionManager::StartMission(false);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Selected mission is null."));
    }
    // One coin more than the 1000 a new player has: the start is refused with nothing charged and
    // no scene asked for.
    VmMissionManager::SetMission(&Mission(1001));
    VmMissionManager::StartMission(false);
    EXPECT_EQ(insufficientFee, 1);
    EXPECT_EQ(Profile().Dollars(), 1000);
    EXPECT_TRUE(Pending().empty());

    VmMissionManager::SetMission(&Mission(1000));  // exactly the coins
    int before = flushes;
    VmMissionManager::StartMission(false);
    EXPECT_EQ(Profile().Dollars(), 0);
    EXPECT_EQ(flushes, before + 1);
    EXPECT_EQ(Pending(), "DirtBowl");

    VmMissionManager::RestartMission(true);  // the pause menu's restart: no fee, even when broke
    EXPECT_EQ(Profile().Dollars(), 0);
    // Still the one notice from the refused start. A restart that asked for the fee of 1000 with
    // no coins left would have raised it to 2.
    EXPECT_EQ(insufficientFee, 1);
}

TEST_F(MissionsTest, TheBestPlaceOnlyGetsBetterAndTheFeeAidRunsOnce) {
    DerbyMission& mission = Mission(400);
    EXPECT_EQ(mission.GetHighestPositionInRankings(), -1);
    EXPECT_FALSE(mission.HasFinishedInRankings());
    struct Case {
        int Place, Best;
        const char* Logged;
    };
    // The cases run in order on one mission and build on each other. A lower place is better: 3 is
    // the first, 2 beats it and 4 changes nothing. -1 means no place, so it is refused although it
    // is the smallest number.
    for (const Case& c :
         {Case{3, 3, "Saved new best position in rankings (position: 3)"},
          Case{2, 2, "Saved new best position in rankings. Previous best: 3, current: 2."}, Case{4, 2, nullptr},
          Case{-1, 2, "Can't save player ranking because player position is -1."}}) {
        LogCapture log;
        mission.SaveBestPosition(c.Place);
        EXPECT_EQ(mission.GetHighestPositionInRankings(), c.Best) << c.Place;
        if (c.Logged) {
            EXPECT_TRUE(log.Contains(c.Place < 0 ? LogLevel::Warning : LogLevel::Info, c.Logged)) << c.Place;
        } else {
            // A place that is no better must pass without any log line at all.
            EXPECT_TRUE(log.Records().empty()) << c.Place;
        }
    }
    EXPECT_EQ(Prefs().GetInt("MISSION_RANKING_HIGHESTPLACE_TEST_BOWL"), 2);

    mission.DeveloperRemoveEntryFee();
    EXPECT_EQ(mission.RewardMoneyPerRank, (std::vector<int>{400, 100, 0}));
    EXPECT_EQ(mission.EntryFee, 0);
    // A new fee gives the second call something to work on, so the unchanged rewards show that the
    // aid does not touch them again.
    mission.EntryFee = 50;
    mission.DeveloperRemoveEntryFee();
    EXPECT_EQ(mission.RewardMoneyPerRank, (std::vector<int>{400, 100, 0}));
}

}  // namespace
