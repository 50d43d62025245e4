// The shop: purchase records with their installation times on two clocks, the running installations, and
// real-money packs through the store.
#include <gtest/gtest.h>

#include "engine/gui/GuiManager.h"
#include "game/ads/VmAdManager.h"
#include "game/economy/EconomyFixture.h"
#include "game/shop/PurchaseInformation.h"
#include "platform/scene/SceneObject.h"
#include "support/LogCapture.h"

using namespace std::chrono_literals;
using Platform::LogLevel;
using Velmora::Shop::CurrencyType;
using Velmora::Shop::PurchaseInformation;
using Velmora::Testing::LogCapture;

namespace {

// Runs purchases for one car slot and checks them in three places: the live record, the stored
// preferences and the events of the shop manager. Time moves in two ways. SetNow and Advance move
// the wall clock, which decides whether an upgrade is available, while Seconds also runs the game,
// whose timer marks installations as ended and raises OnPaywallRemoved. StartGame stands for a
// quit and a new start, after which records and subscriptions have to be fetched or made again.
class ShopTest : public Velmora::Testing::EconomyFixture {
protected:
    Velmora::Management::CarSlot& Slot1() { return *Garage().GetCarSlot(1); }
    // Gives the shop's own record rather than a copy, so a test can hold on to it and watch it
    // change as time moves.
    PurchaseInformation* Record(std::string_view id) {
        return ShopManager().GetPurchaseInformation(Upgrade(id), "CARSLOT1");
    }
    // The plain key marks the purchase with 1. The averted flag, the expired flag and the date use
    // the same key with a suffix.
    std::string Key(std::string_view id) { return "SHOP_PURCHASEINFO_CARSLOT1:" + std::string(id); }
};

TEST_F(ShopTest, PurchaseDatesAreISO8601InUTCAndAnythingElseIsNoDate) {
    // Cut to whole seconds, the finest step the text can hold, so that a parsed date can compare
    // equal.
    auto morning = std::chrono::time_point_cast<std::chrono::seconds>(Morning());
    EXPECT_EQ(PurchaseInformation::FormatDate(morning), "2024-05-01T10:00:00Z");
    struct Case {
        const char* Text;
        bool Reads;
    };
    // An offset is converted, so 12:00 at +02:00 is 10:00 UTC. A time without a zone is refused
    // because its moment would be unclear, and so are a day that does not exist and the hour 24.
    for (const Case& c : {Case{"2024-05-01T10:00:00Z", true}, Case{"2024-05-01T12:00:00+02:00", true},
                          Case{"2024-05-01T10:00:00", false}, Case{"01/05/2024 10:00:00", false},
                          Case{"2024-02-30T10:00:00Z", false}, Case{"2024-05-01T24:00:00Z", false}, Case{"", false}}) {
        std::optional<PurchaseInformation::TimePoint> date = PurchaseInformation::ParseDate(c.Text);
        EXPECT_EQ(date.has_value(), c.Reads) << c.Text;
        if (date) {
            EXPECT_EQ(*date, morning) << c.Text;
        }
    }
}

TEST_F(ShopTest, AnInstallationFollowsTheWallClockAndTheChargeAndRecordAreFlushedTogether) {
    Profile().SetDollars(Upgrade("ENGINE_005").PriceDollars);  // exactly the price; 3 h to install
    // The fixture's counter is compared before and after, so exactly one flush must cover both the
    // charge and the record. Separate flushes could leave a charge stored without its upgrade.
    int before = flushes;
    ASSERT_TRUE(BuyUpgrade(Slot1(), "ENGINE_005"));
    EXPECT_EQ(flushes, before + 1);
    EXPECT_FALSE(Prefs().HasUnflushedChanges());
    EXPECT_EQ(Profile().Dollars(), 0);
    EXPECT_EQ(Prefs().GetInt(Key("ENGINE_005")), 1);
    EXPECT_EQ(Prefs().GetInt(Key("ENGINE_005") + "_PAYWALLAVERTED", -1), 0);
    EXPECT_EQ(Prefs().GetInt(Key("ENGINE_005") + "_PAYWALLEXPIRED", -1), 0);
    EXPECT_EQ(Prefs().GetString(Key("ENGINE_005") + "_PURCHASEDATE"), "2024-05-01T10:00:00Z");

    PurchaseInformation& record = *Record("ENGINE_005");
    Advance(1s);
    EXPECT_EQ(record.GetTimeTillAvailable(), 3h - 1s);
    // Taken while the installation still runs, as the base for the check below: the upgrade adds
    // its 3 engine levels only once it is available.
    int engineBefore = Slot1().CalculateCombinedUpgradeLevels().Engine;
    // The end is inclusive: one second short of 3 h is still closed, and exactly 3 h is open.
    SetNow(Morning() + 3h - 1s);
    EXPECT_FALSE(ShopManager().IsAvailable(Upgrade("ENGINE_005"), "CARSLOT1"));
    SetNow(Morning() + 3h);  // available by the wall clock before any timer tick marks it expired
    EXPECT_TRUE(ShopManager().IsAvailable(Upgrade("ENGINE_005"), "CARSLOT1"));
    EXPECT_FALSE(record.PaywallExpired());
    EXPECT_EQ(Slot1().CalculateCombinedUpgradeLevels().Engine, engineBefore + 3);

    // One dollar short. A refused purchase must leave neither a record nor a flush behind.
    Profile().SetDollars(Upgrade("ENGINE_004").PriceDollars - 1);
    before = flushes;
    EXPECT_FALSE(BuyUpgrade(Slot1(), "ENGINE_004"));
    EXPECT_EQ(flushes, before);
    EXPECT_FALSE(ShopManager().IsPurchased(Upgrade("ENGINE_004"), "CARSLOT1"));
}

TEST_F(ShopTest, AfterAQuitTheStoredDateDecidesAndTheFirstTickExpiresAnEndedInstallation) {
    Profile().SetDollars(100000);
    ASSERT_TRUE(BuyUpgrade(Slot1(), "ENGINE_005"));
    // Restarts 4 h after the purchase, one hour past the 3 h installation. The record is available
    // at once by its stored date, yet its paywall counts as active until the timer has run.
    StartGame(Morning() + 4h);
    PurchaseInformation* record = Record("ENGINE_005");
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsAvailable());
    EXPECT_TRUE(record->HasActivePaywall());
    std::vector<PurchaseInformation*> removed;
    ShopManager().OnPaywallRemoved.Subscribe([&](PurchaseInformation* r) { removed.push_back(r); });
    // Just over a second, enough for the timer to make a check.
    Seconds(1.1);
    EXPECT_TRUE(record->PaywallExpired());
    EXPECT_EQ(removed, std::vector<PurchaseInformation*>{record});
    EXPECT_EQ(Prefs().GetInt(Key("ENGINE_005") + "_PAYWALLEXPIRED"), 1);
}

