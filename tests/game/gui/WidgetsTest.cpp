/*
 * Wakes the game's currency boxes, plates, boost strips and profile bars in the scene "UiGame" and
 * checks the texts, sprites and switches they show. The tests change the profile, the boost
 * storage, the billing flag or the running tutorial, and the widgets must follow. These are
 * reached through the managers' instances, so a widget and its test see the same state. Widgets
 * put together by hand are built under an inactive object, given their fields, and only then
 * activated, because they read those fields on waking.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/gui/ScreensFixture.h"
#include "game/gui/widgets/BoostBar.h"
#include "game/gui/widgets/CurrencyBox.h"
#include "game/gui/widgets/CurrencyPlate.h"
#include "game/gui/widgets/MultiCurrencyBox.h"
#include "game/gui/widgets/PlayerProfileBar.h"
#include "game/management/GarageManager.h"
#include "game/management/PlayerProfile.h"
#include "game/management/tutorials/TutorialManager.h"
#include "game/shop/ShopManager.h"
#include "support/LogCapture.h"

namespace Velmora::Testing {
namespace {

using Platform::LogLevel;
using Shop::CurrencyType;

class WidgetsTest : public ScreensFixture {
protected:
    Management::CarBoostStorage& Storage() { return *Management::GarageManager::Instance()->BoostStorage(); }
    // The id must be one the garage manager knows, since the result is dereferenced at once.
    Gameplay::CarBoost& Boost(const char* id) { return *Management::GarageManager::Instance()->GetCarBoostByID(id); }
    const Shop::Currency& Info(CurrencyType type) { return *Shop::ShopManager::Instance()->GetCurrencyInfo(type); }
    template <class T>
    T& Copy(const char* path) {
        // The tests change what they get, so they work on an instance in the world and leave the
        // loaded original alone. A path that does not load throws with its name, which fails the
        // test.
        T* original = app->Content().Load<T>(path);
        if (!original) throw std::runtime_error(path);
        return World().Instantiate(*original);
    }
};

/// A product with a price in each currency.
class PricedProduct : public Shop::IProduct {
public:
    std::string Id() const override { return "TEST"; }
    std::string Name() const override { return "Test"; }
    Platform::Ref<Platform::Sprite> Icon() const override { return nullptr; }
    // Both price methods must agree, whichever of them a box reads: 25 for VC and 1500 for
    // anything else.
    int GetPrice(CurrencyType type) const override { return type == CurrencyType::VC ? 25 : 1500; }
    std::vector<Shop::CurrencyAmount> GetPrices() const override {
        return {{CurrencyType::Dollars, 1500}, {CurrencyType::VC, 25}};
    }
};

TEST_F(WidgetsTest, CurrencyBoxesShowGroupedAmountsWithTheCurrencysPictures) {
    Gui::CurrencyBox& box = Copy<Gui::CurrencyBox>("Ui/Game/Widgets/CurrencyBox");
    int changes = 0;
    box.OnAmountChanged.Subscribe([&](Gui::CurrencyBox&) { ++changes; });
    box.SetAmount(1234567, CurrencyType::VC);
    EXPECT_EQ(box.CurrencyAmountText->Content, "1,234,567");
    EXPECT_EQ(box.CurrencyIconImage->Sprite.Get(), Info(CurrencyType::VC).MediumIcon.Get());
    EXPECT_EQ(box.PlateImage->Sprite.Get(), Info(CurrencyType::VC).PlateSprite.Get());
    // Amount and currency change in one call, and that counts as one change.
    EXPECT_EQ(changes, 1);

    // A multi-currency box keeps the first box of a currency and reports the second; a product fills both.
    Gui::CurrencyBox& coins = Copy<Gui::CurrencyBox>("Ui/Game/Widgets/CurrencyBox");
    // Neither this copy nor the one above is given a currency, so both keep Dollars from the
    // prefab and clash. The first box was switched to VC and does not.
    Gui::CurrencyBox& again = Copy<Gui::CurrencyBox>("Ui/Game/Widgets/CurrencyBox");
    Platform::SceneObject& holder = World().CreateObject("Prices");
    // Kept asleep until the list is filled, because the check for duplicates runs on waking.
    holder.SetActive(false);
    auto& multi = holder.AddComponent<Gui::MultiCurrencyBox>();
    multi.CurrencyBoxes = {&coins, &box, &again};
    // Must be listening before the holder wakes, or the warning is missed.
    LogCapture log;
    holder.SetActive(true);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "MultiCurrencyBox \"Prices\" contains several currency boxes for currency type \"Dollars\"!"));
    // The first entry in list order wins the currency.
    EXPECT_EQ(multi.GetCurrencyBox(CurrencyType::Dollars), &coins);
    PricedProduct product;
    multi.SetProduct(product);
    EXPECT_EQ(coins.CurrencyAmountText->Content, "1,500");
    EXPECT_EQ(box.CurrencyAmountText->Content, "25");
    EXPECT_EQ(box.Product, &product);
    EXPECT_EQ(again.CurrencyAmountText->Content, "0") << "the second coin box is left out";
}

TEST_F(WidgetsTest, APlacedPlateTakesTheShopsLookAndAnAmountSetByCodeWins) {
    // At the top, as a template would be, a plate keeps its own look and shows its editor amount.
    Gui::CurrencyPlate& own = Copy<Gui::CurrencyPlate>("Ui/Game/Widgets/DiamondPlate");
    EXPECT_EQ(own.TextAmount->Text, "0");

    // Placed in a scene: the registered template's content, with an amount given before it woke.
    Platform::SceneObject& shelf = World().CreateObject("Shelf");
    // Sleeping here keeps the plate below from waking as soon as it is added, so its fields and
    // amount can be set first.
    shelf.SetActive(false);
    Platform::SceneObject& spot = World().CreateObject("Spot", &shelf);
    Platform::SceneObject& oldContent = World().CreateObject("OldContent", &spot);
    auto& plate = spot.AddComponent<Gui::CurrencyPlate>();
    plate.CurrencyType = CurrencyType::Dollars;
    plate.Content = &oldContent;
    plate.InitialAmount = 5;
    // Given before waking and different from the InitialAmount of 5, so the text shows which of
    // the two wins.
    plate.SetAmount(250);
    // A Ref turns false once its object is destroyed, so the check below never touches a dead
    // object.
    Platform::Ref<Platform::SceneObject> old(&oldContent);
    shelf.SetActive(true);
    Frames();
    EXPECT_FALSE(old) << "its own content gave way";
    ASSERT_TRUE(plate.Content);
    EXPECT_EQ(plate.Content->Parent(), &spot);
    ASSERT_TRUE(plate.TextAmount);
    // The text must have been found again inside the new content, as the old one held none.
    EXPECT_TRUE(plate.TextAmount->Owner().IsChildOf(spot));
    EXPECT_EQ(plate.TextAmount->Text, "250") << "the code's amount, in plain digits";
    plate.SetAmount(12345);
    EXPECT_EQ(plate.TextAmount->Text, "12345");
}

TEST_F(WidgetsTest, TheBoostStripsShowFilledSlotsOnlyWhileEnabled) {
    Gui::PlayerProfileBar* bar = Gui::PlayerProfileBar::CreateInstance();
    ASSERT_NE(bar, nullptr);
    Gui::BoostBar& strip = *bar->BoostBar;
    ASSERT_EQ(strip.Panels().size(), 3u) << "one panel a slot";
    Storage().AddBoost(Boost("NITRO_001"));
    Storage().AddBoost(Boost("SHIELD_001"));
    Storage().AddBoost(Boost("ATTACK_001"));
    // Leaves a hole in the middle. The boosts after it keep their slots, so panel 2 still shows
    // the third boost.
    Storage().DeleteBoost(1);
    std::vector<bool> shown;
    for (const auto& panel : strip.Panels()) shown.push_back(panel->Enabled());
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(strip.Panels()[2]->Sprite.Get(), Boost("ATTACK_001").Icon.Get());

    // Disabled, it misses a change; enabled again it shows nothing new until the next one.
    strip.SetEnabled(false);
    // Goes into the hole at slot 1, the first free one, while the strip is not listening.
    Storage().AddBoost(Boost("NITRO_001"));
    strip.SetEnabled(true);
    EXPECT_FALSE(strip.Panels()[1]->Enabled());
    // This change redraws the whole strip, not just slot 0, so the boost missed in slot 1 appears
    // as well.
    Storage().DeleteBoost(0);
    EXPECT_TRUE(strip.Panels()[1]->Enabled());
    EXPECT_FALSE(strip.Panels()[0]->Enabled());

    // The HUD's strip with two sprites for three slots says so and shows the two it has.
    Platform::SceneObject& hud = World().CreateObject("Hud");
    hud.SetActive(false);
    Platform::SceneObject& slots = World().CreateObject("Slots", &hud);
    // Two sprites against the storage's three slots, to bring on the warning.
    for (const char* name : {"A", "B"}) World().CreateObject(name, &slots).AddComponent<Platform::SpriteRenderer>();
    auto& legacy = hud.AddComponent<Gui::LegacyBoostBar>();
    legacy.SlotsRoot = &slots;
    LogCapture log;
    hud.SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "BoostBar does not have enough slots to support CarBoostStorage."));
    ASSERT_EQ(legacy.Slots().size(), 2u);
    // By now the storage holds nothing in slot 0, NITRO_001 in slot 1 and ATTACK_001 in slot 2,
    // which has no sprite here.
    EXPECT_EQ(legacy.Slots()[0]->Sprite.Get(), nullptr) << "slot 0 was emptied";
    EXPECT_EQ(legacy.Slots()[1]->Sprite.Get(), Boost("NITRO_001").Icon.Get());
    Storage().Clear();
    EXPECT_EQ(legacy.Slots()[1]->Sprite.Get(), nullptr) << "it follows the storage";
}

TEST_F(WidgetsTest, TheProfileBarShowsTheProfileStaysInFrontAndLocksItsShopButtonInATutorial) {
    Management::PlayerProfile& profile = *Management::PlayerProfile::Instance();
    // Set before the bar exists, so the first text must come from reading the profile, not from a
    // change event.
    profile.SetDollars(12450);
    Gui::PlayerProfileBar* bar = Gui::PlayerProfileBar::CreateInstance();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Gui::PlayerProfileBar::CreateInstance(), bar) << "one a scene";
    EXPECT_EQ(bar->DollarsText->Content, "12,450");
    EXPECT_EQ(bar->XpText->Content, std::to_string(profile.Level()));
    EXPECT_FALSE(bar->TitleImage->Enabled()) << "until a menu sets its title";

    // A level-up that pays: the diamonds and the level are both up to date.
    int diamonds = profile.GetVCAmount();
    // Exactly the XP at which level 5 begins, so the level must read 5 and not 4. The reward
    // raises the diamonds within the same call, and both texts must be right when it returns.
    profile.SetXp(Management::PlayerProfile::XPConfiguration()->GetXP(5));
    EXPECT_EQ(bar->XpText->Content, "5");
    EXPECT_GT(profile.GetVCAmount(), diamonds);
    EXPECT_EQ(bar->DiamondsText->Content, Platform::Format("{0:N0}", profile.GetVCAmount()));

    // A menu coming up puts the bar in front again.
    TessaroEngine::Gui::Menus::MessageBox::Show("Hello", TessaroEngine::Gui::Menus::MessageBox::MessageBoxOptions::Ok);
    Platform::SceneObject& root = *bar->Owner().Parent();
    // The last child of the shared root is the one in front.
    EXPECT_EQ(bar->Owner().SiblingIndex(), static_cast<int>(root.ChildCount()) - 1);

    // A tutorial greys out the shop button and hides its glow; its end gives them back.
    class OneStep : public Management::Tutorial {
    public:
        OneStep() : Tutorial("BAR", "None", {}) {}
        // Never completed, and SetCompleted does nothing, so this tutorial leaves no record of its
        // own.
        bool HasBeenCompleted() const override { return false; }
        void SetCompleted(bool, bool) override {}
    };
    LogCapture quiet;  // the tutorial has no messages file
    // Held by the test until its end, so the tutorial outlives StopTutorial below.
    auto tutorial = std::make_shared<OneStep>();
    ASSERT_TRUE(Management::TutorialManager::StartTutorial(*tutorial));
    EXPECT_FALSE(bar->IsInteractable());
    EXPECT_FALSE(bar->BuyCurrencyButton->Interactable);
    EXPECT_FALSE(bar->BuyCurrencyButtonGlow->ActiveSelf());
    Management::TutorialManager::StopTutorial();
    EXPECT_TRUE(bar->BuyCurrencyButton->Interactable);
    EXPECT_TRUE(bar->BuyCurrencyButtonGlow->ActiveSelf());
}

TEST_F(WidgetsTest, WithoutBillingNeitherBarShowsAShopButton) {
    // Has to come before the bar is created, which is when its shop button is checked.
    SetBilling(false);
    Gui::PlayerProfileBar* bar = Gui::PlayerProfileBar::CreateInstance();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->BuyCurrencyButton->Owner().ActiveSelf());

    Platform::SceneObject& strip = World().CreateObject("SmallBar");
    strip.SetActive(false);
    Platform::SceneObject& buttonRoot = World().CreateObject("ShopButton", &strip);
    auto& small = strip.AddComponent<Gui::PlayerProfileBarSmall>();
    // The small bar hides this root on waking, so it has to be set while the strip is still
    // inactive.
    small.ShopButtonRoot = &buttonRoot;
    strip.SetActive(true);
    EXPECT_FALSE(buttonRoot.ActiveSelf());

    // The bar goes with its scene, and the next scene's bar is a new one.
    Platform::Ref<Gui::PlayerProfileBar> old(bar);
    World().LoadScene("UiGame");
    Frames(2);
    EXPECT_FALSE(old);
    // Nothing has called CreateInstance in the new scene, and Instance only looks the bar up
    // without making one.
    EXPECT_EQ(Gui::PlayerProfileBar::Instance(), nullptr);
}

}  // namespace
}  // namespace Velmora::Testing
