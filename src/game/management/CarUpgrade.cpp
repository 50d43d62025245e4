/*
 * Registers the fields of an upgrade, its levels and its skin, and the garage's five upgrade
 * lists, each under its member's name.
 */
#include "game/management/CarUpgrade.h"

namespace Velmora::Management {

// Fields inherited from ShopProduct are not added here.
void CarUpgrade::Describe(Platform::Fields<CarUpgrade>& fields) {
    fields.Add("Levels", &CarUpgrade::Levels).Add("Skin", &CarUpgrade::Skin).Add("SkinTarget", &CarUpgrade::SkinTarget);
}

void CarUpgradeDatabase::Describe(Platform::Fields<CarUpgradeDatabase>& fields) {
    fields.Add("Armor", &CarUpgradeDatabase::Armor)
        .Add("Brakes", &CarUpgradeDatabase::Brakes)
        .Add("Engine", &CarUpgradeDatabase::Engine)
        .Add("Wheels", &CarUpgradeDatabase::Wheels)
        .Add("Skins", &CarUpgradeDatabase::Skins);
}

}  // namespace Velmora::Management
