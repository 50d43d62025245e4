#pragma once

#include "game/ai/agents/derby/destruction/AttackState.h"

namespace Velmora::AI::Agents::Derby::Endless::States {

/// The destruction attack with a swerve: while something lies ahead no farther than the target, the car steers at
/// full lock to a side drawn at random, and holds it 0.2 s after the way is clear. Throttle and brake stay as the
/// approach set them.
class AttackState : public Destruction::BehaviourStates::AttackState {
public:
    static constexpr float ExtendedAvoidDuration = 0.2f;  ///< s the swerve is held after the way cleared

    float AvoidSteerInput = 0.0f;    ///< -1, +1, or 0 for none
    float ExtendedAvoidTime = 0.0f;  ///< s
    bool ExtendedAvoidEnabled = false;

    void Update() override;
};

}  // namespace Velmora::AI::Agents::Derby::Endless::States