TEST_F(ShopTest, ADateThatDoesNotReadMakesTheInstallationEndOneDurationAfterTheLoad) {
    ASSERT_TRUE(BuyUpgrade(Slot1(), "ENGINE_001"));  // 60 s
    Prefs().SetString(Key("ENGINE_001") + "_PURCHASEDATE", "last Tuesday");
    // By the real purchase time the 60 s would be long over after an hour. That the upgrade is
    // still closed shows the wait starts again at the load.
    StartGame(Morning() + 1h);
    // Capturing starts after the restart, so the warning has to come from the Record call, which
    // is where the stored record is read.
    LogCapture log;
    PurchaseInformation* record = Record("ENGINE_001");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unable to read purchase date for product with ID \"ENGINE_001\"."));
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->IsAvailable());
    Advance(60s);
    EXPECT_TRUE(record->IsAvailable());
}

TEST_F(ShopTest, TheTimerEndsInstallationsOnRealTimeWhileTheGameRunsAndForgetsSkippedOrUndoneOnes) {
    std::vector<std::string> removed;
    ShopManager().OnPaywallRemoved.Subscribe([&](PurchaseInformation* r) { removed.push_back(r->Product->ID); });
    Profile().SetDollars(100000);
    ASSERT_TRUE(BuyUpgrade(Slot1(), "ENGINE_001"));  // 60 s
    ASSERT_TRUE(BuyUpgrade(Slot1(), "BRAKES_001"));  // 60 s
    ASSERT_TRUE(BuyUpgrade(Slot1(), "ARMOR_002"));   // 5 min
    ASSERT_EQ(ShopManager().RunningPaywalls().size(), 3u);

    World().Time.SetTimeScale(0.0f);  // paused: no checks, but the wall clock still makes it available
    Seconds(61);
    EXPECT_TRUE(removed.empty());
    EXPECT_TRUE(ShopManager().IsAvailable(Upgrade("ENGINE_001"), "CARSLOT1"));
    World().Time.SetTimeScale(1.0f);
    // One check after the pause removes both ended installations, in the order they were bought.
    // ARMOR_002 with its 5 minutes is still running.
    Seconds(1.1);
    EXPECT_EQ(removed, (std::vector<std::string>{"ENGINE_001", "BRAKES_001"}));

    // Skipped with diamonds: charged, averted and flushed at once; the next check drops it.
    Profile().SetVCAmount(Upgrade("ARMOR_002").PaywallSettings.SkipPriceVC);
    // Read after the diamonds are set, so that only the flush of the skip is counted.
    int before = flushes;
    ASSERT_TRUE(ShopManager().SkipPaywall(*Record("ARMOR_002")));
    EXPECT_EQ(flushes, before + 1);
    EXPECT_EQ(Profile().GetVCAmount(), 0);
    // A second skip is refused: the paywall is averted already, and no diamonds are left.
    EXPECT_FALSE(ShopManager().SkipPaywall(*Record("ARMOR_002")));
    Seconds(1.1);
    EXPECT_EQ(removed.back(), "ARMOR_002");
    EXPECT_TRUE(ShopManager().RunningPaywalls().empty());

    // A purchase made again replaces the first record, and an undone one never comes back.
    ASSERT_TRUE(BuyUpgrade(Slot1(), "ARMOR_003"));
    ASSERT_TRUE(BuyUpgrade(Slot1(), "ARMOR_003"));
    EXPECT_EQ(ShopManager().RunningPaywalls().size(), 1u);
    ShopManager().UndoPurchasesForOwner("CARSLOT1");
    EXPECT_TRUE(ShopManager().RunningPaywalls().empty());
    // None of the record's keys may stay, or a later start could read the undone purchase back.
    for (const char* segment : {"", "_PAYWALLAVERTED", "_PAYWALLEXPIRED", "_PURCHASEDATE"}) {
        EXPECT_FALSE(Prefs().HasKey(Key("ARMOR_003") + segment)) << segment;
    }
    // Gives the timer many checks in which a forgotten entry could bring the purchase back.
    Seconds(20 * 60);
    EXPECT_FALSE(ShopManager().IsPurchased(Upgrade("ARMOR_003"), "CARSLOT1"));
}

