#include "game/ai/agents/derby/UnstuckState.h"

#include "game/cars/DerbyCar.h"
#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::AI::Agents::Derby {

UnstuckState::UnstuckState(bool steerTowardsTarget)
    : IgnoreTargetDistance(true), SteerTowardsTarget(steerTowardsTarget) {}

UnstuckState::UnstuckState(bool steerTowardsTarget, float desiredTargetDistance)
    : DesiredTargetDistance(desiredTargetDistance),
      IgnoreTargetDistance(false),
      SteerTowardsTarget(steerTowardsTarget) {}

void UnstuckState::Enter() {
    if (!Owner || !Owner->Car) return;
    float motor = Owner->Car->MotorInput();
    // Standing still, back up; otherwise drive against whatever the car was doing. A car out of a long stall
    // drives the way its driver found room.
    StartingMotorInput = motor == 0.0f ? 1.0f : motor;
    if (float escape = Owner->TakeEscapeMotorInput(); escape != 0.0f) StartingMotorInput = -escape;
    startPosition = Owner->Car->Transform().Position();
    Owner->Car->SetBrakeInput(0.0f);
}

void UnstuckState::Update() {
    if (!Owner || !Owner->Car) return;
    CurrentTime += Owner->Time().DeltaTime();
    if (CurrentTime >= ReverseTime || (!IgnoreTargetDistance && Owner->DistanceToTarget >= DesiredTargetDistance)) {
        Owner->StateMachine->ChangeToPreviousState();
        return;
    }
    Cars::DerbyCar& car = *Owner->Car;
    // Pinned against a wall or another car, or hung up on a wreck, backing off goes nowhere: try the other way.
    if (!turnedBack && CurrentTime >= ReverseTime * 0.5f &&
        Platform::Math::Distance(startPosition, car.Transform().Position()) < MinEscapeDistance) {
        turnedBack = true;
    }
    float direction = turnedBack ? -1.0f : 1.0f;
    car.ResetInput();
    if (Owner->Target && SteerTowardsTarget) {
        float motor = -StartingMotorInput * direction;
        car.SetMotorInput(motor);
        // Steering input, not the angle: any bearing beyond a degree is full lock. Backing up, the wheels turn
        // away from the target; driving forward, towards it: either way the nose comes round to face it, and a
        // car in a corner works its way out turn by turn instead of undoing each turn with the next.
        float steer = motor < 0.0f ? -Owner->AcuteAngleTowardsTarget : Owner->AcuteAngleTowardsTarget;
        car.SetSteerInput(steer * Owner->EscapeSteerSign());
    } else {
        car.SetMotorInput(-direction);
        car.SetSteerInput(0.0f);
    }
}

}  // namespace Velmora::AI::Agents::Derby
