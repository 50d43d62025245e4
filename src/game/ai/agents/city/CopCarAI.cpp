#include "game/ai/agents/city/CopCarAI.h"

#include "engine/gameplay/WorldManager.h"

namespace Velmora::AI::Agents::City {

void CopCarAI::Describe(Platform::Fields<CopCarAI>& /*fields*/) {}

void CopCarAI::OnStart() {
    CarAI::OnStart();
    if (Target) return;
    auto* world = TessaroEngine::Gameplay::WorldManager::Instance();
    if (auto* player = world ? world->MainPlayer() : nullptr) Target = &player->GetTransform();
}

void CopCarAI::UpdateAI() { DriveToTarget(); }

}  // namespace Velmora::AI::Agents::City
