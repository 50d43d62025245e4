// The garage: slots made once per car the shop sells, their stored records, their combined levels, buying a car,
// the boost storage, and saves damaged in every way we could think of, each of which still loads to a garage that
// can be played with what was sound in it kept.
#include <gtest/gtest.h>

#include "game/cars/CarConfigurator.h"
#include "game/cars/DerbyCar.h"
#include "game/economy/EconomyFixture.h"
#include "game/gameplay/CarBoost.h"
#include "platform/scene/SceneObject.h"
#include "support/LogCapture.h"

using Platform::LogLevel;
using Velmora::Cars::UpgradeLevels;
using Velmora::Management::CarBoostStorage;
using Velmora::Management::CarSlot;
using Velmora::Shop::CurrencyType;
using Velmora::Testing::LogCapture;

namespace {

// Changes slots, boosts and the profile, then checks both the stored keys and the garage that a
// new start builds from them. A restart replaces the whole application, so the helpers look a slot
// or boost up afresh on each call, and a reference taken before StartGame() must not be used after
// it. The last test damages a played save in one way at a time and puts each result through the
// same checks.
class GarageTest : public Velmora::Testing::EconomyFixture {
public:
    // Slots are numbered from 1, and the result is not checked, so the slot has to exist.
    CarSlot& Slot(int n) { return *Garage().GetCarSlot(n); }
    Velmora::Gameplay::CarBoost& Boost(std::string_view id) { return *Garage().GetCarBoostByID(id); }
    // SlotKey(3, "CARID") gives GARAGE_CARSLOT_ID_3_CARID. Without a segment it gives the key of
    // the slot's record itself, which holds 1 for a slot that has been saved.
    std::string SlotKey(int n, std::string_view segment = {}) {
        std::string key = "GARAGE_CARSLOT_ID_" + std::to_string(n);
        return segment.empty() ? key : key + "_" + std::string(segment);
    }
};

TEST_F(GarageTest, AFirstStartMakesOneSlotPerCarWithItsFreeSkinsAndOnlyTheFirstUnlocked) {
    ASSERT_EQ(Garage().CarSlots().size(), 6u);
    // Despite the key's name this is the number of slots made, six, while only one of them is
    // unlocked.
    EXPECT_EQ(Prefs().GetInt("GARAGE_CARSLOT_TOTALUNLOCKED"), 6);
    EXPECT_EQ(Garage().SelectedCarSlot(), &Slot(1));
    const char* cars[] = {"CAR_DUSTRUNNER", "CAR_LONGHAUL", "CAR_STOCKMAN",
                          "CAR_BREADLOAF",  "CAR_BULLHORN", "CAR_CINDERBOLT"};
    for (int n = 1; n <= 6; ++n) {
        CarSlot& slot = Slot(n);
        SCOPED_TRACE(n);
        ASSERT_NE(slot.Car(), nullptr);
        EXPECT_EQ(slot.Car()->ID, cars[n - 1]);
        EXPECT_EQ(slot.IsUnlocked, n == 1);
        // The two upgrades are the free body skin and the free wheels skin, stored below as
        // UPGRADE_0 and UPGRADE_1.
        EXPECT_EQ(slot.Upgrades().size(), 2u);
        ASSERT_NE(slot.SelectedBodySkin(), nullptr);
        ASSERT_NE(slot.SelectedWheelsSkin(), nullptr);
        EXPECT_TRUE(ShopManager().IsAvailable(*slot.SelectedBodySkin(), slot.ShopID()));
    }
    CarSlot& third = Slot(3);
    EXPECT_EQ(third.ShopID(), "CARSLOT3");
    EXPECT_EQ(Prefs().GetInt(SlotKey(3)), 1);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs().GetInt(SlotKey(3, "UNLOCKED"), -1), 0);
    EXPECT_EQ(Prefs().GetString(SlotKey(3, "CARID")), "CAR_STOCKMAN");
    EXPECT_EQ(Prefs().GetInt(SlotKey(3, "UPGRADECOUNT")), 2);
    EXPECT_EQ(Prefs().GetString(SlotKey(3, "UPGRADE_0")), third.SelectedBodySkin()->ID);
    EXPECT_EQ(Prefs().GetString(SlotKey(3, "UPGRADE_1")), third.SelectedWheelsSkin()->ID);
    EXPECT_EQ(Prefs().GetString(SlotKey(3, "SELECTEDBODYSKIN")), third.SelectedBodySkin()->ID);
    EXPECT_EQ(Prefs().GetString(SlotKey(3, "SELECTEDWHEELSSKIN")), third.SelectedWheelsSkin()->ID);
}

