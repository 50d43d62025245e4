/*
 * Tells the type registry about the computer drivers, their opponent profiles and databases, the
 * scene's AI manager and the racing path. Each call passes a type and, unless it is a root type,
 * the base it is filed under, with bases registered ahead of the types built on them.
 */
#include "game/ai/AI.h"

#include "engine/core/ManagerHandle.h"
#include "game/ai/AIManager.h"
#include "game/ai/CarAI.h"
#include "game/ai/DriverDatabase.h"
#include "game/ai/DriverProfile.h"
#include "game/ai/RaceCarAISettingsDatabase.h"
#include "game/ai/agents/city/CivilianCarAI.h"
#include "game/ai/agents/city/CopCarAI.h"
#include "game/ai/agents/derby/DerbyCarAI.h"
#include "game/ai/agents/derby/destruction/DestructionDerbyCarAI.h"
#include "game/ai/agents/derby/endless/DerbyEndlessCarAI.h"
#include "game/ai/agents/derby/racing/DerbyRacingCarAI.h"
#include "game/ai/agents/derby/racing/Path.h"
#include "platform/scene/Registry.h"

namespace Velmora::AI {

void RegisterAITypes() {
    using namespace Agents::Derby;
    using Platform::RegisterRootType;
    using Platform::RegisterType;
    RegisterType<CarAI, Platform::Component>();
    RegisterType<DriverProfile, Platform::Component>();
    // The two databases derive straight from Platform::Object and are not components, so they are
    // registered without a base.
    RegisterRootType<DriverDatabase>();
    RegisterRootType<RaceCarAISettingsDatabase>();
    RegisterType<AIManager, TessaroEngine::Core::ManagerHandle>();
    RegisterType<DerbyCarAI, CarAI>();
    RegisterType<Destruction::DestructionDerbyCarAI, DerbyCarAI>();
    // Filed under the destruction driver, not directly under DerbyCarAI, so the line above has to
    // stay ahead of this one.
    RegisterType<Endless::DerbyEndlessCarAI, Destruction::DestructionDerbyCarAI>();
    RegisterType<Racing::DerbyRacingCarAI, DerbyCarAI>();
    RegisterType<Racing::Path, Platform::Component>();
    RegisterType<Agents::City::CivilianCarAI, CarAI>();
    RegisterType<Agents::City::CopCarAI, CarAI>();
}

}  // namespace Velmora::AI
