#pragma once

#include "game/ai/agents/derby/ApproachState.h"

namespace Velmora::AI::Agents::Derby::Racing {

class DerbyRacingCarAI;

/// Follows the racing driver's path: advances the node, drives the racing line with the approach's stuck check
/// (after an optional delay), and hands over to an AirtimeState once the car has been off the ground for 0.75 s (a
/// lost wheel does not count as off the ground). A node left behind that the car has driven past is given up
/// when it gets stuck turning back for it.
/// A step that already left the state for being stuck makes no air-time check.
class PathFollowingState : public ApproachState {
public:
    static constexpr float MaxAirTime = 0.75f;  ///< s off the ground before the air state

    float CurrentAntiStuckDelay = 0.0f;  ///< s
    float AntiStuckDelay = 0.0f;         ///< s before the stuck check runs at all
    float AirTime = 0.0f;                ///< s off the ground

    PathFollowingState() = default;
    explicit PathFollowingState(float antiStuckDelay) : AntiStuckDelay(antiStuckDelay) {}

    void Enter() override;
    void Update() override;
    void UpdateStuck() override;
    void OnStuck() override;
    /// The air state gave up on a car that never came down: until it has all its wheels on the ground again it
    /// is driven here, with the stuck check, not sent back to the air state.
    void OnHungUp() { hungUp = true; }

protected:
    Platform::Ref<DerbyRacingCarAI> drOwner;

private:
    bool hungUp = false;
};

}  // namespace Velmora::AI::Agents::Derby::Racing