TEST_F(GarageTest, CombinedLevelsCountFinishedUpgradesAndOnlyTheAppliedSkinAndStopAt15) {
    // Plenty of both currencies, so no purchase or skipped installation below can fail for want of
    // money.
    Profile().SetDollars(1000000);
    Profile().SetVCAmount(100000);
    CarSlot& slot = Slot(1);
    ASSERT_TRUE(BuyUpgrade(slot, "ARMOR_001"));
    EXPECT_EQ(slot.CalculateCombinedUpgradeLevels(), UpgradeLevels{});  // still installing
    ASSERT_TRUE(ShopManager().SkipPaywall(*ShopManager().GetPurchaseInformation(Upgrade("ARMOR_001"), slot.ShopID())));
    EXPECT_EQ(slot.CalculateCombinedUpgradeLevels(), (UpgradeLevels{3, 0, 0, 0}));

    // Two owned body skins with levels: only the applied one counts.
    for (const char* id : {"SKIN_BODY_INFERNO", "SKIN_BODY_GOLDRUSH"}) {
        // This purchase has no callback to record the skin in the slot, so the next line does it.
        // BuyUpgrade does both in one step.
        ASSERT_TRUE(ShopManager().Purchase(Upgrade(id), slot.ShopID(), CurrencyType::VC));
        slot.EnsureHasUpgrade(Upgrade(id));
    }
    slot.SetSelectedBodySkin(&Upgrade("SKIN_BODY_GOLDRUSH"));
    // The armour upgrade gives 3 in the first level and this skin 1 in the third. The other owned
    // skin would add 1 to the first, as the next check shows.
    EXPECT_EQ(slot.CalculateCombinedUpgradeLevels(), (UpgradeLevels{3, 0, 1, 0}));
    slot.SetSelectedBodySkin(&Upgrade("SKIN_BODY_INFERNO"));
    EXPECT_EQ(slot.CalculateCombinedUpgradeLevels(), (UpgradeLevels{4, 0, 0, 0}));

    for (const char* id : {"ARMOR_002", "ARMOR_003", "ARMOR_004", "ARMOR_005"}) {
        ASSERT_TRUE(BuyUpgrade(slot, id));
        // An upgrade still being installed adds no levels, so each installation is skipped before
        // the sum is taken.
        ShopManager().SkipPaywall(*ShopManager().GetPurchaseInformation(Upgrade(id), slot.ShopID()));
    }
    // The five upgrades and the applied skin come to 16, which is held at 15.
    EXPECT_EQ(slot.CalculateCombinedUpgradeLevels().Armor, 15);  // 3 x 5 + 1
}

TEST_F(GarageTest, BuyingACarChargesAndUnlocksOnlyOnYesInOneFlush) {
    CarSlot& second = Slot(2);
    int price = Garage().GetCarShopProduct(&second)->PriceDollars;
    // Exactly the price, so the purchase must leave 0 and the next car cannot be paid for.
    Profile().SetDollars(price);
    std::vector<bool> results;
    auto report = [&](bool ok) { results.push_back(ok); };

    Answer = false;
    Garage().BuyCarSlot(second, CurrencyType::Dollars, report);
    EXPECT_EQ(confirmations, std::vector<int>{price});
    // A "no" does not report a failure: the callback is not called at all. It gets false only when
    // the money is short, as for the third car below.
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(second.IsUnlocked);

    Answer = true;
    int before = flushes;
    Garage().BuyCarSlot(second, CurrencyType::Dollars, report);
    EXPECT_EQ(results, std::vector<bool>{true});
    // The charge and the unlocking share one flush, so a stop of the game cannot leave the one
    // stored without the other.
    EXPECT_EQ(flushes, before + 1);
    EXPECT_FALSE(Prefs().HasUnflushedChanges());
    EXPECT_EQ(Profile().Dollars(), 0);
    EXPECT_TRUE(second.IsUnlocked);
    EXPECT_EQ(Prefs().GetInt(SlotKey(2, "UNLOCKED")), 1);

    Garage().BuyCarSlot(Slot(3), CurrencyType::Dollars, report);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(insufficient, 1);
    EXPECT_FALSE(Slot(3).IsUnlocked);
}

