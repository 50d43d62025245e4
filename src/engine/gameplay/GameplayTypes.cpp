/*
 * Registers each gameplay type together with a base type; the two databases, which derive directly
 * from Object, go in as root types instead.
 */
#include "engine/gameplay/GameplayTypes.h"

#include "engine/gameplay/GameMode.h"
#include "engine/gameplay/Missions.h"
#include "engine/gameplay/WorldManager.h"
#include "platform/scene/Registry.h"

namespace TessaroEngine::Gameplay {

void RegisterGameplayTypes() {
    using Core::ManagerHandle;
    using Platform::Component;
    using Platform::RegisterRootType;
    using Platform::RegisterType;
    RegisterType<Controllable, Component>();
    RegisterType<Controller, Component>();
    RegisterType<Player, Controller>();
    RegisterType<WorldManager, ManagerHandle>();
    RegisterType<GameMode, Component>();
    // Registered under ManagerHandle, the base the managers have in common, and not under the
    // Manager instantiation that this class derives from.
    RegisterType<GameModeManager, ManagerHandle>();
    RegisterType<Mission, Component>();
    RegisterRootType<MissionDatabase>();
    RegisterType<MissionManager, ManagerHandle>();
    RegisterType<Achievement, Component>();
    RegisterRootType<AchievementDatabase>();
    RegisterType<AchievementManager, ManagerHandle>();
}

}  // namespace TessaroEngine::Gameplay
