// The garage screens on the shipped content in a level's menus: browsing and buying cars, buying, installing and
// skipping upgrades, the boost shop's charges, refunds and free boosts, and the shop screen's lock and badges.
#include <gtest/gtest.h>

#include "engine/gui/GuiManager.h"
#include "engine/gui/MenuManager.h"
#include "engine/gui/menus/MessageBox.h"
#include "game/ads/VmAdManager.h"
#include "game/economy/EconomyFixture.h"
#include "game/gui/garage/BoostShopMenu.h"
#include "game/gui/garage/BuyBox.h"
#include "game/gui/garage/CarDisplay.h"
#include "game/gui/garage/CarSelectionMenu.h"
#include "game/gui/garage/CarSelector.h"
#include "game/gui/garage/CarSlotBox.h"
#include "game/gui/garage/CarStatsDisplay.h"
#include "game/gui/garage/CarUpgradeMenu.h"
#include "game/gui/garage/CarUpgradeSelector.h"
#include "game/gui/garage/Carousel.h"
#include "game/gui/garage/PaywallTimer.h"
#include "game/gui/garage/PriceBox.h"
#include "game/gui/garage/UpgradeInstalledNotifier.h"
#include "game/gui/messagebox/MessageBoxContents.h"
#include "game/gui/shop/ShopMenu.h"
#include "game/gui/widgets/RewardedAdButton.h"
#include "platform/content/ContentLibrary.h"
#include "publishing/ads/AdManager.h"
#include "publishing/ads/AdProvider.h"

using namespace std::chrono_literals;

