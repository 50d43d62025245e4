#include "game/ai/agents/derby/racing/PathFollowingState.h"

#include "game/ai/agents/derby/UnstuckState.h"
#include "game/ai/agents/derby/racing/AirtimeState.h"
#include "game/ai/agents/derby/racing/DerbyRacingCarAI.h"
#include "game/ai/agents/derby/racing/Path.h"
#include "game/cars/DerbyCar.h"

namespace Velmora::AI::Agents::Derby::Racing {

void PathFollowingState::Enter() { drOwner = Owner.As<DerbyRacingCarAI>(); }

void PathFollowingState::Update() {
    if (!drOwner || !drOwner->Car) return;
    Racing::Path* path = drOwner->Path();
    if (!path || path->Nodes().Count() == 0) return;
    drOwner->UpdateNode();
    ApproachState::Update();
    // A step that already left for being stuck makes no air-time check: otherwise the two states would hand the car
    // back and forth.
    if (drOwner->StateMachine->CurrentState.get() != this) return;
    if (drOwner->IsOnGround()) {
        AirTime = 0.0f;
        hungUp = false;
        return;
    }
    if (hungUp) return;
    AirTime += TimeStep();
    if (AirTime > MaxAirTime) drOwner->StateMachine->ChangeState(std::make_shared<AirtimeState>());
}

void PathFollowingState::UpdateStuck() {
    CurrentAntiStuckDelay += TimeStep();
    if (CurrentAntiStuckDelay < AntiStuckDelay) return;
    ApproachState::UpdateStuck();
}

void PathFollowingState::OnStuck() {
    // A node left behind was missed by more than the reach (a bend taken wide): turning back for it against the
    // barrier is what got the car stuck, so it drives on for the next one.
    if (drOwner && drOwner->IsTargetBehind() && drOwner->IsNodePassed()) drOwner->SkipNode();
    ApproachState::OnStuck();
}

}  // namespace Velmora::AI::Agents::Derby::Racing
