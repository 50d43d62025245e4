/*
 * Keeps the car driving away until its flight time is up, then hands control back to the state it
 * came from. Each step sets the throttle and steering first and checks for being stuck last, since
 * that check may switch to an UnstuckState.
 */
#include "game/ai/agents/derby/FleeState.h"

#include "game/ai/agents/derby/UnstuckState.h"
#include "game/cars/DerbyCar.h"
#include "platform/scene/Clock.h"
#include "platform/scene/World.h"

namespace Velmora::AI::Agents::Derby {

FleeState::FleeState(float fleeTime) : FleeTime(fleeTime) {}

void FleeState::Enter() {
    // Filled only while empty: after an UnstuckState, PreviousState could be that manoeuvre
    // instead of the state to return to.
    if (!OriginState && Owner && Owner->StateMachine) OriginState = Owner->StateMachine->PreviousState;
}

void FleeState::Update() {
    if (!Owner || !Owner->Car) return;
    CurrentTime += TimeStep();
    if (CurrentTime >= FleeTime) {
        Owner->StateMachine->ChangeState(OriginState);
        return;
    }
    Owner->Car->SetBrakeInput(0.0f);
    UpdateFlee();
    UpdateStuck();
}

void FleeState::UpdateFlee() {
    Cars::DerbyCar& car = *Owner->Car;
    car.SetMotorInput(FleeMotorInput);
    if (turnAwayLeft > 0.0f) {
        turnAwayLeft -= TimeStep();
        car.SetSteerInput(turnAwaySteer);
        return;
    }
    Platform::RaycastHit hit;
    if (!Owner->IsObjectInWay(hit)) {
        IsAvoidingHit = false;
        car.SetSteerInput(0.0f);
        return;
    }
    // The side is drawn once per obstacle and the steering input left as it is; drawing again each
    // step would make the car twitch left and right.
    if (IsAvoidingHit) return;
    Platform::World* world = Owner->GetWorld();
    int side = world ? world->Random.Range(0, 2) : 0;
    car.SetSteerInput(side == 0 ? -1.0f : 1.0f);
    IsAvoidingHit = true;
}

void FleeState::OnStuck() {
    if (!Owner || !Owner->StateMachine) return;
    Platform::World* world = Owner->GetWorld();
    turnAwaySteer = world && world->Random.Range(0, 2) == 0 ? -1.0f : 1.0f;
    // Counts down only in UpdateFlee, so the turn is still whole when the car has finished backing
    // up.
    turnAwayLeft = TurnAwayTime;
    Owner->StateMachine->ChangeState(std::make_shared<UnstuckState>(false));
}

}  // namespace Velmora::AI::Agents::Derby