namespace Velmora::Testing {
namespace {

using Gui::BoostShopMenu;
using Gui::CarSelectionMenu;
using Gui::CarUpgradeMenu;
using TessaroEngine::Gui::Menus::MessageBox;

// Puts the economy fixture into a level that has the garage menus. A test opens a screen, clicks
// its parts and compares the screen with the garage and the profile. The flush counter and the
// list of confirmations come from the base fixture. Slot numbers start at 1 while the screens'
// slot indices start at 0, so index 2 is slot number 3.
class GarageScreensTest : public EconomyFixture {
protected:
    GarageScreensTest() {
        World().LoadScene("UiMatch");
        // Gives the level's objects a few frames to start before a test asks for its menus.
        Frames(3);
    }
    TessaroEngine::Gui::MenuManager& Menus() { return *TessaroEngine::Gui::MenuManager::Instance(); }
    // Activates the screen of type T and gives it two frames to set itself up. It returns a
    // reference, so a level without that screen throws, which ends the test as a failure.
    template <class T>
    T& Open() {
        T* menu = Menus().ActivateMenu<T>();
        if (!menu) throw std::runtime_error("the level has no such screen");
        Frames(2);
        return *menu;
    }
    // A null pointer counts as not shown, so a check for a hidden object does not need it to
    // exist.
    static bool Shown(const Platform::SceneObject* object) { return object && object->ActiveSelf(); }
    template <class T>
    static bool Shown(const Platform::Ref<T>& component) {
        return component && component->Owner().ActiveSelf();
    }
    // Gives null when no menu is active or when the active one is not a message box, so callers
    // can test for both at once.
    MessageBox* OpenBox() { return dynamic_cast<MessageBox*>(Menus().ActiveMenu()); }
    /// Answers Yes in the purchase confirmation that the level's menus show.
    void ConfirmPurchase() {
        // Two frames let the confirmation come up, and two more after the answer let the purchase
        // reach the screens. The click event is raised directly, without a pointer.
        Frames(2);
        auto* box = OpenBox();
        auto* confirmation = box ? dynamic_cast<Gui::BuyConfirmationMessageBoxContent*>(box->Content()) : nullptr;
        ASSERT_NE(confirmation, nullptr);
        confirmation->YesButton->OnClick.Raise();
        Frames(2);
    }
};

// ---- Car selection ---------------------------------------------------------------------------------------------

TEST_F(GarageScreensTest, BrowsingShowsEachSlotSelectsOwnedCarsOnlyAndOffersNextBesideThemAlone) {
    // Slot number 3 is the screen's index 2, which gives the walk below an owned car between
    // locked ones.
    Garage().GetCarSlot(3)->IsUnlocked = true;
    CarSelectionMenu& menu = Open<CarSelectionMenu>();
    // The next button needs two things: this switch and an owned car on screen. With the switch
    // on, the steps below see the ownership alone.
    menu.SetNextButtonVisible(true);
    const int last = static_cast<int>(Garage().CarSlots().size()) - 1;

    EXPECT_EQ(menu.CarSlotIndex(), 0);
    EXPECT_FALSE(Shown(menu.ButtonPreviousCar));
    EXPECT_TRUE(Shown(menu.ButtonNextCar));
    EXPECT_TRUE(Shown(menu.ButtonNext));
    EXPECT_FALSE(Shown(menu.PriceBox));
    ASSERT_NE(menu.CarDisplay->SpawnedCar(), nullptr);
    EXPECT_EQ(menu.TextCarName->Text, Garage().GetCarSlot(1)->Car()->Owner().Name);

    struct Step {
        int Index;
        int Shown;     ///< the slot index on screen after it
        int Selected;  ///< the garage's selected slot number after it
        bool Owned;
    };
    // Index 1 is locked, so it is shown while slot 1 stays selected. Index 2 is owned and selects
    // slot 3. The indices -1 and last + 1 are out of range and change nothing. The last slot is
    // locked, so it is shown and slot 3 stays selected.
    for (Step step : {Step{1, 1, 1, false}, Step{2, 2, 3, true}, Step{-1, 2, 3, true}, Step{last + 1, 2, 3, true},
                      Step{last, last, 3, false}}) {
        menu.SetCarSlotIndex(step.Index);
        SCOPED_TRACE(step.Index);
        EXPECT_EQ(menu.CarSlotIndex(), step.Shown);
        EXPECT_EQ(Garage().GetSelectedCarSlotID(), step.Selected);
        EXPECT_EQ(Shown(menu.PriceBox), !step.Owned);
        EXPECT_EQ(Shown(menu.ButtonUpgrade), step.Owned);
        EXPECT_EQ(Shown(menu.ButtonNext), step.Owned);
        EXPECT_EQ(menu.Carousel->CurrentPageIndex(), step.Shown);
    }
    EXPECT_FALSE(Shown(menu.ButtonNextCar));

    // A dot is a page: the active one changes nothing, another shows its slot.
    menu.Carousel->GetIndicator(last)->Button->Click();
    EXPECT_EQ(menu.CarSlotIndex(), last);
    // Going back to an owned car by its dot selects it as well, so the garage returns from slot 3
    // to slot 1.
    menu.Carousel->GetIndicator(0)->Button->Click();
    EXPECT_EQ(menu.CarSlotIndex(), 0);
    EXPECT_EQ(Garage().GetSelectedCarSlotID(), 1);
}

TEST_F(GarageScreensTest, ALockedCarShowsItsPricesAndBuyingItSelectsItInOneFlush) {
    Profile().SetDollars(100000);
    CarSelectionMenu& menu = Open<CarSelectionMenu>();
    menu.SetCarSlotIndex(1);
    // Slot number 2 is the car at index 1, the one now on screen.
    const Shop::ShopProduct* product = Garage().GetCarShopProduct(Garage().GetCarSlot(2));
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(menu.PriceBox->BoxCoins.Text->Text, std::to_string(product->PriceDollars));
    EXPECT_EQ(menu.PriceBox->BoxVC.Text->Text, std::to_string(product->PriceVC));

    // Flushes are compared with a count taken just before the click. A click on the price only
    // raises the question; after the yes, the unlocking, the payment and the selection must share
    // a single flush.
    const int before = flushes;
    menu.PriceBox->BoxCoins.Button->Click();
    EXPECT_EQ(flushes, before) << "nothing before the yes";
    ConfirmPurchase();
    EXPECT_EQ(flushes, before + 1);
    EXPECT_TRUE(Garage().GetCarSlot(2)->IsUnlocked);
    EXPECT_EQ(Profile().Dollars(), 100000 - product->PriceDollars);
    EXPECT_EQ(Garage().GetSelectedCarSlotID(), 2);
    EXPECT_FALSE(Shown(menu.PriceBox));
    EXPECT_TRUE(Shown(menu.ButtonUpgrade));

    // A price of nothing in a currency hides that currency's entry.
    auto& onlyDiamonds = World().CreateObject("OnlyDiamonds").AddComponent<Shop::ShopProduct>();
    // Sets the diamond price alone and leaves the coin price at its default.
    onlyDiamonds.PriceVC = 50;
    menu.PriceBox->SetProduct(onlyDiamonds);
    EXPECT_FALSE(Shown(menu.PriceBox->BoxCoins.Root.Get()));
    EXPECT_TRUE(Shown(menu.PriceBox->BoxVC.Root.Get()));
}

TEST_F(GarageScreensTest, ASlotWithoutACarShowsAnEmptyViewAndOffersNothing) {
    // The car is taken out before the screen opens, so the view finds the slot empty when it is
    // browsed to.
    Garage().GetCarSlot(2)->SetCar(nullptr);
    CarSelectionMenu& menu = Open<CarSelectionMenu>();
    menu.SetNextButtonVisible(true);
    menu.SetCarSlotIndex(1);
    EXPECT_EQ(menu.CarDisplay->SpawnedCar(), nullptr);
    EXPECT_EQ(menu.TextCarName->Text, "");
    EXPECT_FALSE(Shown(menu.PriceBox));
    EXPECT_FALSE(Shown(menu.ButtonUpgrade));
    EXPECT_FALSE(Shown(menu.ButtonNext));
    // The price box is hidden, so the handler is called directly. With no car there is nothing to
    // sell, and not even the question may be asked.
    menu.OnBuyClicked(Shop::CurrencyType::Dollars);
    EXPECT_TRUE(confirmations.empty());
    EXPECT_EQ(Garage().GetSelectedCarSlotID(), 1);
}

TEST_F(GarageScreensTest, ASlotBoxOffersToBuyALockedSlotOrToChooseAnOwnedOneAndNamesItsCar) {
    Garage().GetCarSlot(3)->SetCar(nullptr);
    // One car more in the database than the garage has slots: a box past the slots shows it for sale.
    const auto& cars = Garage().CarDatabase->Cars;
    Garage().CarDatabase->Cars.push_back(cars.front());
    // The slots number count and the database now holds one car more, so box count + 1 still finds
    // a car and box count + 2 finds neither a slot nor a car.
    const int count = static_cast<int>(Garage().CarSlots().size());
    Platform::SceneObject& holder = World().CreateObject("SlotBox");
    // The holder stays inactive while the box gets its text and buttons, so the component does not
    // start up before its references are set.
    holder.SetActive(false);
    auto& box = holder.AddComponent<Gui::CarSlotBox>();
    box.TextHeader = &World().CreateObject("Header", &holder).AddComponent<Platform::TextMesh>();
    box.ButtonBuy = &World().CreateObject("Buy", &holder).AddComponent<TessaroEngine::Gui::Button>();
    box.ButtonSelect = &World().CreateObject("Select", &holder).AddComponent<TessaroEngine::Gui::Button>();
    holder.SetActive(true);

    // Slot 1 is owned and would offer the choice, but the button stays hidden while
    // OnSelectClicked has no subscriber. The loop sets the slot again after subscribing.
    box.SetCarSlot(1);
    EXPECT_FALSE(Shown(box.ButtonSelect)) << "nobody listens for a choice yet";
    std::vector<int> chosen, bought;
    box.OnSelectClicked.Subscribe([&](int number) { chosen.push_back(number); });
    box.OnBuyClicked.Subscribe([&](int number) { bought.push_back(number); });

    struct Case {
        int Number;
        std::string Header;
        bool Buy;
    };
    // Slot 1 is owned and can be chosen; the others are for sale. Slot 3 lost its car above, so it
    // reads Empty and can still be bought, just like the number past the last car.
    for (const Case& c : {Case{1, Garage().GetCarSlot(1)->Car()->Owner().Name, false},
                          Case{2, Garage().GetCarSlot(2)->Car()->Owner().Name, true}, Case{3, "Empty", true},
                          Case{count + 1, cars.front()->Owner().Name, true}, Case{count + 2, "Empty", true}}) {
        SCOPED_TRACE(c.Number);
        box.SetCarSlot(c.Number);
        EXPECT_EQ(box.TextHeader->Text, c.Header);
        EXPECT_EQ(Shown(box.ButtonBuy), c.Buy);
        EXPECT_EQ(Shown(box.ButtonSelect), !c.Buy);
        (c.Buy ? box.ButtonBuy : box.ButtonSelect)->Click();
    }
    EXPECT_EQ(chosen, std::vector<int>({1}));
    // Each click passes on the box's number and not an index, and exactly one of the two events
    // fires for each case.
    EXPECT_EQ(bought, std::vector<int>({2, 3, count + 1, count + 2}));
}

TEST_F(GarageScreensTest, EachNewCarInTheViewStartsAtTheAngleThePreviousOneReached) {
    CarSelectionMenu& menu = Open<CarSelectionMenu>();
    Seconds(2.0);
    const float angle = menu.CarDisplay->CarRotEuler().y;
    // The view turns towards negative angles, here by more than 20 degrees in two seconds. Without
    // this check, a car that never turned would pass the comparison below.
    EXPECT_LT(angle, -20.0f);
    menu.SetCarSlotIndex(1);
    Frames(1);
    // The new car has already turned for a frame or so, which the 3 degrees allow for. A restart
    // from zero would miss by 20 or more.
    EXPECT_NEAR(menu.CarDisplay->CarRotEuler().y, angle, 3.0f);
    // A kinematic body is not moved by forces or gravity, so the view alone sets the car's pose.
    EXPECT_EQ(menu.CarDisplay->SpawnedCar()->Rigidbody()->IsKinematic, true);
}

TEST_F(GarageScreensTest, EveryCarTurnsInTheViewWithAllItsParts) {
    CarSelectionMenu& menu = Open<CarSelectionMenu>();
    // Goes through locked slots too, since the view shows a car whether it is owned or not.
    for (int slot = 0; slot < static_cast<int>(Garage().CarSlots().size()); ++slot) {
        menu.SetCarSlotIndex(slot);
        Frames(1);
        auto* car = menu.CarDisplay->SpawnedCar();
        ASSERT_NE(car, nullptr);
        auto* visuals = car->VehicleVisuals();
        ASSERT_NE(visuals, nullptr);
        Platform::SceneObject* door = car->Owner().Find("Doors/Left");
        // The door's place is measured in the car's own space, where a turn of the whole car
        // changes nothing. A door that stayed behind or swung off its hinge would show up as a
        // distance. Cars without such a door skip this part.
        const Platform::Vector3 hinged =
            door ? car->Owner().InverseTransformPoint(door->Position()) : Platform::Vector3(0.0f);
        Seconds(30.0);  // more than a whole turn
        for (const auto& renderer : visuals->BodyMeshRenderers())
            EXPECT_TRUE(renderer) << car->Owner().Name << " lost a part while turning in the view";
        if (door) {
            EXPECT_LT(Platform::Math::Distance(car->Owner().InverseTransformPoint(door->Position()), hinged), 0.01f)
                << car->Owner().Name << "'s door turns with it";
        }
    }
}

TEST_F(GarageScreensTest, TheUpgradeScreenOpensOnTheShownSlotAndLeavesTheSelectionToTheGarage) {
    Garage().GetCarSlot(3)->IsUnlocked = true;
    CarSelectionMenu& selection = Open<CarSelectionMenu>();
    // The moves 2, 0, 2 leave slot 3 both on screen and selected, after slot 1 was selected in
    // between. The upgrade screen must open on index 2 and not on an earlier stop.
    selection.SetCarSlotIndex(2);
    selection.SetCarSlotIndex(0);
    selection.SetCarSlotIndex(2);
    selection.ButtonUpgrade->Click();
    Frames(2);
    auto* upgrades = Menus().GetMenu<CarUpgradeMenu>();
    ASSERT_NE(upgrades, nullptr);
    EXPECT_EQ(upgrades->CarSlotIndex(), 2);
    EXPECT_EQ(upgrades->CarUpgradeSelector->SelectedCarSlot(), Garage().GetCarSlot(3));
    // Browsing within the upgrade screen is not a choice of car: slot 1 is owned, yet the garage
    // keeps slot 3.
    upgrades->SetCarSlot(0);
    EXPECT_EQ(Garage().GetSelectedCarSlotID(), 3);
    Menus().DeactivateMenu();
    Seconds(1.0);
    // The selection screen comes back on the slot it was left on, although the upgrade screen had
    // moved to index 0 in the meantime.
    EXPECT_EQ(selection.CarSlotIndex(), 2);
}

// ---- Upgrades --------------------------------------------------------------------------------------------------

TEST_F(GarageScreensTest, AnUpgradeInstallsOverTimeThenCountsAndASkipPaysDiamondsForItAtOnce) {
    CarUpgradeMenu& menu = Open<CarUpgradeMenu>();
    Gui::CarUpgradeSelector& grid = *menu.CarUpgradeSelector;
    Management::CarUpgrade& engine = Upgrade("ENGINE_001");
    ASSERT_EQ(grid.SelectedUpgrade(), &engine);
    EXPECT_EQ(menu.BuyBox->CurrentMode(), Gui::BuyBox::DisplayMode::Small);
    // Taken before the purchase, as the level must stay the same while the upgrade is being
    // installed and rise when that ends.
    const int speedBefore = menu.CarStatsDisplay->UpgradeLevels().Engine;

    int bought = 0;
    grid.OnUpgradePurchased.Subscribe([&](Management::CarUpgrade&) { ++bought; });
    // The charge and the new upgrade go out in one flush. The slot owns the upgrade from this
    // moment, though its effect waits for the countdown.
    const int before = flushes;
    menu.BuyBox->ButtonBuy->Click();
    EXPECT_EQ(flushes, before + 1);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(Profile().Dollars(), 1000 - engine.PriceDollars);
    EXPECT_TRUE(Garage().GetCarSlot(1)->HasUpgrade(engine));
    // The engine upgrades are the first group, and the timer belongs to the group and not to the
    // single upgrade. It exists just while something in that group is being installed.
    Gui::PaywallTimer* timer = grid.GetPaywallTimer(*grid.UpgradeGroups().front());
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->TextTimeLeft->Text, "1:00 min");
    EXPECT_EQ(menu.CarStatsDisplay->UpgradeLevels().Engine, speedBefore);
    ASSERT_NE(grid.SelectedUpgrade(), nullptr);
    // rfind with position 0 is a test for a prefix: 0 means that the ID starts with ENGINE,
    // anything else that another group was chosen.
    EXPECT_NE(grid.SelectedUpgrade()->ID.rfind("ENGINE", 0), 0u) << "the group with a countdown is passed over";
    // An upgrade still being installed can be clicked, unlike an installed one, which is checked
    // at the end.
    EXPECT_TRUE(grid.GetUpgradeSlot(engine)->Button->ReceivesPointer);

