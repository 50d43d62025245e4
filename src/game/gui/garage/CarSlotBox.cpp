/*
 * Fills one panel for a slot number counted from 1, taking the car from the garage's slot or, past
 * the last slot, from the car database. SetCarSlot stores the number and Refresh derives
 * everything else from it, so Refresh has to run again after the slot changes, for instance when
 * it is unlocked. Clicks are only passed on as events with the number; buying and selecting are
 * left to the subscribers.
 */
#include "game/gui/garage/CarSlotBox.h"

#include "game/gui/garage/CarDisplay.h"
#include "game/gui/garage/CarStatsDisplay.h"
#include "game/management/CarSlot.h"
#include "game/management/GarageManager.h"

namespace Velmora::Gui {

using TessaroEngine::Gui::GuiComponent;
using TessaroEngine::Vehicles::AdvancedCar;

void CarSlotBox::Describe(Platform::Fields<CarSlotBox>& fields) {
    fields.Add("TextHeader", &CarSlotBox::TextHeader)
        .Add("CarDisplay", &CarSlotBox::CarDisplay)
        .Add("CarStatsDisplay", &CarSlotBox::CarStatsDisplay)
        .Add("ButtonBuy", &CarSlotBox::ButtonBuy)
        .Add("ButtonSelect", &CarSlotBox::ButtonSelect)
        .Add("SpriteRendererBackground", &CarSlotBox::SpriteRendererBackground)
        .Add("SpriteRendererPrice", &CarSlotBox::SpriteRendererPrice)
        .Add("CarSlotNumber", &CarSlotBox::carSlotNumber);
}

void CarSlotBox::OnCreate() {
    if (ButtonSelect)
        ButtonSelect->OnClicked.Subscribe(this, [this](GuiComponent&) { OnSelectClicked.Raise(carSlotNumber); });
    if (ButtonBuy) ButtonBuy->OnClicked.Subscribe(this, [this](GuiComponent&) { OnBuyClicked.Raise(carSlotNumber); });
}

Management::CarSlot* CarSlotBox::CarSlot() const {
    auto* garage = Management::GarageManager::Instance();
    return garage ? garage->GetCarSlot(carSlotNumber) : nullptr;
}

Platform::Bounds CarSlotBox::Bounds() const {
    return SpriteRendererBackground ? SpriteRendererBackground->Bounds() : Platform::Bounds(Owner().Position(), {});
}

void CarSlotBox::SetCarSlot(int slotNumber) {
    carSlotNumber = slotNumber;
    Refresh();
}

void CarSlotBox::UpdateButtons() {
    const Management::CarSlot* slot = CarSlot();
    const bool owned = slot && slot->IsUnlocked;
    if (ButtonBuy) ButtonBuy->Owner().SetActive(!owned);
    // Subscribers are counted at this moment: one that joins OnSelectClicked later sees the button
    // only after another UpdateButtons or Refresh.
    if (ButtonSelect) ButtonSelect->Owner().SetActive(owned && OnSelectClicked.HasSubscribers());
}

void CarSlotBox::Refresh() {
    UpdateButtons();
    Management::CarSlot* slot = CarSlot();
    if (SpriteRendererPrice) SpriteRendererPrice->Owner().SetActive(!slot || !slot->IsUnlocked);
    // The database stands in only for a missing slot. A slot that exists but holds no car gets the
    // empty header.
    AdvancedCar* car = slot ? slot->Car() : DatabaseCar();
    if (!car) {
        if (CarDisplay) CarDisplay->DestroyCar();
        if (TextHeader) TextHeader->Text = EmptyHeader;
        return;
    }
    if (TextHeader) TextHeader->Text = car->Owner().Name;
    if (CarDisplay) {
        if (slot) {
            // A slot brings its selected skins along, while a database car is shown as its
            // template looks.
            CarDisplay->SpawnCar(*slot);
        } else {
            CarDisplay->SpawnCar(*car);
        }
        // The viewport is fixed when it is computed, so a box that was moved since the display was
        // enabled gets its camera area brought up to date here.
        CarDisplay->ConfigureCamera();
    }
    if (CarStatsDisplay) {
        if (slot) {
            CarStatsDisplay->SetCarSlot(slot);
        } else {
            CarStatsDisplay->SetCar(car);
        }
    }
}

AdvancedCar* CarSlotBox::DatabaseCar() const {
    // Past the garage's slots: the car that the database holds at this place, as it would be bought.
    auto* garage = Management::GarageManager::Instance();
    const auto* database = garage ? garage->CarDatabase.Get() : nullptr;
    // With four slots and six database cars, box 5 reads Cars[4], and box 7 gives index 6, which
    // is out of range and returns null.
    const int index = carSlotNumber - 1;
    if (!database || index < 0 || index >= static_cast<int>(database->Cars.size())) return nullptr;
    return database->Cars[static_cast<std::size_t>(index)].Get();
}

}  // namespace Velmora::Gui