TEST_F(GarageTest, TheBoostStorageFillsTheLowestEmptySlotAndKeepsItsCountTrue) {
    CarBoostStorage& storage = *Garage().BoostStorage();
    int changes = 0;
    storage.OnCollectionChanged.Subscribe([&](CarBoostStorage*) { ++changes; });
    storage.AddBoost(Boost("NITRO_001"));
    storage.AddBoost(Boost("SHIELD_001"));
    storage.AddBoost(Boost("NITRO_001"));  // the same boost twice is allowed
    EXPECT_TRUE(storage.IsFull());
    storage.AddBoost(Boost("ATTACK_001"));
    // Four boosts were offered, but the storage holds three. The one that found it full raises no
    // event.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(storage.GetBoost(-1), nullptr);
    EXPECT_EQ(storage.GetBoost(3), nullptr);

    storage.DeleteBoost(0);
    storage.DeleteBoost(0);  // empty: nothing, the count stays true
    // Only the first of the two deletions took a boost out, so the count goes from 3 to 2 and the
    // events from 3 to 4.
    EXPECT_EQ(storage.BoostCount(), 2);
    EXPECT_EQ(changes, 4);
    storage.AddBoost(Boost("ATTACK_001"));
    // The new boost goes into the gap at 0, not behind the others.
    EXPECT_EQ(storage.GetBoost(0), &Boost("ATTACK_001"));
    // The nitro at 0 was replaced, so this removes the one left at 2.
    EXPECT_TRUE(storage.DeleteBoost(Boost("NITRO_001")));
    EXPECT_FALSE(storage.DeleteBoost(Boost("STATS_001")));
    storage.SaveToPreferences();
    // The key of an emptied place has to go, or the next start would load the deleted boost again.
    EXPECT_FALSE(Prefs().HasKey("GARAGE_CARBOOSTSTORAGE_BOOST_2"));

    StartGame();
    CarBoostStorage& loaded = *Garage().BoostStorage();
    EXPECT_EQ(loaded.BoostCount(), 2);
    EXPECT_EQ(loaded.GetBoost(0), &Boost("ATTACK_001"));
    EXPECT_EQ(loaded.GetBoost(1), &Boost("SHIELD_001"));
    EXPECT_EQ(loaded.GetBoost(2), nullptr);
}

