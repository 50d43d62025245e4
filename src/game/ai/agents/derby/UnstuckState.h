#pragma once

#include "game/ai/agents/derby/DerbyCarAI.h"
#include "platform/math/Math.h"

namespace Velmora::AI::Agents::Derby {

/// Backs off for up to 3 s, against the motor input the car had on entry (reversing from standstill), steering so
/// that the nose turns towards the target or straight back; ends early once the target is far enough away when the
/// distance counts. A car that has hardly moved by half the time drives the other way. Then the previous state
/// resumes. Out of a long stall (see DerbyCarAI), steering towards its target, it drives at full throttle the way
/// its driver found more room.
class UnstuckState : public DerbyCarAI::DerbyState {
public:
    float CurrentTime = 0.0f;             ///< s
    float ReverseTime = 3.0f;             ///< s
    float DesiredTargetDistance = 10.0f;  ///< m
    bool IgnoreTargetDistance = true;
    bool SteerTowardsTarget = false;
    float StartingMotorInput = 1.0f;  ///< set on entry
    /// m: a car that has not got this far from where it started by half the time is blocked that way too, and
    /// drives the other way for the rest.
    static constexpr float MinEscapeDistance = 1.0f;

    /// Ignores the target distance.
    explicit UnstuckState(bool steerTowardsTarget);
    UnstuckState(bool steerTowardsTarget, float desiredTargetDistance);

    void Enter() override;
    void Update() override;

private:
    Platform::Vector3 startPosition{0.0f};
    bool turnedBack = false;
};

}  // namespace Velmora::AI::Agents::Derby
