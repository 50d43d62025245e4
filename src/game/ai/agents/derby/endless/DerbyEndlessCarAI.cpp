/*
 * Narrows the destruction driver to one opponent by filtering its virtual hooks: revisions and
 * hits reach the base only when they concern the player's car. The base offers a relationship as
 * target only from those paths, so no other car can become one. The player's car is read from the
 * mode held since creation.
 */
#include "game/ai/agents/derby/endless/DerbyEndlessCarAI.h"

#include "engine/gameplay/GameMode.h"
#include "engine/vehicles/Car.h"
#include "engine/vehicles/damage/VehicleDamage.h"
#include "game/ai/agents/derby/endless/AttackState.h"
#include "game/cars/DerbyCar.h"
#include "game/gameplay/modes/DestructionDerbyGameMode.h"
#include "game/gui/hud/CarHudPart.h"
#include "game/gui/hud/CountdownHudPart.h"
#include "game/gui/hud/DerbyHudPart.h"

namespace Velmora::AI::Agents::Derby::Endless {

using CarType = TessaroEngine::Vehicles::Car;
using TessaroEngine::Vehicles::DamageInformation;

void DerbyEndlessCarAI::Describe(Platform::Fields<DerbyEndlessCarAI>& fields) { (void)fields; }

void DerbyEndlessCarAI::OnCreate() {
    DestructionDerbyCarAI::OnCreate();
    // Set after the base's OnCreate so that this value is the one that stays.
    UseAvoidanceCapsule = false;  // the swerve's probe is always a ray
    // The endless mode derives from the destruction derby and satisfies this; the driver needs only its player's
    // car, so it holds the current destruction-derby mode.
    auto* manager = TessaroEngine::Gameplay::GameModeManager::Instance();
    gameMode = Platform::Ref<Gameplay::DestructionDerbyGameMode>(
        manager ? manager->GetGameMode<Gameplay::DestructionDerbyGameMode>() : nullptr);
}

// Null here makes the comparisons below fail for every car, so without a player the driver gains
// no grudge and picks no target.
CarType* DerbyEndlessCarAI::PlayerCar() const { return gameMode ? gameMode->PlayerCar() : nullptr; }

void DerbyEndlessCarAI::AddCarRelationship(CarType& car, float startingAggro) {
    // Other cars still get an entry, but at 0, whatever value was drawn for them.
    DestructionDerbyCarAI::AddCarRelationship(car, &car == PlayerCar() ? startingAggro : 0.0f);
}

std::shared_ptr<DerbyCarAI::DerbyState> DerbyEndlessCarAI::GetAttackState() {
    // The base's OnStart asks for its first state through this virtual call, so the driver begins
    // with the swerving attack.
    return std::make_shared<States::AttackState>();
}

void DerbyEndlessCarAI::UpdateAggro(CarType& otherCar, Gameplay::DestructionDerbyGameMode& mode) {
    // Returns before the base can offer the car as target. That matters because with no target
    // held, even an aggro of 0 would be accepted.
    if (&otherCar != PlayerCar()) return;
    DestructionDerbyCarAI::UpdateAggro(otherCar, mode);
}

void DerbyEndlessCarAI::OnDamagedByVehicle(DamageInformation information) {
    CarType* player = PlayerCar();
    if (!player || information.Inflicter.Get() != player) return;
    DestructionDerbyCarAI::OnDamagedByVehicle(information);
}

}  // namespace Velmora::AI::Agents::Derby::Endless
