#include "game/management/Management.h"

#include "game/management/CarDatabase.h"
#include "game/management/CarUpgrade.h"
#include "platform/scene/Registry.h"

namespace Velmora::Management {

void RegisterManagementTypes() {
    Platform::RegisterType<CarUpgrade, Shop::ShopProduct>();
    Platform::RegisterRootType<CarUpgradeDatabase>();
    Platform::RegisterRootType<CarDatabase>();
}

}  // namespace Velmora::Management
