#pragma once

#include <memory>

#include "game/ai/agents/derby/ApproachState.h"

namespace Velmora::AI::Agents::Derby {

/// Drives away at half throttle for a while, swerving to a random side while something is in the way, then returns
/// to the state it fled from. Stuck, it backs straight up first; its flight time pauses meanwhile; then it turns
/// away to a random side for a moment, so that it does not drive straight back into what held it (a car, which the
/// probe does not see).
class FleeState : public ApproachState {
public:
    bool IsAvoidingHit = false;
    float CurrentTime = 0.0f;                             ///< s
    float FleeTime = 0.0f;                                ///< s
    std::shared_ptr<DerbyCarAI::DerbyState> OriginState;  ///< where to return; the first entry's previous state

    static constexpr float FleeMotorInput = 0.5f;
    static constexpr float TurnAwayTime = 2.0f;  ///< s of full lock after backing up

    explicit FleeState(float fleeTime);

    void Enter() override;
    void Update() override;
    void OnStuck() override;
    virtual void UpdateFlee();

private:
    float turnAwayLeft = 0.0f;  ///< s
    float turnAwaySteer = 0.0f;
};

}  // namespace Velmora::AI::Agents::Derby
