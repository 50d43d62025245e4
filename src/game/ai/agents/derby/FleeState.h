#pragma once

#include <memory>

#include "game/ai/agents/derby/ApproachState.h"

namespace Velmora::AI::Agents::Derby {

/// Drives away at half throttle for a while, swerving to a random side while something is in the way, then returns
/// to the state it fled from. Stuck, it backs straight up first; its flight time pauses meanwhile.
class FleeState : public ApproachState {
public:
    bool IsAvoidingHit = false;
    float CurrentTime = 0.0f;                             ///< s
    float FleeTime = 0.0f;                                ///< s
    std::shared_ptr<DerbyCarAI::DerbyState> OriginState;  ///< where to return; the first entry's previous state

    static constexpr float FleeMotorInput = 0.5f;

    explicit FleeState(float fleeTime);

    void Enter() override;
    void Update() override;
    void OnStuck() override;
    virtual void UpdateFlee();
};

}  // namespace Velmora::AI::Agents::Derby