    // Clicking it again buys nothing.
    grid.SetSelectedUpgrade(engine);
    menu.BuyBox->ButtonBuy->Click();
    EXPECT_EQ(Profile().Dollars(), 1000 - engine.PriceDollars);

    const int diamonds = Profile().GetVCAmount();
    // The skip has a flush of its own. It takes the skip price in diamonds, removes the timer and
    // adds the upgrade's levels to the stats at once.
    const int skipFlushes = flushes;
    timer->ButtonAvertPaywall->Click();
    Frames(2);
    EXPECT_EQ(flushes, skipFlushes + 1);
    EXPECT_EQ(Profile().GetVCAmount(), diamonds - engine.PaywallSettings.SkipPriceVC);
    EXPECT_EQ(grid.GetPaywallTimer(*grid.UpgradeGroups().front()), nullptr);
    EXPECT_EQ(menu.CarStatsDisplay->UpgradeLevels().Engine, speedBefore + engine.Levels.Engine);
    EXPECT_FALSE(grid.GetUpgradeSlot(engine)->Button->ReceivesPointer) << "an installed upgrade is greyed out";
}

TEST_F(GarageScreensTest, UpgradeButtonsAndPageDotsMadeInCodeAnswerATap) {
    CarUpgradeMenu& menu = Open<CarUpgradeMenu>();
    // Lets the screen settle first, since the tap aims at where its target stands at that moment.
    Frames(30);
    Management::CarUpgrade& wheels = Upgrade("WHEELS_001");
    // Projects the target through the GUI camera and sends a real press and release to that point.
    // Unlike Click(), this fails when a button made in code cannot be hit by the pointer.
    auto tap = [&](const Platform::SceneObject& target) {
        Platform::Vector3 at = TessaroEngine::Gui::GuiComponent::GuiCamera()->WorldToScreenPoint(target.Position());
        app->GetInput().QueueMouseButton(0, true, {at.x, at.y});
        app->GetInput().QueueMouseButton(0, false, {at.x, at.y});
        Frames(2);
    };
    tap(*menu.CarUpgradeSelector->GetUpgradeSlot(wheels)->Transform);
    EXPECT_EQ(menu.CarUpgradeSelector->SelectedUpgrade(), &wheels);

    Menus().DeactivateMenu();
    CarSelectionMenu& selection = Open<CarSelectionMenu>();
    Frames(30);
    // The dot with index 2 stands for page 2, the same number as the slot index.
    tap(*selection.Carousel->GetIndicator(2)->Object);
    EXPECT_EQ(selection.CarSlotIndex(), 2);
}

TEST_F(GarageScreensTest, AnInstallationEndsOnTimeWithTheNoticeAndAnUpgradeWithoutTimeIsOwnedButNeverTheBodySkin) {
    CarUpgradeMenu& menu = Open<CarUpgradeMenu>();
    Gui::CarUpgradeSelector& grid = *menu.CarUpgradeSelector;
    Management::CarSlot& slot = *Garage().GetCarSlot(1);
    Management::CarUpgrade& engine = Upgrade("ENGINE_001");
    // Buys the engine upgrade that the screen has selected on opening, which starts its one-minute
    // installation.
    menu.BuyBox->ButtonBuy->Click();
    auto* notice = World().FindObjectOfType<Gui::UpgradeInstalledNotifier>();
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(notice->SlidePanel, nullptr);
    EXPECT_FALSE(notice->SlidePanel->Show());
    int removed = 0;
    ShopManager().OnPaywallRemoved.Subscribe([&](Shop::PurchaseInformation*) { ++removed; });
    // The installation may not end early, so nothing is removed after 60 s. The loop then allows
    // up to 20 more frames and stops at the first removal, so the notice is checked while it is
    // still sliding in.
    Seconds(60.0);
    EXPECT_EQ(removed, 0);
    for (int i = 0; i < 20 && removed == 0; ++i) Frames(1);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(grid.GetPaywallTimer(*grid.UpgradeGroups().front()), nullptr);
    EXPECT_TRUE(ShopManager().IsAvailable(engine, slot.ShopID()));
    EXPECT_TRUE(notice->SlidePanel->Show()) << "the notice slides in as the installation ends";
    Seconds(2.0);
    // Two seconds later the notice has withdrawn by itself.
    EXPECT_FALSE(notice->SlidePanel->Show());

    Management::CarUpgrade* skin = slot.SelectedBodySkin();
    Management::CarUpgrade& armor = Upgrade("ARMOR_001");
    // Without a paywall there is no countdown, so the upgrade is owned right after the click. It
    // has to be switched off before the purchase.
    armor.HasPaywall = false;
    grid.SetSelectedUpgrade(armor);
    menu.BuyBox->ButtonBuy->Click();
    EXPECT_TRUE(slot.HasUpgrade(armor));
    // Owning an upgrade that is not a skin must leave the applied body skin alone, even though
    // both are bought through the same box.
    EXPECT_EQ(slot.SelectedBodySkin(), skin);
    EXPECT_EQ(slot.SelectedWheelsSkin()->Skin != nullptr, true);
}

TEST_F(GarageScreensTest, AnOwnedSkinIsAppliedWhenSelectedAndAForeignOneOnlyPreviewed) {
    CarUpgradeMenu& menu = Open<CarUpgradeMenu>();
    Gui::CarUpgradeSelector& grid = *menu.CarUpgradeSelector;
    Management::CarSlot& slot = *Garage().GetCarSlot(1);
    Management::CarUpgrade* applied = slot.SelectedBodySkin();
    Management::CarUpgrade* skin = nullptr;
    // Takes the first body skin the slot does not own yet, whatever its ID, so the test does not
    // hang on one entry of the database.
    for (const auto& candidate : Garage().CarUpgradeDatabase->Skins) {
        if (candidate->SkinTarget == Management::CarSkinTarget::Body && !slot.HasUpgrade(*candidate)) {
            skin = candidate.Get();
            break;
        }
    }
    ASSERT_NE(skin, nullptr);
    grid.SetSelectedUpgrade(*skin);
    EXPECT_EQ(slot.SelectedBodySkin(), applied) << "a preview applies nothing";

    // Exactly the price, so the balance of 0 afterwards shows that the full amount was charged
    // once.
    Profile().SetDollars(skin->PriceDollars);
    menu.BuyBox->ButtonBuy->Click();
    EXPECT_EQ(Profile().Dollars(), 0);
    // Buying a skin also applies it, with no second click. The buy box uses its tall layout for
    // skins, where the price gives way to the word Owned.
    EXPECT_EQ(slot.SelectedBodySkin(), skin);
    EXPECT_EQ(menu.BuyBox->CurrentMode(), Gui::BuyBox::DisplayMode::LargeVertical);
    EXPECT_EQ(menu.BuyBox->GetDisplay(Gui::BuyBox::DisplayMode::LargeVertical)->TextPrice->Text, "Owned");
    EXPECT_FALSE(Shown(menu.BuyBox->ButtonBuy));
}

TEST_F(GarageScreensTest, ALockedSlotGreysEveryUpgradeAndOffersTheCarInstead) {
    Profile().SetDollars(100000);
    CarUpgradeMenu& menu = Open<CarUpgradeMenu>();
    // Index 1 is slot number 2, which is locked. The grid then has no selected upgrade and the
    // overlay with the car's price replaces the buy box.
    menu.SetCarSlot(1);
    Gui::CarUpgradeSelector& grid = *menu.CarUpgradeSelector;
    EXPECT_TRUE(Shown(menu.BuyCarOverlay.Get()));
    EXPECT_FALSE(Shown(menu.BuyBox));
    EXPECT_EQ(grid.SelectedUpgrade(), nullptr);
    EXPECT_FALSE(grid.GetUpgradeSlot(Upgrade("ENGINE_001"))->Button->ReceivesPointer);

    // The car is bought without leaving the screen, so the same grid has to wake up: the overlay
    // goes, the buttons take the pointer again and an upgrade is selected.
    menu.BuyCarPriceBox->BoxCoins.Button->Click();
    ConfirmPurchase();
    EXPECT_TRUE(Garage().GetCarSlot(2)->IsUnlocked);
    EXPECT_EQ(Garage().GetSelectedCarSlotID(), 2);
    EXPECT_FALSE(Shown(menu.BuyCarOverlay.Get()));
    EXPECT_TRUE(grid.GetUpgradeSlot(Upgrade("ENGINE_001"))->Button->ReceivesPointer);
    EXPECT_NE(grid.SelectedUpgrade(), nullptr);
}

TEST(PaywallTimerText, HoursAreFlooredAndMinutesKeepTwoDigitsOfSeconds) {
    struct Case {
        std::chrono::seconds Span;
        const char* Text;
    };
    // From one hour on, whole hours are shown and the rest is dropped: 1 h 59 min reads 1 hrs, and
    // 26 h is not split into days. Below that, 69 s gives 1:09. A negative span counts as zero, so
    // a countdown that has run over shows 0:00.
    for (Case c : {Case{3h, "3 hrs"}, Case{1h + 59min, "1 hrs"}, Case{26h, "26 hrs"}, Case{59min + 59s, "59:59 min"},
                   Case{1min + 9s, "1:09 min"}, Case{9s, "0:09 min"}, Case{0s, "0:00 min"}, Case{-5s, "0:00 min"}}) {
        EXPECT_EQ(Gui::PaywallTimer::GetTimeString(c.Span), c.Text) << c.Span.count();
    }
    // A price of 0 gives an empty text and not the digit 0. Larger prices are written without a
    // thousands separator.
    EXPECT_EQ(Gui::BuyBox::GetPriceString(0), "");
    EXPECT_EQ(Gui::BuyBox::GetPriceString(1500), "1500");
}

// ---- Boost shop ------------------------------------------------------------------------------------------------

TEST_F(GarageScreensTest, BoostsCostTenDiamondsTogetherWithTheStorageAndComeBackForTen) {
    BoostShopMenu& shop = Open<BoostShopMenu>();
    // The screen makes one display for each boost in the database and one slot display for each
    // place in the storage, so the indices below can be relied on.
    ASSERT_EQ(shop.BoostDisplays.size(), Garage().CarBoostDatabase->Boosts.size());
    ASSERT_EQ(static_cast<int>(shop.BoostSlotDisplays.size()), Garage().MaxBoostSlots);
    Gui::BoostDisplay& nitro = *shop.BoostDisplays.front();
    // Enough for exactly one boost: the first purchase leaves 0, and the second has to be refused
    // for lack of diamonds.
    Profile().SetVCAmount(10);

    int before = flushes;
    nitro.ButtonBuy->Click();
    EXPECT_EQ(flushes, before + 1) << "charge and boost in one flush";
    EXPECT_EQ(Profile().GetVCAmount(), 0);
    EXPECT_TRUE(Garage().BoostStorage()->ContainsBoost(*nitro.Boost()));
    EXPECT_EQ(shop.BoostSlotDisplays[0]->CarBoost(), nitro.Boost());
    EXPECT_FALSE(Shown(nitro.ButtonBuy));

    // Too few diamonds: the box, and nothing stored.
    shop.OnButtonBuyClicked(*shop.BoostDisplays[1]);
    EXPECT_NE(OpenBox(), nullptr);
    EXPECT_FALSE(Garage().BoostStorage()->ContainsBoost(*shop.BoostDisplays[1]->Boost()));
    OpenBox()->Close();
    Frames(2);

    before = flushes;
    // Clicking a filled slot gives the boost back for its full price. The refund and the emptied
    // slot share one flush, and the boost can then be bought again.
    shop.BoostSlotDisplays[0]->Button->Click();
    EXPECT_EQ(flushes, before + 1);
    EXPECT_EQ(Profile().GetVCAmount(), 10);
    EXPECT_EQ(shop.BoostSlotDisplays[0]->CarBoost(), nullptr);
    EXPECT_TRUE(Shown(nitro.ButtonBuy));
    shop.BoostSlotDisplays[0]->Button->Click();
    EXPECT_EQ(Profile().GetVCAmount(), 10) << "an empty slot refunds nothing";
}

TEST_F(GarageScreensTest, AFullStorageRefusesAndAFreeBoostRewardStoresOneNotYetStoredAndSavesIt) {
    BoostShopMenu& shop = Open<BoostShopMenu>();
    // Of the 100 diamonds the first two purchases take 10 each. The third asks for a boost already
    // stored and is refused, which leaves 80.
    Profile().SetVCAmount(100);
    shop.OnButtonBuyClicked(*shop.BoostDisplays[0]);
    shop.OnButtonBuyClicked(*shop.BoostDisplays[1]);
    shop.OnButtonBuyClicked(*shop.BoostDisplays[0]);
    ASSERT_NE(OpenBox(), nullptr) << "the boost is already stored";
    OpenBox()->Close();
    Frames(2);
    EXPECT_EQ(Profile().GetVCAmount(), 80);

    auto* provider = Vandor::Ads::AdManager::GetAdProvider("iron_source");
    ASSERT_NE(provider, nullptr);
    Vandor::Ads::AdPlacement* money = Vandor::Ads::AdManager::GetAdPlacement("earn_money");
    Vandor::Ads::AdPlacement* boost = Vandor::Ads::AdManager::GetAdPlacement(BoostShopMenu::FreeBoostPlacement);
    ASSERT_NE(boost, nullptr);
    // A reward for another placement must not fill the third slot, so the screen has to compare
    // the placement before it gives anything.
    provider->OnAdRewarded.Raise(money, Vandor::Ads::AdReward::Empty);
    EXPECT_EQ(Garage().BoostStorage()->GetBoost(2), nullptr);
    Frames(2);
    const int before = flushes;
    // The boost from the ad goes into the next empty slot, index 2, in one flush and without a
    // charge. It differs from the two already stored.
    provider->OnAdRewarded.Raise(boost, Vandor::Ads::AdReward::Empty);
    EXPECT_EQ(flushes, before + 1);
    Gameplay::CarBoost* free = Garage().BoostStorage()->GetBoost(2);
    ASSERT_NE(free, nullptr);
    EXPECT_NE(free, shop.BoostDisplays[0]->Boost());
    EXPECT_NE(free, shop.BoostDisplays[1]->Boost());
    EXPECT_EQ(Profile().GetVCAmount(), 80);
    Frames(2);
    auto* reward = dynamic_cast<Gui::BoostRewardedMessageBoxContent*>(OpenBox() ? OpenBox()->Content() : nullptr);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->BoostNameText->Content, free->Name);
    // Closed before the next refusal, so that the box found afterwards cannot be this one.
    OpenBox()->Close();
    Frames(2);

