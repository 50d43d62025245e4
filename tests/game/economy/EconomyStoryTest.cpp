// One player's story through the economy, across three runs of the game: a car, an upgrade and boosts bought, a
// restart in the middle of an installation, another installation skipped with diamonds, a level-up, a pack, a skin
// and the ad removal; then everything is there after the next start and the car that spawns carries it. The game
// may be stopped after any flush on the way: the file on the disk at each of those moments holds every charge
// together with what it paid for.
#include <gtest/gtest.h>

#include <map>

#include "game/ads/VmAdManager.h"
#include "game/cars/CarConfigurator.h"
#include "game/cars/DerbyCar.h"
#include "game/cars/DerbyCarDamage.h"
#include "game/economy/EconomyFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"

using namespace std::chrono_literals;
using Velmora::Cars::UpgradeLevels;
using Velmora::Shop::CurrencyType;

namespace {

class EconomyStory : public Velmora::Testing::EconomyFixture {
public:
    /// The values that a stop right after the last flush would find at the next start.
    std::map<std::string, std::string> StoppedAtLastFlush(std::initializer_list<const char*> keys) {
        Platform::Preferences stopped;
        EXPECT_TRUE(stopped.Open(snapshots.back()));
        std::map<std::string, std::string> values;
        for (const char* key : keys) {
            std::string text = stopped.GetString(key);
            values[key] = text.empty() && stopped.HasKey(key) ? std::to_string(stopped.GetInt(key)) : text;
        }
        return values;
    }

    /// Runs one step of the story and checks that it reached the disk in exactly one flush.
    template <class F>
    void OneFlush(const char* step, F&& action) {
        SCOPED_TRACE(step);
        int before = flushes;
        action();
        EXPECT_EQ(flushes, before + 1);
        EXPECT_FALSE(Prefs().HasUnflushedChanges());
    }

    void BuyBoost(std::string_view id) {
        // As the boost shop does: ten diamonds, the boost stored, both saved.
        Velmora::Gameplay::CarBoost& boost = *Garage().GetCarBoostByID(id);
        ASSERT_TRUE(Profile().CanAfford(10, CurrencyType::VC));
        Profile().DeductCurrency(10, CurrencyType::VC);
        Garage().BoostStorage()->AddBoost(boost);
        Garage().BoostStorage()->SaveToPreferences();
        Profile().Save();
    }

