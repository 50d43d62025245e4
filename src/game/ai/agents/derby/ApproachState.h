#pragma once

#include "game/ai/agents/derby/DerbyCarAI.h"
#include "platform/math/Math.h"

namespace Velmora::AI::Agents::Derby {

/// Drives at the target and notices being stuck: a car that stays within 3 m of its tracking point for 2 s (only
/// counting steps after the unstuck delay) backs off in an UnstuckState. A new state checks from its first step; a
/// state come back from another waits 4 s before it checks again. A car stuck where it was stuck the last time
/// turns the other way round and tells its driver, which gives up what it was driving at.
class ApproachState : public DerbyCarAI::DerbyState {
public:
    float CurrentStuckTime = 0.0f;        ///< s
    float MaxStuckTime = 2.0f;            ///< s
    Platform::Vector3 TrackingPos{0.0f};  ///< world position from which movement is measured
    float MinMovementTillStuck = 3.0f;    ///< m
    float CurrentUnstuckDelay = 4.0f;     ///< s; starts full, so a new state checks at once
    float UnstuckDelay = 4.0f;            ///< s

    /// Resets the car's inputs, checks for being stuck, then drives at the target.
    void Update() override;
    void OnReEnter(DerbyCarAI::DerbyState& previousState) override;
    virtual void UpdateStuck();
    virtual void OnStuck();
    void OnMightBeStuck() { OnStuck(); }

protected:
    /// The physics step length read during the step.
    float TimeStep() const;

private:
    float drivingMotorInput = 0.0f;     ///< the car's motor input before this step cleared it
    Platform::Vector3 stuckSpot{0.0f};  ///< where the car was last found stuck
    bool hasStuckSpot = false;
};

}  // namespace Velmora::AI::Agents::Derby