    // The storage is full with three boosts, so this request is refused although 80 diamonds would
    // pay for it.
    shop.OnButtonBuyClicked(*shop.BoostDisplays[3]);
    ASSERT_NE(OpenBox(), nullptr) << "no empty boost slots left";
    EXPECT_EQ(Profile().GetVCAmount(), 80);
}

TEST_F(GarageScreensTest, TheFreeBoostButtonShowsWhileItsAdCanBeShownAndTheCurrencyButtonOffersDiamondsBelowTen) {
    BoostShopMenu& shop = Open<BoostShopMenu>();
    Frames(3);
    auto* free = shop.Owner().GetComponentInChildren<Gui::RewardedAdButton>();
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->AdPlacementName, BoostShopMenu::FreeBoostPlacement);
    EXPECT_TRUE(Shown(free->Root.Get()));
    // An ad that does not exist can never be shown. UpdateUi is called by hand so that the button
    // looks again at once; it must then hide its root and stop taking the pointer.
    free->AdPlacementName = "no_such_placement";
    free->UpdateUi();
    EXPECT_FALSE(Shown(free->Root.Get()));
    EXPECT_FALSE(free->ReceivesPointer);

    const Platform::SceneObject* original = app->Content().LoadTemplate("Ui/Game/Widgets/CurrencyAdButton");
    ASSERT_NE(original, nullptr);
    // The limit is ten: with 9 diamonds the button offers diamonds, with 10 it turns to coins. The
    // balance is set before the button is made, so its first look already sees 9.
    Profile().SetVCAmount(9);
    auto* button = World().Instantiate(*original).GetComponent<Gui::CurrencyRewardedAdButton>();
    ASSERT_NE(button, nullptr);
    Frames(2);
    EXPECT_EQ(button->CurrencyType(), Shop::CurrencyType::VC);
    EXPECT_TRUE(Shown(button->RootDiamonds.Get()));
    EXPECT_FALSE(Shown(button->RootCoins.Get()));
    Profile().SetVCAmount(10);
    // The balance has changed under a live button, so it is told to choose its currency again.
    button->UpdateUi();
    EXPECT_EQ(button->CurrencyType(), Shop::CurrencyType::Dollars);
    EXPECT_TRUE(Shown(button->RootCoins.Get()));
}