TEST_F(ShopTest, APackGrantsItsCurrencyAndRemovesAdsInOneFlushAndSaysSo) {
    auto* pack = ShopManager().GetVirtualProduct("velmora.coins.small");
    auto* removeAds = ShopManager().GetVirtualProduct("velmora.remove_ads");
    ASSERT_NE(pack, nullptr);
    ASSERT_NE(removeAds, nullptr);
    std::vector<Velmora::Shop::VirtualProduct*> completed;
    ShopManager().OnInAppPurchaseCompleted.Subscribe([&](Velmora::Shop::VirtualProduct* p) { completed.push_back(p); });

    // The cast to a reference throws if the product is of another type, so no null check is
    // needed.
    auto& coins = dynamic_cast<Velmora::Shop::CurrencyProduct&>(*pack);
    coins.RemovesAds = true;  // a pack with ad removal, as the shop could sell
    int before = flushes;
    // The results are checked right after the call, so the purchase has to complete within Buy.
    // Dollars go from the starting 1000 to 6000.
    coins.Buy();
    EXPECT_EQ(flushes, before + 1);
    EXPECT_EQ(Profile().Dollars(), 6000);
    EXPECT_TRUE(Velmora::Ads::VmAdManager::AdsRemoved());
    EXPECT_EQ(coins.SummaryText(),
              "Purchase completed!\n\nAdded 5,000 <color=\"#ffeb04ff\">coins</color>\n+Removed ads!");
    // RemovesAds is still set, but the ads are already gone, so the summary leaves out that line
    // while the coins are granted again.
    coins.Buy();
    EXPECT_EQ(coins.SummaryText(), "Purchase completed!\n\nAdded 5,000 <color=\"#ffeb04ff\">coins</color>\n");
    EXPECT_EQ(completed.size(), 2u);

    auto& diamonds =
        dynamic_cast<Velmora::Shop::CurrencyProduct&>(*ShopManager().GetVirtualProduct("velmora.diamonds.small"));
    diamonds.Buy();
    EXPECT_EQ(diamonds.SummaryText(), "Purchase completed!\n\nAdded 100 <color=\"#6579f5ff\">diamonds</color>\n");
    EXPECT_EQ(Profile().GetVCAmount(), 300);
}

TEST_F(ShopTest, AStorePurchaseThatCannotStartUnlocksTheControlsAndFails) {
    auto& gui = *TessaroEngine::Gui::GuiManager::Instance();
    Velmora::Shop::VirtualProduct& unknown =
        World().CreateObject("Unknown").AddComponent<Velmora::Shop::VirtualProduct>();
    unknown.ID = "velmora.nothing";
    std::vector<Velmora::Shop::VirtualProduct*> failed;
    ShopManager().OnInAppPurchaseFailed.Subscribe([&](Velmora::Shop::VirtualProduct* p) { failed.push_back(p); });
    LogCapture log;
    // The purchase has to fail within the call: the interface is enabled again afterwards, the
    // failure is reported once with this product, and the starting money is untouched.
    unknown.Buy();
    EXPECT_TRUE(gui.Enabled());
    EXPECT_EQ(failed, std::vector<Velmora::Shop::VirtualProduct*>{&unknown});
    EXPECT_EQ(Profile().Dollars(), 1000);
}

}  // namespace
