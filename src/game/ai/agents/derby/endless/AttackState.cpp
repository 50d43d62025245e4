/*
 * Lets the inherited attack drive first, then overrides its steering while an obstacle lies
 * between the car and its target. The side drawn is kept in AvoidSteerInput from step to step
 * until the swerve ends.
 */
#include "game/ai/agents/derby/endless/AttackState.h"

#include "game/ai/agents/derby/destruction/DestructionDerbyCarAI.h"
#include "game/cars/DerbyCar.h"
#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Velmora::AI::Agents::Derby::Endless::States {

void AttackState::Update() {
    // Must come first: the swerve's steering is written afterwards and so wins over the approach's
    // in the same step.
    Destruction::BehaviourStates::AttackState::Update();
    if (!Owner || !Owner->Car) return;
    Platform::RaycastHit hit;
    bool blocked = Owner->IsObjectInWay(hit) &&
                   Platform::Math::Distance(hit.Point, Owner->Car->Transform().Position()) <= Owner->DistanceToTarget;
    if (!blocked && !ExtendedAvoidEnabled) {
        AvoidSteerInput = 0.0f;
        return;
    }
    ExtendedAvoidEnabled = true;
    // Drawn only when no side is held; a new draw in each step would make the car jitter between
    // left and right. Without a world the side is -1.
    if (AvoidSteerInput == 0.0f) {
        Platform::World* world = Owner->GetWorld();
        AvoidSteerInput = world && world->Random.Range(0, 2) == 1 ? 1.0f : -1.0f;
    }
    Owner->Car->SetSteerInput(AvoidSteerInput);
    if (blocked) return;
    ExtendedAvoidTime += TimeStep();
    if (ExtendedAvoidTime > ExtendedAvoidDuration) {
        AvoidSteerInput = 0.0f;
        ExtendedAvoidEnabled = false;
        ExtendedAvoidTime = 0.0f;
    }
}

}  // namespace Velmora::AI::Agents::Derby::Endless::States
