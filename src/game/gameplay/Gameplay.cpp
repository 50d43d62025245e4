/*
 * Enters the gameplay classes into the platform's type registry, each paired with its direct base,
 * in one call. Within the list a base comes before the types derived from it, from the boosts
 * through the triggers to the game modes. Track types are added last by their own function.
 */
#include "game/gameplay/Gameplay.h"

#include "game/gameplay/CarBoost.h"
#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/CollisionFeedbackSettings.h"
#include "game/gameplay/DerbyMission.h"
#include "game/gameplay/EffectManager.h"
#include "game/gameplay/Trigger.h"
#include "game/gameplay/VmPlayer.h"
#include "game/gameplay/modes/ChunkDefaultGameMode.h"
#include "game/gameplay/modes/DefaultGameMode.h"
#include "game/gameplay/modes/DerbyRaceGameMode.h"
#include "game/gameplay/modes/DestructionDerbyGameMode.h"
#include "game/gameplay/modes/EndlessGameMode.h"
#include "game/gameplay/modes/FreeDriveGameMode.h"
#include "game/gameplay/showcase/CinematicCamera.h"
#include "game/gameplay/showcase/DerbyRaceMenuGameMode.h"
#include "game/gameplay/track/Track.h"
#include "platform/scene/Registry.h"

namespace Velmora::Gameplay {

void RegisterGameplayTypes() {
    using Platform::RegisterRootType;
    using Platform::RegisterType;
    // ShopProduct is named here only as the base; this function does not register it. The same
    // goes for the other bases from outside this namespace, such as Mission, Player and GameMode.
    RegisterType<CarBoost, Shop::ShopProduct>();
    RegisterType<ArmorBoost, CarBoost>();
    RegisterType<AttackBoost, CarBoost>();
    RegisterType<NitroBoost, CarBoost>();
    RegisterType<StatsBoost, CarBoost>();
    RegisterType<WheelsBoost, CarBoost>();
    // Root types are registered without naming a base.
    RegisterRootType<CarBoostDatabase>();
    RegisterType<DerbyMission, TessaroEngine::Gameplay::Mission>();
    RegisterType<MissionAchievement, TessaroEngine::Gameplay::Achievement>();
    RegisterType<EffectManager, TessaroEngine::Core::ManagerHandle>();
    RegisterRootType<CollisionFeedbackSettings>();
    RegisterType<Trigger, Platform::Component>();
    RegisterType<Checkpoint, Trigger>();
    RegisterType<VmPlayer, TessaroEngine::Gameplay::Player>();
    RegisterType<VmGameMode, TessaroEngine::Gameplay::GameMode>();
    // A new mode belongs below its base to keep the order: EndlessGameMode, for example, follows
    // DestructionDerbyGameMode, which follows DerbyGameMode, which follows VmGameMode.
    RegisterType<DerbyGameMode, VmGameMode>();
    RegisterType<DestructionDerbyGameMode, DerbyGameMode>();
    RegisterType<DerbyRaceGameMode, DerbyGameMode>();
    RegisterType<DerbyRaceMenuGameMode, DerbyRaceGameMode>();
    RegisterType<CinematicCamera, Platform::Component>();
    RegisterType<EndlessGameMode, DestructionDerbyGameMode>();
    RegisterType<DefaultGameMode, VmGameMode>();
    RegisterType<ChunkDefaultGameMode, VmGameMode>();
    RegisterType<FreeDriveGameMode, ChunkDefaultGameMode>();
    Track::RegisterTrackTypes();
}

}  // namespace Velmora::Gameplay
