/*
 * Drives the garage screen for one car slot at a time, including the purchase of a locked slot.
 * Arrow clicks, opening the screen and a completed purchase all lead to SetCarSlot, which checks
 * the index, stores it and passes the slot on to the stats, the upgrade grid and the car selector.
 * The stored index is 0-based while slot numbers start at 1, so the code converts wherever the two
 * meet. Child widgets are optional and are tested before use.
 */
#include "game/gui/garage/CarUpgradeMenu.h"

#include "engine/gui/MenuManager.h"
#include "game/gui/VmMenuManager.h"
#include "game/gui/garage/BuyBox.h"
#include "game/gui/garage/CarDisplay.h"
#include "game/gui/garage/CarSelector.h"
#include "game/gui/garage/CarStatsDisplay.h"
#include "game/gui/garage/CarUpgradeSelector.h"
#include "game/gui/garage/PriceBox.h"
#include "game/gui/widgets/PlayerProfileBar.h"
#include "game/management/GarageManager.h"

namespace Velmora::Gui {

using Management::GarageManager;
using TessaroEngine::Gui::GuiComponent;
using TessaroEngine::Gui::MenuManager;

/// The mission map, which lives with the career's screens.
static constexpr const char* MissionSelectMenuName = "MissionSelectMenu";

void CarUpgradeMenu::Describe(Platform::Fields<CarUpgradeMenu>& fields) {
    fields.Add("CarSelector", &CarUpgradeMenu::CarSelector)
        .Add("CarUpgradeSelector", &CarUpgradeMenu::CarUpgradeSelector)
        .Add("CarStatsDisplay", &CarUpgradeMenu::CarStatsDisplay)
        .Add("BuyBox", &CarUpgradeMenu::BuyBox)
        .Add("ButtonBack", &CarUpgradeMenu::ButtonBack)
        .Add("ButtonShop", &CarUpgradeMenu::ButtonShop)
        .Add("ButtonNext", &CarUpgradeMenu::ButtonNext)
        .Add("PlayerProfileBarSprite", &CarUpgradeMenu::PlayerProfileBarSprite)
        .Add("BuyCarOverlay", &CarUpgradeMenu::BuyCarOverlay)
        .Add("BuyCarPriceBox", &CarUpgradeMenu::BuyCarPriceBox);
}

Management::CarSlot* CarUpgradeMenu::CarSlot() const {
    auto* garage = GarageManager::Instance();
    // Index 0 asks the garage for slot number 1.
    return garage ? garage->GetCarSlot(carSlotIndex + 1) : nullptr;
}

void CarUpgradeMenu::OnCreate() {
    Menu::OnCreate();
    if (ButtonBack) {
        ButtonBack->OnClicked.Subscribe(this, [](GuiComponent&) {
            if (auto* manager = MenuManager::Instance()) manager->DeactivateMenu();
        });
    }
    if (ButtonShop) ButtonShop->OnClicked.Subscribe(this, [](GuiComponent&) { VmMenuManager::ActivateShopMenu(); });
    if (ButtonNext) {
        ButtonNext->OnClicked.Subscribe(this, [](GuiComponent&) {
            auto* manager = MenuManager::Instance();
            const Platform::TypeInfo* map = Platform::FindType(MissionSelectMenuName);
            if (manager && map) {
                manager->ActivateMenu(*map);
            } else {
                Platform::Log::Warning("Could not open the mission map because the game has no such screen.");
            }
        });
        // The button stays hidden until ShowNextButton is called.
        ButtonNext->Owner().SetActive(false);
    }
    if (CarSelector && CarSelector->ButtonPrevious) {
        // The arrows do not wrap around: at index 0 this asks for -1, which SetCarSlot ignores.
        CarSelector->ButtonPrevious->OnClicked.Subscribe(this, [this](GuiComponent&) { SetCarSlot(carSlotIndex - 1); });
    }
    if (CarSelector && CarSelector->ButtonNext) {
        CarSelector->ButtonNext->OnClicked.Subscribe(this, [this](GuiComponent&) { SetCarSlot(carSlotIndex + 1); });
    }
    if (BuyCarPriceBox && BuyCarPriceBox->BoxCoins.Button) {
        BuyCarPriceBox->BoxCoins.Button->OnClicked.Subscribe(
            this, [this](GuiComponent&) { BuyCarSlot(Shop::CurrencyType::Dollars); });
    }
    if (BuyCarPriceBox && BuyCarPriceBox->BoxVC.Button) {
        BuyCarPriceBox->BoxVC.Button->OnClicked.Subscribe(
            this, [this](GuiComponent&) { BuyCarSlot(Shop::CurrencyType::VC); });
    }
}

void CarUpgradeMenu::OnEnable() {
    if (auto* bar = PlayerProfileBar::Instance()) bar->SetTitleSprite(PlayerProfileBarSprite.Get());
}

// Each opening starts at the first slot, whichever one was browsed last or is selected in the
// garage.
void CarUpgradeMenu::OnStacked() { SetCarSlot(0); }

void CarUpgradeMenu::OnUnstacked() {
    if (CarSelector && CarSelector->CarDisplay) CarSelector->CarDisplay->DestroyCar();
}

void CarUpgradeMenu::SetCarSlot(int index) {
    auto* garage = GarageManager::Instance();
    const int count = garage ? static_cast<int>(garage->CarSlots().size()) : 0;
    // Without a garage the count is 0 and any index is refused, so garage is non-null from here
    // on.
    if (index < 0 || index >= count) return;
    carSlotIndex = index;
    Management::CarSlot* slot = CarSlot();
    // The stats come before the upgrade grid, because giving the grid a slot selects an upgrade
    // and previews it on the grid's stats display. If that is this same display, it must already
    // hold the new slot's levels.
    if (CarStatsDisplay) CarStatsDisplay->SetCarSlot(slot);
    if (CarUpgradeSelector) CarUpgradeSelector->SetCarSlot(slot);
    if (CarSelector) CarSelector->SetCarSlot(slot);
    const bool locked = !slot->IsUnlocked;
    if (BuyCarOverlay) BuyCarOverlay->SetActive(locked);
    if (BuyBox) BuyBox->Owner().SetActive(!locked);
    if (BuyCarPriceBox) {
        if (const Shop::ShopProduct* product = garage->GetCarShopProduct(slot)) BuyCarPriceBox->SetProduct(*product);
    }
}

void CarUpgradeMenu::SetCarSlot(const Management::CarSlot& carSlot) { SetCarSlot(carSlot.SlotNumber() - 1); }

void CarUpgradeMenu::ShowNextButton() {
    if (ButtonNext) ButtonNext->Owner().SetActive(true);
}

void CarUpgradeMenu::BuyCarSlot(Shop::CurrencyType currencyType) {
    auto* garage = GarageManager::Instance();
    Management::CarSlot* slot = CarSlot();
    if (!garage || !slot || slot->IsUnlocked) return;
    // The callback captures a reference and a plain slot number instead of raw pointers, then
    // tests the menu and looks up the garage again. It therefore does not depend on the objects
    // seen here if the answer arrives later.
    Platform::Ref<CarUpgradeMenu> self(this);
    const int slotNumber = slot->SlotNumber();
    garage->BuyCarSlot(*slot, currencyType, [self, slotNumber](bool wasSuccessful) {
        auto* owner = GarageManager::Instance();
        if (!wasSuccessful || !self || !owner) return;
        // Unlike browsing, buying moves the garage's own selection; showing the slot again then
        // swaps the buy overlay for the buy box.
        owner->SetSelectedCarSlot(slotNumber);
        self->SetCarSlot(slotNumber - 1);
    });
}

void CarUpgradeMenu::DeveloperTestCarSlot() {
    auto* garage = GarageManager::Instance();
    // Jumps to the garage's selected slot; with no garage or no selection the screen stays as it
    // is.
    if (const Management::CarSlot* selected = garage ? garage->SelectedCarSlot() : nullptr) SetCarSlot(*selected);
}

}  // namespace Velmora::Gui
