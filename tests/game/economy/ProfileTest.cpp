// The player profile: XP and levels on a curve, money that never wraps, the touch mode, the level rewards, and a
// profile that never writes over the stored one unless it was read first.
#include <gtest/gtest.h>

#include <climits>

#include "game/economy/EconomyFixture.h"
#include "support/LogCapture.h"

using Platform::LogLevel;
using Velmora::Management::PlayerProfile;
using Velmora::Management::PlayerProfileManager;
using Velmora::Management::TouchInputMode;
using Velmora::Management::XPConfiguration;
using Velmora::Shop::CurrencyType;
using Velmora::Testing::LogCapture;

namespace {

// Checks a player profile against the stored preferences from two sides. Profile() is the game's
// own profile on the shipped curve, while Loaded() builds a private one on a small five-level
// curve whose numbers are easy to follow. Both read and write the same preference keys, so a test
// prepares stored values first and loads afterwards. The handlers that Loaded() attaches copy each
// event into levelUps and xpChanges, which keep growing until a test clears them.
class ProfileTest : public Velmora::Testing::EconomyFixture {
protected:
    /// Levels 1 to 5 at 0, 100, 300, 600 and 1000 XP.
    static XPConfiguration FiveLevels() {
        XPConfiguration curve;
        // The curve is keyed by level and holds the XP at which that level starts, so level 4
        // takes xp[3] = 600. The last key, 1000, is also the XP ceiling the tests expect.
        float xp[] = {0, 100, 300, 600, 1000};
        for (int level = 1; level <= 5; ++level) {
            curve.XPCurve.AddKey({static_cast<float>(level), xp[level - 1], 0.0f, 0.0f});
        }
        curve.Initialize();
        return curve;
    }

    /// A profile of its own on the five-level curve, loaded from the save.
    PlayerProfile& Loaded() {
        // A second call destroys the profile of the first, so a reference from an earlier call
        // must not be used again. The handlers are attached after Load, so the lists hold only
        // what happens after loading.
        own = std::make_unique<PlayerProfile>(&curve);
        own->Load();
        // XP is read from inside the handler, which records whether the level-up is raised before
        // or after the new XP is stored.
        own->OnLeveledUp.Subscribe([this](int from, int to) { levelUps.push_back({from, to, own->XP()}); });
        own->OnXpChanged.Subscribe([this](int xp) { xpChanges.push_back(xp); });
        return *own;
    }

    struct LevelUp {
        int From, To, XPSeen;
        bool operator==(const LevelUp&) const = default;
    };

    // Declared before own because the profile keeps a pointer to the curve: members are destroyed
    // in reverse order, so the curve outlives the profile.
    XPConfiguration curve = FiveLevels();
    std::unique_ptr<PlayerProfile> own;
    std::vector<LevelUp> levelUps;
    std::vector<int> xpChanges;
};

TEST_F(ProfileTest, AFirstStartGivesTheStartingMoneyAndWritesOnlyTheMoneyUntilTheFirstSave) {
    PlayerProfile& profile = Profile();
    EXPECT_EQ(profile.XP(), 0);
    EXPECT_EQ(profile.Level(), 1);
    EXPECT_EQ(profile.Dollars(), 1000);
    EXPECT_EQ(profile.GetVCAmount(), 200);
    EXPECT_TRUE(Prefs().HasKey("PROFILE_DOLLARS"));
    EXPECT_TRUE(Prefs().HasKey("qk.vc.amount"));
    EXPECT_FALSE(Prefs().HasKey("PROFILE_XP"));
    EXPECT_FALSE(Prefs().HasKey("PROFILE_TOUCHINPUTMODE"));
    EXPECT_TRUE(profile.Save());
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Prefs().GetInt("PROFILE_XP", -1), 0);
    EXPECT_EQ(Prefs().GetString("PROFILE_TOUCHINPUTMODE"), "ArrowPedals");
}