    Platform::Material* Worn(Velmora::Cars::DerbyCar& car, const char* path) {
        return car.Owner().Find(path)->GetComponent<Platform::MeshRenderer>()->Materials[0].Get();
    }
};

TEST_F(EconomyStory, EverythingBoughtIsThereAfterARestartAndOnTheCarAndNoStopLosesAPurchase) {
    keepSnapshots = true;
    ASSERT_EQ(Profile().Dollars(), 1000);
    ASSERT_EQ(Profile().GetVCAmount(), 200);
    Velmora::Management::CarSlot* estate = Garage().GetCarSlot(2);

    OneFlush("a car for diamonds", [&] { Garage().BuyCarSlot(*estate, CurrencyType::VC); });
    EXPECT_EQ(StoppedAtLastFlush({"qk.vc.amount", "GARAGE_CARSLOT_ID_2_UNLOCKED"}),
              (std::map<std::string, std::string>{{"qk.vc.amount", "140"}, {"GARAGE_CARSLOT_ID_2_UNLOCKED", "1"}}));
    Garage().SetSelectedCarSlot(*estate);

    OneFlush("an engine upgrade", [&] { ASSERT_TRUE(BuyUpgrade(*estate, "ENGINE_001")); });
    EXPECT_EQ(StoppedAtLastFlush({"PROFILE_DOLLARS", "GARAGE_CARSLOT_ID_2_UPGRADE_2",
                                  "SHOP_PURCHASEINFO_CARSLOT2:ENGINE_001", "GARAGE_CARSLOT_ID_SELECTED"}),
              (std::map<std::string, std::string>{{"PROFILE_DOLLARS", "600"},
                                                  {"GARAGE_CARSLOT_ID_2_UPGRADE_2", "ENGINE_001"},
                                                  {"SHOP_PURCHASEINFO_CARSLOT2:ENGINE_001", "1"},
                                                  {"GARAGE_CARSLOT_ID_SELECTED", "2"}}));
    OneFlush("an armour upgrade", [&] { ASSERT_TRUE(BuyUpgrade(*estate, "ARMOR_001")); });
    for (const char* boost : {"NITRO_001", "SHIELD_001", "STATS_001"}) {
        OneFlush(boost, [&] { BuyBoost(boost); });
    }
    EXPECT_EQ(
        StoppedAtLastFlush({"qk.vc.amount", "GARAGE_CARBOOSTSTORAGE_BOOST_2"}),
        (std::map<std::string, std::string>{{"qk.vc.amount", "110"}, {"GARAGE_CARBOOSTSTORAGE_BOOST_2", "STATS_001"}}));

    // Half-way through both installations the game stops and starts again.
    Seconds(30);
    StartGame(Morning() + 31s);
    keepSnapshots = true;
    estate = Garage().GetCarSlot(2);
    EXPECT_EQ(Garage().SelectedCarSlot(), estate);
    EXPECT_EQ(estate->CalculateCombinedUpgradeLevels(), UpgradeLevels{});
    EXPECT_EQ(ShopManager().RunningPaywalls().size(), 2u);

    auto& armour = *ShopManager().GetPurchaseInformation(Upgrade("ARMOR_001"), estate->ShopID());
    OneFlush("skipping the armour's installation", [&] { ASSERT_TRUE(ShopManager().SkipPaywall(armour)); });
    EXPECT_EQ(StoppedAtLastFlush({"qk.vc.amount", "SHOP_PURCHASEINFO_CARSLOT2:ARMOR_001_PAYWALLAVERTED"}),
              (std::map<std::string, std::string>{{"qk.vc.amount", "90"},
                                                  {"SHOP_PURCHASEINFO_CARSLOT2:ARMOR_001_PAYWALLAVERTED", "1"}}));
    EXPECT_EQ(estate->CalculateCombinedUpgradeLevels(), (UpgradeLevels{3, 0, 0, 0}));
    Seconds(31);  // the engine finishes on its own
    EXPECT_TRUE(ShopManager().RunningPaywalls().empty());
    EXPECT_EQ(estate->CalculateCombinedUpgradeLevels(), (UpgradeLevels{3, 0, 3, 0}));

    // A match's XP takes the player to level 5, which pays 20 diamonds, all in the match's one save.
    int level5 = Velmora::Management::PlayerProfileManager::Instance()->XPConfiguration.GetXP(5);
    OneFlush("a level-up", [&] {
        Profile().SetXp(level5);
        Profile().Save();
    });
    EXPECT_EQ(Profile().Level(), 5);
    EXPECT_EQ(StoppedAtLastFlush({"qk.vc.amount", "PROFILE_XP"}),
              (std::map<std::string, std::string>{{"qk.vc.amount", "110"}, {"PROFILE_XP", std::to_string(level5)}}));

    OneFlush("a coin pack", [&] {
        ShopManager().GetVirtualProduct("velmora.coins.small")->Buy();
        Frames(2);
    });
    EXPECT_EQ(Profile().Dollars(), 5200);
    OneFlush("a body skin", [&] {
        Velmora::Management::CarUpgrade& paint = Upgrade("SKIN_BODY_RUSTBUCKET");
        ASSERT_TRUE(ShopManager().Purchase(paint, estate->ShopID(), CurrencyType::Dollars, [&](auto&) {
            estate->SetSelectedBodySkin(&paint);
            estate->SaveToPreferences();
        }));
    });
    EXPECT_EQ(StoppedAtLastFlush({"PROFILE_DOLLARS", "GARAGE_CARSLOT_ID_2_SELECTEDBODYSKIN"}),
              (std::map<std::string, std::string>{{"PROFILE_DOLLARS", "3700"},
                                                  {"GARAGE_CARSLOT_ID_2_SELECTEDBODYSKIN", "SKIN_BODY_RUSTBUCKET"}}));
    OneFlush("the ad removal, with its 2,000 coins", [&] {
        ShopManager().GetVirtualProduct("velmora.remove_ads")->Buy();
        Frames(2);
    });
    EXPECT_EQ(StoppedAtLastFlush({"ADS_REMOVED", "PROFILE_DOLLARS"}),
              (std::map<std::string, std::string>{{"ADS_REMOVED", "1"}, {"PROFILE_DOLLARS", "5700"}}));

    // The next start finds all of it.
    StartGame(Morning() + 2h);
    estate = Garage().GetCarSlot(2);
    EXPECT_TRUE(estate->IsUnlocked);
    EXPECT_EQ(Garage().SelectedCarSlot(), estate);
    EXPECT_EQ(Profile().Dollars(), 5700);
    EXPECT_EQ(Profile().GetVCAmount(), 110);
    EXPECT_EQ(Profile().Level(), 5);
    EXPECT_TRUE(Velmora::Ads::VmAdManager::AdsRemoved());
    EXPECT_EQ(estate->CalculateCombinedUpgradeLevels(), (UpgradeLevels{3, 0, 3, 0}));
    EXPECT_EQ(Garage().BoostStorage()->BoostCount(), 3);

    // The car that spawns carries the levels, the skins and the boosts.
    auto* estateTemplate = dynamic_cast<Velmora::Cars::DerbyCar*>(estate->Car());
    ASSERT_NE(estateTemplate, nullptr);
    UpgradeLevels base =
        estateTemplate->Owner().GetComponentInChildren<Velmora::Cars::CarConfigurator>(true)->UpgradeLevels();
    Platform::SceneObject& start = World().CreateObject("Start");
    Velmora::Cars::DerbyCar* car = Garage().SpawnPlayerCar(start);
    ASSERT_NE(car, nullptr);
    UpgradeLevels expected = base + UpgradeLevels(3, 0, 3, 0) + UpgradeLevels(2, 2, 2, 2);
    EXPECT_EQ(car->Configurator()->UpgradeLevels(), expected);
    EXPECT_EQ(Worn(*car, "Body/Shell"), estate->SelectedBodySkin()->Skin.Get());
    EXPECT_EQ(estate->SelectedBodySkin(), &Upgrade("SKIN_BODY_RUSTBUCKET"));
    EXPECT_EQ(Worn(*car, "Wheels/FL/Model/Rim"), estate->SelectedWheelsSkin()->Skin.Get());
    EXPECT_TRUE(car->HasNitro);
    EXPECT_FLOAT_EQ(car->VehicleDamage()->MaxArmor, 0.2f * car->VehicleDamage()->MaxHealth());
}

}  // namespace
