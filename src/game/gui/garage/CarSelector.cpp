/*
 * Puts a garage slot's car on display for the upgrade screen and sells a locked slot for coins.
 * SetCarSlot comes first: it stores the slot, spawns the car and dresses it, and ResetBodySkin
 * later works on that stored slot and the car still on display. The purchase stands apart, taking
 * its own slot and finishing in the confirmation box's handler.
 */
#include "game/gui/garage/CarSelector.h"

#include "game/gui/VmMenuManager.h"
#include "game/gui/garage/CarDisplay.h"
#include "game/gui/garage/CarStatsDisplay.h"
#include "game/gui/garage/CarUpgradeSelector.h"
#include "game/gui/messagebox/MessageBoxContents.h"
#include "game/management/GarageManager.h"
#include "game/management/PlayerProfile.h"
#include "game/shop/ShopManager.h"

namespace Velmora::Gui {

using TessaroEngine::Vehicles::AdvancedCar;

void CarSelector::Describe(Platform::Fields<CarSelector>& fields) {
    fields.Add("CarDisplay", &CarSelector::CarDisplay)
        .Add("CarStatsDisplay", &CarSelector::CarStatsDisplay)
        .Add("CarUpgradeSelector", &CarSelector::CarUpgradeSelector)
        .Add("TextCarName", &CarSelector::TextCarName)
        .Add("ButtonPrevious", &CarSelector::ButtonPrevious)
        .Add("ButtonNext", &CarSelector::ButtonNext);
}

void CarSelector::SetCarSlot(Management::CarSlot* slot) {
    carSlot = slot;
    auto* garage = Management::GarageManager::Instance();
    const int count = garage ? static_cast<int>(garage->CarSlots().size()) : 0;
    const int number = slot ? slot->SlotNumber() : 0;
    // For slot 1 of four only the next arrow shows, and for slot 4 only the previous one, as 4 < 4
    // fails.
    if (ButtonPrevious) ButtonPrevious->Owner().SetActive(number >= 2);
    if (ButtonNext) ButtonNext->Owner().SetActive(number < count);
    if (CarDisplay) {
        if (slot && slot->Car()) {
            // This overload takes the bare template and sets no skins, so ResetBodySkin has to run
            // after it to dress the new copy.
            CarDisplay->SpawnCar(*slot->Car());
        } else {
            CarDisplay->DestroyCar();
        }
    }
    ResetBodySkin();
    if (TextCarName) {
        // The name is read from the copy, which took it from its template; it is empty when
        // nothing was spawned.
        const AdvancedCar* car = SpawnedCar();
        TextCarName->Text = car ? car->Owner().Name : std::string();
    }
}

void CarSelector::ResetBodySkin() {
    if (!CarDisplay || !CarDisplay->SpawnedCar() || !carSlot) return;
    if (const auto* body = carSlot->SelectedBodySkin(); body && body->Skin) CarDisplay->SetBodySkin(body->Skin);
    if (const auto* wheels = carSlot->SelectedWheelsSkin(); wheels && wheels->Skin)
        CarDisplay->SetWheelSkin(wheels->Skin);
}

TessaroEngine::Vehicles::AdvancedCarVisuals* CarSelector::GetCarVisuals() const {
    const AdvancedCar* car = SpawnedCar();
    return car ? car->VehicleVisuals() : nullptr;
}

AdvancedCar* CarSelector::SpawnedCar() const { return CarDisplay ? CarDisplay->SpawnedCar() : nullptr; }

void CarSelector::SetCarEnabled(AdvancedCar* car, bool enabled) {
    if (car) car->Owner().SetActive(enabled);
}

void CarSelector::UnlockCarSlot(Management::CarSlot& slot) {
    auto* shop = Shop::ShopManager::Instance();
    // The car's ID doubles as its product ID in the shop. An empty slot or a car without a product
    // ends the purchase silently.
    const Shop::ShopProduct* product = shop && slot.Car() ? shop->GetProductByID(slot.Car()->ID) : nullptr;
    if (!product) return;
    // Asked before the confirmation, so a player who is short of coins sees that message and no
    // question.
    if (!shop->CanPlayerAfford(*product, Shop::CurrencyType::Dollars)) {
        VmMenuManager::ShowInsufficientCurrency(Shop::CurrencyType::Dollars);
        return;
    }
    auto* box = VmMenuManager::ShowPurchaseConfirmation(Shop::CurrencyType::Dollars, product->PriceDollars);
    if (!box) return;
    // The handler runs later, on Yes, so it keeps the number and the price by value and looks the
    // slot up again instead of holding a reference to it.
    const int slotNumber = slot.SlotNumber();
    const int price = product->PriceDollars;
    box->OnYesClicked.Subscribe(this, [slotNumber, price]() {
        auto* garage = Management::GarageManager::Instance();
        auto* profile = Management::PlayerProfile::Instance();
        Management::CarSlot* bought = garage ? garage->GetCarSlot(slotNumber) : nullptr;
        // The balance is tested a second time because it may have changed while the box was open.
        if (!bought || !profile || !profile->CanAfford(price, Shop::CurrencyType::Dollars)) return;
        // Charge and car go to the disk in the profile's one flush.
        profile->DeductCurrency(price, Shop::CurrencyType::Dollars);
        bought->IsUnlocked = true;
        bought->SaveToPreferences();
        profile->Save();
    });
}

}  // namespace Velmora::Gui
