#include "game/ai/agents/derby/ApproachState.h"

#include "game/ai/agents/derby/UnstuckState.h"
#include "game/cars/DerbyCar.h"
#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::AI::Agents::Derby {

float ApproachState::TimeStep() const { return Owner ? Owner->Time().DeltaTime() : 0.0f; }

void ApproachState::Update() {
    if (!Owner || !Owner->Car) return;
    // The stuck check sees what the car was doing, not the inputs just cleared for this step: otherwise an unstuck
    // manoeuvre always backs up, and a car wedged while reversing (its target behind it) backs into the wall for good.
    float driving = Owner->Car->MotorInput();
    Owner->Car->ResetInput();
    drivingMotorInput = driving;
    UpdateStuck();
    Owner->DriveToTarget();
}

void ApproachState::UpdateStuck() {
    if (!Owner || !Owner->Car) return;
    float step = TimeStep();
    CurrentUnstuckDelay += step;
    if (CurrentUnstuckDelay < UnstuckDelay) return;
    Platform::Vector3 position = Owner->Car->Transform().Position();
    if (Platform::Math::Distance(TrackingPos, position) > MinMovementTillStuck) {
        TrackingPos = position;
        CurrentStuckTime = 0.0f;
        return;
    }
    CurrentStuckTime += step;
    if (CurrentStuckTime >= MaxStuckTime) {
        CurrentStuckTime = 0.0f;
        OnStuck();
    }
}

void ApproachState::OnStuck() {
    if (!Owner || !Owner->StateMachine) return;
    bool again = false;
    if (Owner->Car) {
        Platform::Vector3 position = Owner->Car->Transform().Position();
        again = hasStuckSpot && Platform::Math::Distance(stuckSpot, position) <= MinMovementTillStuck;
        stuckSpot = position;
        hasStuckSpot = true;
        Owner->Car->SetMotorInput(drivingMotorInput);
    }
    // Whatever took the car here would take it straight back after backing off.
    Owner->AlternateTurnAction();
    if (again) Owner->OnStuckAgain();
    Owner->StateMachine->ChangeState(std::make_shared<UnstuckState>(true));
}

void ApproachState::OnReEnter(DerbyCarAI::DerbyState& previousState) {
    (void)previousState;
    CurrentStuckTime = 0.0f;
    CurrentUnstuckDelay = 0.0f;
}

}  // namespace Velmora::AI::Agents::Derby
