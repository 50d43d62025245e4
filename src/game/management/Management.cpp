/*
 * Enters the garage's upgrade, database and manager types in the platform's type registry with a
 * single call. The upgrade and the three managers each name a base type as second argument, while
 * the two databases are registered as roots without one.
 */
#include "game/management/Management.h"

#include "game/management/CarDatabase.h"
#include "game/management/CarUpgrade.h"
#include "game/management/GarageManager.h"
#include "game/management/PlayerProfileManager.h"
#include "game/management/VmMissionManager.h"
#include "platform/scene/Registry.h"

namespace Velmora::Management {

void RegisterManagementTypes() {
    using TessaroEngine::Core::ManagerHandle;
    Platform::RegisterType<CarUpgrade, Shop::ShopProduct>();
    Platform::RegisterRootType<CarUpgradeDatabase>();
    Platform::RegisterRootType<CarDatabase>();
    Platform::RegisterType<PlayerProfileManager, ManagerHandle>();
    Platform::RegisterType<GarageManager, ManagerHandle>();
    Platform::RegisterType<VmMissionManager, TessaroEngine::Gameplay::MissionManager>();
}

}  // namespace Velmora::Management
