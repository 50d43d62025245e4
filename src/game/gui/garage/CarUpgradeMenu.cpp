#include "game/gui/garage/CarUpgradeMenu.h"

#include "game/management/GarageManager.h"

namespace Velmora::Gui {

void CarUpgradeMenu::Describe(Platform::Fields<CarUpgradeMenu>&) {}
void CarUpgradeMenu::OnCreate() { Menu::OnCreate(); }
void CarUpgradeMenu::OnEnable() {}
void CarUpgradeMenu::OnStacked() {}
void CarUpgradeMenu::OnUnstacked() {}
void CarUpgradeMenu::SetCarSlot(int index) { carSlotIndex = index; }
void CarUpgradeMenu::SetCarSlot(const Management::CarSlot& carSlot) { SetCarSlot(carSlot.SlotNumber() - 1); }

}  // namespace Velmora::Gui
