/*
 * Lets the player browse the garage's slots, buy a locked car and go on to the upgrade menu or the
 * boost shop. The state is carSlotIndex, counted from 0, and the wish for a Next button; the slot
 * itself is looked up again whenever it is needed. Arrows and carousel go through SetCarSlotIndex,
 * while enabling the menu goes through Reset, and both end in RefreshCarSlot, which brings every
 * widget in line with the slot. A successful purchase runs the same refresh.
 */
#include "game/gui/garage/CarSelectionMenu.h"

#include "engine/gui/MenuManager.h"
#include "game/gui/garage/BoostShopMenu.h"
#include "game/gui/garage/CarDisplay.h"
#include "game/gui/garage/CarStatsDisplay.h"
#include "game/gui/garage/CarUpgradeMenu.h"
#include "game/gui/garage/Carousel.h"
#include "game/gui/garage/PriceBox.h"
#include "game/gui/widgets/PlayerProfileBar.h"
#include "game/management/GarageManager.h"

namespace Velmora::Gui {

using Management::GarageManager;
using TessaroEngine::Gui::GuiComponent;
using TessaroEngine::Gui::MenuManager;

namespace {

void SetShown(const Platform::Ref<TessaroEngine::Gui::Button>& button, bool shown) {
    if (button) button->Owner().SetActive(shown);
}

// Without a garage the count is 0, which makes SetCarSlotIndex refuse every index.
int SlotCount() {
    auto* garage = GarageManager::Instance();
    return garage ? static_cast<int>(garage->CarSlots().size()) : 0;
}

}  // namespace

void CarSelectionMenu::Describe(Platform::Fields<CarSelectionMenu>& fields) {
    fields.Add("ButtonBack", &CarSelectionMenu::ButtonBack)
        .Add("ButtonUpgrade", &CarSelectionMenu::ButtonUpgrade)
        .Add("ButtonNext", &CarSelectionMenu::ButtonNext)
        .Add("HeaderCareer", &CarSelectionMenu::HeaderCareer)
        .Add("HeaderEndless", &CarSelectionMenu::HeaderEndless)
        .Add("PlayerProfileBarSprite", &CarSelectionMenu::PlayerProfileBarSprite)
        .Add("CarDisplay", &CarSelectionMenu::CarDisplay)
        .Add("CarStatsDisplay", &CarSelectionMenu::CarStatsDisplay)
        .Add("ButtonPreviousCar", &CarSelectionMenu::ButtonPreviousCar)
        .Add("ButtonNextCar", &CarSelectionMenu::ButtonNextCar)
        .Add("TextCarName", &CarSelectionMenu::TextCarName)
        .Add("PriceBox", &CarSelectionMenu::PriceBox)
        .Add("Carousel", &CarSelectionMenu::Carousel);
}

// The garage numbers its slots from 1 and this menu from 0, so index 0 asks for slot 1.
Management::CarSlot* CarSelectionMenu::CarSlot() const {
    auto* garage = GarageManager::Instance();
    return garage ? garage->GetCarSlot(carSlotIndex + 1) : nullptr;
}

void CarSelectionMenu::OnCreate() {
    Menu::OnCreate();
    if (ButtonBack) {
        ButtonBack->OnClicked.Subscribe(this, [](GuiComponent&) {
            if (auto* manager = MenuManager::Instance()) manager->DeactivateMenu();
        });
    }
    if (ButtonUpgrade) ButtonUpgrade->OnClicked.Subscribe(this, [this](GuiComponent&) { OnUpgradeClicked(); });
    if (ButtonNext) ButtonNext->OnClicked.Subscribe(this, [this](GuiComponent&) { OnButtonNextClicked(); });
    if (ButtonPreviousCar) {
        ButtonPreviousCar->OnClicked.Subscribe(this, [this](GuiComponent&) { SetCarSlotIndex(carSlotIndex - 1); });
    }
    if (ButtonNextCar) {
        ButtonNextCar->OnClicked.Subscribe(this, [this](GuiComponent&) { SetCarSlotIndex(carSlotIndex + 1); });
    }
    // Both buttons of the price box lead to the same purchase and differ only in the currency they
    // pass on.
    if (PriceBox && PriceBox->BoxCoins.Button) {
        PriceBox->BoxCoins.Button->OnClicked.Subscribe(
            this, [this](GuiComponent&) { OnBuyClicked(Shop::CurrencyType::Dollars); });
    }
    if (PriceBox && PriceBox->BoxVC.Button) {
        PriceBox->BoxVC.Button->OnClicked.Subscribe(this,
                                                    [this](GuiComponent&) { OnBuyClicked(Shop::CurrencyType::VC); });
    }
    if (Carousel) {
        // The first page is set before the menu listens, so that it reaches nobody.
        Carousel->SetTotalPages(SlotCount());
        Carousel->OnPageSelected.Subscribe(this, &CarSelectionMenu::SetCarSlotIndex);
    }
}

void CarSelectionMenu::OnEnable() {
    if (auto* bar = PlayerProfileBar::Instance()) bar->SetTitleSprite(PlayerProfileBarSprite.Get());
    Reset();
}

// Clears the Next button and both headers, so a caller that wants either must set it after this
// has run.
void CarSelectionMenu::OnStacked() {
    SetNextButtonVisible(false);
    SetHeaderType(HeaderType::None);
}

void CarSelectionMenu::SetHeaderType(HeaderType headerType) {
    if (HeaderCareer) HeaderCareer->Owner().SetActive(headerType == HeaderType::Career);
    if (HeaderEndless) HeaderEndless->Owner().SetActive(headerType == HeaderType::Endless);
}

void CarSelectionMenu::SetNextButtonVisible(bool enabled) {
    // The wish is stored even when the shown car is locked. Next then stays hidden, and
    // RefreshCarSlot brings it up as soon as the player browses to an owned car.
    showNextButton = enabled;
    const Management::CarSlot* slot = CarSlot();
    SetShown(ButtonNext, enabled && slot && slot->IsUnlocked);
}

void CarSelectionMenu::SetCarSlotIndex(int index) {
    // With four slots the indexes 0 to 3 pass and 4 is dropped. Refusing the shown index also ends
    // the round trip with the carousel, should it report back the page that RefreshCarSlot has
    // just set.
    if (index < 0 || index >= SlotCount() || index == carSlotIndex) return;
    carSlotIndex = index;
    RefreshCarSlot();
}

void CarSelectionMenu::Reset() {
    auto* garage = GarageManager::Instance();
    const Management::CarSlot* selected = garage ? garage->SelectedCarSlot() : nullptr;
    // Slot number 3 becomes index 2. The index is written directly, since SetCarSlotIndex would
    // skip the refresh when the selected slot is already the shown one. With no selected slot the
    // last index stays.
    if (selected) carSlotIndex = selected->SlotNumber() - 1;
    RefreshCarSlot();
}

void CarSelectionMenu::RefreshCarSlot() {
    auto* garage = GarageManager::Instance();
    Management::CarSlot* slot = CarSlot();
    // CarSlot finds nothing without a garage, so hasCar and owned each imply that garage is not
    // null. The calls on garage below rely on that.
    const bool hasCar = slot && slot->Car();
    const bool owned = hasCar && slot->IsUnlocked;
    // A slot without a car shows an empty view and offers nothing.
    if (owned) garage->SetSelectedCarSlot(*slot);
    if (CarDisplay) {
        if (hasCar) {
            CarDisplay->SpawnCar(*slot);
        } else {
            CarDisplay->DestroyCar();
        }
    }
    if (CarStatsDisplay) CarStatsDisplay->SetCarSlot(hasCar ? slot : nullptr);
    if (TextCarName) TextCarName->Text = hasCar ? slot->Car()->Owner().Name : std::string();

    if (PriceBox) PriceBox->Owner().SetActive(hasCar && !owned);
    SetShown(ButtonUpgrade, owned);
    SetShown(ButtonNext, showNextButton && owned);
    // At index 0 of four slots only the right arrow shows, at index 3 only the left one. In an
    // empty garage 0 < -1 fails, so both are hidden.
    SetShown(ButtonPreviousCar, carSlotIndex > 0);
    SetShown(ButtonNextCar, carSlotIndex < SlotCount() - 1);

    if (hasCar && !owned && PriceBox) {
        if (const Shop::ShopProduct* product = garage->GetCarShopProduct(slot)) PriceBox->SetProduct(*product);
    }
    if (Carousel) Carousel->SetPage(carSlotIndex);
}

// Takes the slot number counted from 1, unlike SetCarSlotIndex. The shown index is left alone;
// Reset picks up the new selection when the menu is next enabled.
void CarSelectionMenu::OnSlotSelectClicked(int carSlotNumber) {
    if (auto* garage = GarageManager::Instance()) garage->SetSelectedCarSlot(carSlotNumber);
    if (auto* manager = MenuManager::Instance()) manager->ActivateMenu<BoostShopMenu>();
}

void CarSelectionMenu::SetPriceBox(Gui::PriceBox& priceBox, const Shop::ShopProduct& shopProduct) {
    priceBox.Owner().SetActive(true);
    priceBox.SetProduct(shopProduct);
}

void CarSelectionMenu::OnBuyClicked(Shop::CurrencyType currencyType) {
    auto* garage = GarageManager::Instance();
    Management::CarSlot* slot = CarSlot();
    // A slot that is empty or already owned is never sent to the garage, so a second click after
    // the unlock cannot buy it again.
    if (!garage || !slot || !slot->Car() || slot->IsUnlocked) return;
    // The callback holds a Ref and tests it, so an answer that arrives after the menu is gone
    // refreshes nothing. The refresh reads the current index: if the player has browsed on
    // meanwhile, the slot on screen is redrawn, not the bought one.
    Platform::Ref<CarSelectionMenu> self(this);
    garage->BuyCarSlot(*slot, currencyType, [self](bool wasSuccessful) {
        if (wasSuccessful && self) self->RefreshCarSlot();
    });
}

void CarSelectionMenu::OnUpgradeClicked() {
    auto* manager = MenuManager::Instance();
    const Management::CarSlot* slot = CarSlot();
    if (!manager || !slot) return;
    // ActivateMenu returns the menu it opened, so the slot can only be handed over afterwards.
    if (auto* upgradeMenu = manager->ActivateMenu<CarUpgradeMenu>()) upgradeMenu->SetCarSlot(*slot);
}

void CarSelectionMenu::OnButtonNextClicked() {
    if (auto* manager = MenuManager::Instance()) manager->ActivateMenu<BoostShopMenu>();
}

}  // namespace Velmora::Gui