// ---- Shop ------------------------------------------------------------------------------------------------------

TEST_F(GarageScreensTest, TheShopSellsEveryPackAndLocksItsBackKeyWhileTheStoreIsAsked) {
    // The screen is found by its registered name and activated through the type, then cast to
    // reach its boxes.
    const auto* shopType = Platform::FindType("ShopMenu");
    ASSERT_NE(shopType, nullptr);
    auto* shop = dynamic_cast<Gui::ShopMenu*>(Menus().ActivateMenu(*shopType));
    ASSERT_NE(shop, nullptr);
    Frames(3);
    ASSERT_EQ(shop->Boxes().size(), ShopManager().VirtualProductDatabase->Products.size());
    Gui::ShopProductBox* removeAds = nullptr;
    Gui::ShopProductBox* coins = nullptr;
    // Finds the two packs by what they are, one by its effect and one by its ID, and not by their
    // place in the list.
    for (const auto& box : shop->Boxes()) {
        if (box->VirtualProduct()->RemovesAds) removeAds = box.Get();
        if (box->VirtualProduct()->ID == "velmora.coins.small") coins = box.Get();
    }
    ASSERT_NE(removeAds, nullptr);
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(Shown(removeAds->SpriteRendererRemoveAds));

    // The fixture starts with 1000 coins, so this pack adds 5000.
    coins->ButtonBuy->Click();
    EXPECT_EQ(Profile().Dollars(), 6000);
    removeAds->ButtonBuy->Click();
    EXPECT_TRUE(Ads::VmAdManager::AdsRemoved());
    EXPECT_FALSE(Shown(removeAds->SpriteRendererRemoveAds)) << "the badge goes at once";

    // While the store is being asked, neither the back key nor any tap may interfere, so the
    // shop's back key and the whole GUI are locked together. The call with true has to follow, or
    // both stay locked.
    ShopManager().SetUserControlEnabled(false);
    EXPECT_FALSE(shop->UseBackToClose);
    EXPECT_FALSE(TessaroEngine::Gui::GuiManager::Instance()->Enabled());
    ShopManager().SetUserControlEnabled(true);
    EXPECT_TRUE(shop->UseBackToClose);
    EXPECT_TRUE(shop->SupportsBackButton);

    // Starts the game anew, so the shop and its boxes from the run before are not used past this
    // point.
    StartGame();
    EXPECT_TRUE(Ads::VmAdManager::AdsRemoved()) << "the removal lasts over a restart";
}

}  // namespace
}  // namespace Velmora::Testing