TEST_F(ProfileTest, XPOnlyRisesStopsAtTheCeilingAndRaisesOneLevelUpPerGain) {
    PlayerProfile& profile = Loaded();
    ASSERT_EQ(profile.Level(), 1);

    profile.SetXp(650);  // three levels at once; the handler still sees the old XP
    EXPECT_EQ(levelUps, (std::vector<LevelUp>{{1, 4, 0}}));
    EXPECT_EQ(xpChanges, std::vector<int>{650});
    // 650 lies between level 4 at 600 and level 5 at 1000, so the progress is (650 - 600) / (1000
    // - 600) = 0.125.
    EXPECT_FLOAT_EQ(profile.GetLevelProgress(), 50.0f / 400.0f);

    profile.SetXp(200);  // lower: nothing
    EXPECT_EQ(profile.XP(), 650);
    EXPECT_EQ(xpChanges.size(), 1u);

    profile.SetXp(5000);  // past the top: held at the ceiling
    EXPECT_EQ(profile.XP(), 1000);
    EXPECT_EQ(profile.Level(), 5);
    EXPECT_FLOAT_EQ(profile.GetLevelProgress(), 1.0f);
    // Drops the events of the gains above, so the empty checks below speak only for the call with
    // 6000.
    levelUps.clear();
    xpChanges.clear();
    profile.SetXp(6000);  // at the top level every gain is ignored
    EXPECT_TRUE(levelUps.empty());
    EXPECT_TRUE(xpChanges.empty());
}