TEST_F(GarageTest, DamagedSavesLoadToAPlayableGarageAndKeepWhatWasSound) {
    struct Case {
        // Names the case in failures and also picks the checks to leave out at the end of the
        // loop, so a changed name must be changed there too.
        const char* What;
        // Edits the stored values of a finished save, just before the game starts again on it.
        std::function<void(Platform::Preferences&)> Damage;
        // Runs after the restart and looks at what this one damage should lead to. Cases with
        // noCheck rely on the checks shared by all.
        std::function<void(GarageTest&)> Check;
    };
    auto noCheck = [](GarageTest&) {};
    const Case cases[] = {
        {"selection past the slots", [](auto& p) { p.SetInt("GARAGE_CARSLOT_ID_SELECTED", 9); },
         [](GarageTest& t) { EXPECT_EQ(t.Garage().SelectedCarSlot(), &t.Slot(1)); }},
        {"selection as text", [](auto& p) { p.SetString("GARAGE_CARSLOT_ID_SELECTED", "two"); },
         [](GarageTest& t) { EXPECT_EQ(t.Garage().SelectedCarSlot(), &t.Slot(1)); }},
        {"selection as a number in text", [](auto& p) { p.SetString("GARAGE_CARSLOT_ID_SELECTED", "2"); },
         [](GarageTest& t) { EXPECT_EQ(t.Garage().SelectedCarSlot(), &t.Slot(2)); }},
        {"huge slot count", [](auto& p) { p.SetInt("GARAGE_CARSLOT_TOTALUNLOCKED", 2000000000); }, noCheck},
        {"negative slot count", [](auto& p) { p.SetInt("GARAGE_CARSLOT_TOTALUNLOCKED", -3); }, noCheck},
        {"count missing, a new car",
         [](auto& p) {
             // Five slots on record while the shop sells six cars, as when a car has been added
             // since the save. The garage makes the sixth slot, and the selection goes back to the
             // first instead of the stored second.
             p.SetInt("GARAGE_CARSLOT_TOTALUNLOCKED", 5);
             p.DeleteKey("GARAGE_CARSLOT_ID_6");
             p.SetInt("GARAGE_CARSLOT_ID_SELECTED", 2);
         },
         [](GarageTest& t) { EXPECT_EQ(t.Garage().SelectedCarSlot(), &t.Slot(1)); }},
        {"huge upgrade count", [](auto& p) { p.SetInt("GARAGE_CARSLOT_ID_1_UPGRADECOUNT", 999999999); }, noCheck},
        {"negative upgrade count", [](auto& p) { p.SetInt("GARAGE_CARSLOT_ID_3_UPGRADECOUNT", -7); }, noCheck},
        {"unknown upgrade", [](auto& p) { p.SetString("GARAGE_CARSLOT_ID_1_UPGRADE_0", "TURBO_999"); }, noCheck},
        {"unknown skin", [](auto& p) { p.SetString("GARAGE_CARSLOT_ID_1_SELECTEDBODYSKIN", "SKIN_PLAID"); },
         [](GarageTest& t) {
             // An unknown skin falls back to the one that belongs to the slot's car.
             EXPECT_EQ(t.Slot(1).SelectedBodySkin(), t.Garage().GetCarUpgradeByID("SKIN_DUSTRUNNER"));
         }},
        {"slot saved without a car", [](auto& p) { p.DeleteKey("GARAGE_CARSLOT_ID_1_CARID"); }, noCheck},
        {"slot with an unknown car", [](auto& p) { p.SetString("GARAGE_CARSLOT_ID_2_CARID", "CAR_TRACTOR"); },
         [](GarageTest& t) { EXPECT_EQ(t.Slot(2).Car()->ID, "CAR_LONGHAUL"); }},
        {"unlocked flag of 2", [](auto& p) { p.SetInt("GARAGE_CARSLOT_ID_2_UNLOCKED", 2); },
         [](GarageTest& t) { EXPECT_FALSE(t.Slot(2).IsUnlocked); }},
        {"slot record missing", [](auto& p) { p.DeleteKey("GARAGE_CARSLOT_ID_4"); }, noCheck},
        {"unknown boost", [](auto& p) { p.SetString("GARAGE_CARBOOSTSTORAGE_BOOST_1", "JETPACK_001"); },
         [](GarageTest& t) { EXPECT_EQ(t.Garage().BoostStorage()->BoostCount(), 1); }},
        {"negative coins", [](auto& p) { p.SetInt("PROFILE_DOLLARS", -50); },
         [](GarageTest& t) { EXPECT_EQ(t.Profile().Dollars(), 0); }},
        {"diamonds as text", [](auto& p) { p.SetString("qk.vc.amount", "35"); },
         [](GarageTest& t) { EXPECT_EQ(t.Profile().GetVCAmount(), 35); }},
        {"XP as text", [](auto& p) { p.SetString("PROFILE_XP", "a lot"); },
         [](GarageTest& t) { EXPECT_EQ(t.Profile().XP(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A played save: coins, a finished engine upgrade, the second car, a stored boost.
        Prefs().DeleteAll();
        // Starts from an emptied store, so no case sees the damage of the one before.
        StartGame();
        Profile().SetDollars(5000);
        ASSERT_TRUE(BuyUpgrade(Slot(1), "ENGINE_001"));
        // Ends the installation directly instead of through SkipPaywall.
        ShopManager().GetPurchaseInformation(Upgrade("ENGINE_001"), "CARSLOT1")->SetPaywallAverted(true);
        // Unlocked by hand rather than bought, so the engine upgrade stays the only charge against
        // the 5000 coins.
        Slot(2).IsUnlocked = true;
        Slot(2).SaveToPreferences();
        Garage().BoostStorage()->AddBoost(Boost("NITRO_001"));
        Garage().BoostStorage()->SaveToPreferences();
        Profile().Save();

        c.Damage(Prefs());
        {
            // Holds the log of the damaged load. Its messages are not checked.
            LogCapture log;
            StartGame();
        }
        // A slot count of two billion or of -3 must also end in one slot for each car sold.
        ASSERT_EQ(Garage().CarSlots().size(), 6u);
        for (const auto& slot : Garage().CarSlots()) {
            EXPECT_NE(slot->Car(), nullptr);
            EXPECT_NE(slot->SelectedBodySkin(), nullptr);
            EXPECT_NE(slot->SelectedWheelsSkin(), nullptr);
        }
        EXPECT_TRUE(Slot(1).IsUnlocked);
        ASSERT_NE(Garage().SelectedCarSlot(), nullptr);
        Platform::SceneObject& start = World().CreateObject("Start");
        // Spawning a car is the real proof that the garage can be played, as it needs a selected
        // slot with a usable car.
        Velmora::Cars::DerbyCar* car = Garage().SpawnPlayerCar(start);
        ASSERT_NE(car, nullptr);
        World().Destroy(car->Owner());
        c.Check(*this);
        // What the damage did not touch is still there.
        std::string_view what = c.What;
        if (what != "negative coins") {
            // The upgrade cost 400, so 4600 coins must have come through the restart. The case
            // that overwrites the coins is left out and checks for 0 itself.
            EXPECT_EQ(Profile().Dollars(), 5000 - 400);
        }
        if (what != "unknown upgrade") {
            EXPECT_TRUE(Slot(1).HasUpgrade(Upgrade("ENGINE_001")));
        }
        if (what != "unlocked flag of 2") {
            // Only a stored 1 means unlocked, so the case that stores 2 expects a locked slot and
            // is left out here.
            EXPECT_TRUE(Slot(2).IsUnlocked);
        }
        // Holds in every case, even with an unknown boost stored right behind it: the bad entry is
        // dropped alone.
        EXPECT_EQ(Garage().BoostStorage()->GetBoost(0), &Boost("NITRO_001"));
    }
}

}  // namespace
