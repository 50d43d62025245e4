/*
 * Turns contact events into state changes for a car that is ramming its target: a hit on the
 * target leads to backing off, a hit from another car at low health leads to flight. Both
 * subscriptions are made in Enter and dropped in Exit, while the driving in each step is inherited
 * from the approach.
 */
#include "game/ai/agents/derby/destruction/AttackState.h"

#include <memory>

#include "engine/vehicles/Car.h"
#include "engine/vehicles/damage/VehicleDamage.h"
#include "game/ai/DriverProfile.h"
#include "game/ai/agents/derby/FleeState.h"
#include "game/ai/agents/derby/UnstuckState.h"
#include "game/ai/agents/derby/destruction/DestructionDerbyCarAI.h"
#include "game/cars/DerbyCar.h"
#include "game/cars/DerbyCarDamage.h"

namespace Velmora::AI::Agents::Derby::Destruction::BehaviourStates {

using TessaroEngine::Vehicles::DamageInformation;

void AttackState::Enter() {
    ddOwner = Owner.As<DestructionDerbyCarAI>();
    if (!ddOwner) return;
    targetHitToken =
        ddOwner->OnTargetHit.Subscribe(ddOwner.Get(), [this](TessaroEngine::Vehicles::Car* car) { OnTargetHit(car); });
    if (ddOwner->Car && ddOwner->Car->VehicleDamage()) {
        hitByCarToken = ddOwner->Car->VehicleDamage()->OnDamagedByVehicle.Subscribe(
            ddOwner.Get(), [this](const DamageInformation& information) { OnHitByCar(information); });
    }
}

// Mirrors Enter: both tokens are given back because the handlers capture this state, and one left
// subscribed could call into a state that no longer exists.
void AttackState::Exit() {
    if (!ddOwner) return;
    ddOwner->OnTargetHit.Unsubscribe(targetHitToken);
    if (ddOwner->Car && ddOwner->Car->VehicleDamage())
        ddOwner->Car->VehicleDamage()->OnDamagedByVehicle.Unsubscribe(hitByCarToken);
}

void AttackState::OnTargetHit(TessaroEngine::Vehicles::Car* car) {
    if (!ddOwner || !car || !ddOwner->TargetRelationship) return;
    if (ddOwner->TargetRelationship->Target.Get() != car) return;
    ddOwner->StateMachine->ChangeState(std::make_shared<UnstuckState>(true, BackOffDistance));
}

void AttackState::OnHitByCar(const DamageInformation& information) {
    if (!ddOwner || !information.Inflicter) return;
    // Target holds a scene object, not a car, so the comparison goes through the inflicter's
    // transform. A hit by the target itself never causes flight.
    if (&information.Inflicter->Transform() == ddOwner->Target.Get()) return;
    if (!IsAtCriticalHealth()) return;
    // A flight under way is left to run: a further hit does not restart its time.
    if (dynamic_cast<FleeState*>(ddOwner->StateMachine->CurrentState.get())) return;
    ddOwner->StateMachine->ChangeState(std::make_shared<FleeState>(DestructionDerbyCarAI::FleeTime));
}

bool AttackState::IsAtCriticalHealth() const {
    if (!ddOwner || !ddOwner->Car || !ddOwner->DriverProfile) return false;
    auto* damage = ddOwner->Car->VehicleDamage();
    if (!damage || damage->MaxHealth() <= 0.0f) return false;
    // At 150 of 200 health the share is 0.75: a mild driver flees, a normal one fights on until
    // the share is below 0.5.
    float share = damage->Health() / damage->MaxHealth();
    switch (ddOwner->DriverProfile->Aggressiveness) {
        case AggressivenessLevel::Mild:
            return share < MildCriticalHealthShare;
        case AggressivenessLevel::Normal:
            return share < NormalCriticalHealthShare;
        case AggressivenessLevel::Aggressive:
            return false;
    }
    return false;
}

}  // namespace Velmora::AI::Agents::Derby::Destruction::BehaviourStates