TEST_F(ProfileTest, StoredXPIsReadBackAndOutOfRangeValuesAreClampedWithAWarning) {
    struct Case {
        const char* Stored;
        int XP, Level;
        bool Warns;
    };
    // 350 lies between 300 and 600, hence level 3. A number outside 0 to 1000 moves to the nearer
    // end, and text that is no number counts as 0; these three warn.
    const Case cases[] = {{"350", 350, 3, false}, {"-40", 0, 1, true}, {"99999", 1000, 5, true}, {"lots", 0, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        Prefs().SetString("PROFILE_XP", c.Stored);
        // Created before the load, whose warnings it has to catch, and anew for each case so that
        // the count starts at zero.
        LogCapture log;
        PlayerProfile& profile = Loaded();
        EXPECT_EQ(profile.XP(), c.XP);
        EXPECT_EQ(profile.Level(), c.Level);
        EXPECT_EQ(log.Count(LogLevel::Warning) > 0, c.Warns);
    }
}

TEST_F(ProfileTest, MoneySaturatesInsteadOfWrappingAndOtherCurrencyTypesDoNothing) {
    PlayerProfile& profile = Profile();
    profile.SetDollars(-5);
    EXPECT_EQ(profile.Dollars(), 0);
    // Adding 250 would pass INT_MAX by 240, so the balance must stop at INT_MAX. The stored value
    // follows without a call to Save.
    profile.SetDollars(INT_MAX - 10);
    profile.AddDollars(250);
    EXPECT_EQ(profile.Dollars(), INT_MAX);
    EXPECT_EQ(Prefs().GetInt("PROFILE_DOLLARS"), INT_MAX);

    profile.SetVCAmount(INT_MAX - 1);
    profile.AddVCAmount(20);
    EXPECT_EQ(profile.GetVCAmount(), INT_MAX);
    profile.SetVCAmount(-3);  // diamonds are not clamped
    EXPECT_EQ(profile.GetVCAmount(), -3);

    // A value that is neither Dollars nor VC. Even a price of 0 is not affordable in it, and a
    // deduction leaves both balances alone.
    auto other = static_cast<CurrencyType>(7);
    EXPECT_FALSE(profile.CanAfford(0, other));
    profile.DeductCurrency(100, other);
    EXPECT_EQ(profile.Dollars(), INT_MAX);
    EXPECT_EQ(profile.GetVCAmount(), -3);
    // A balance equal to the price is enough, but diamonds stand at -3 here, which is below even a
    // price of 0.
    EXPECT_TRUE(profile.CanAfford(INT_MAX, CurrencyType::Dollars));
    EXPECT_FALSE(profile.CanAfford(0, CurrencyType::VC));
}

TEST_F(ProfileTest, TheTouchModeReadsItsNamesAndFallsBackToTheInputManagersDefault) {
    *PlayerProfile::DefaultTouchInputMode = [] { return TouchInputMode::AccelerometerSliders; };
    struct Case {
        const char* Stored;
        TouchInputMode Mode;
        bool Warns;
    };
    // The fallback is set to AccelerometerSliders, so the lower-case name can give ArrowPedals
    // only by being read, which shows that case is ignored. Where the expected mode equals the
    // fallback, the warning tells a name that was read from one that was not.
    const Case cases[] = {{"ArrowPedals", TouchInputMode::ArrowPedals, false},
                          {"AccelerometerSliders", TouchInputMode::AccelerometerSliders, false},
                          {"arrowpedals", TouchInputMode::ArrowPedals, false},
                          {"Joystick", TouchInputMode::AccelerometerSliders, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        Prefs().SetString("PROFILE_TOUCHINPUTMODE", c.Stored);
        LogCapture log;
        EXPECT_EQ(Loaded().TouchInputMode(), c.Mode);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Unable to load touch input mode preferences."), c.Warns);
    }
}

TEST_F(ProfileTest, AProfileThatWasNeverLoadedNeverWritesOverTheStoredOne) {
    Profile().SetDollars(4321);
    Profile().Save();
    // Load is never called on this one. Its setters must then leave the stored money alone,
    // although those of a loaded profile write it at once.
    PlayerProfile unread(&curve);
    LogCapture log;
    unread.SetDollars(5);
    unread.SetVCAmount(5);
    EXPECT_FALSE(unread.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Not saving it over the stored one."));
    EXPECT_EQ(Prefs().GetInt("PROFILE_DOLLARS"), 4321);
    EXPECT_EQ(Prefs().GetInt("qk.vc.amount"), 200);
}

TEST_F(ProfileTest, LevelRewardsPayEveryFifthLevelAndNothingForTheLevelALoadReaches) {
    PlayerProfileManager& manager = *PlayerProfileManager::Instance();
    ASSERT_TRUE(Velmora::Shop::ShopManager::IsBillingEnabled());
    struct Case {
        int From, To, Reward;
    };
    // A reward of 20 is due for each multiple of five above From and up to To. From 3 to 11 passes
    // 5 and 10 and gives 40, while from 5 to 6 gives 0 because level 5 itself was the start.
    for (const Case& c : {Case{4, 5, 20}, Case{5, 6, 0}, Case{3, 11, 40}, Case{9, 10, 20}}) {
        EXPECT_EQ(manager.GetPlayerLevelingReward(c.From, c.To), c.Reward) << c.From << " to " << c.To;
    }

    std::vector<std::pair<int, int>> paid;
    manager.OnPlayerLevelingRewardReceived.Subscribe([&](int reward, int level) { paid.push_back({reward, level}); });
    const XPConfiguration& xp = manager.XPConfiguration;
    // One gain from level 1 to 12 passes 5 and 10, so a single event carries the sum of 40 and the
    // level reached. The diamonds go from the starting 200 to 240.
    Profile().SetXp(xp.GetXP(12));
    EXPECT_EQ(paid, (std::vector<std::pair<int, int>>{{40, 12}}));
    EXPECT_EQ(Profile().GetVCAmount(), 240);
    EXPECT_EQ(manager.GetNextLevelForReward(), 15);
    Profile().Save();

    StartGame();  // loading straight to level 12 pays nothing
    EXPECT_EQ(Profile().Level(), 12);
    EXPECT_EQ(Profile().GetVCAmount(), 240);
    // The manager is looked up again because the reference at the top was taken before StartGame.
    // Going from 12 to 15 passes one reward level: 240 + 20 = 260.
    Profile().SetXp(PlayerProfileManager::Instance()->XPConfiguration.GetXP(15));
    EXPECT_EQ(Profile().GetVCAmount(), 260);
    EXPECT_EQ(PlayerProfileManager::Instance()->GetNextLevelForReward(), 20);
}

}  // namespace
