/*
 * Holds the steering straight during a jump and hands back to the previous state after enough
 * grounded time, or at the time limit. Both timers start at 0 only on construction, so each jump
 * needs a new state object.
 */
#include "game/ai/agents/derby/racing/AirtimeState.h"

#include "game/ai/agents/derby/racing/DerbyRacingCarAI.h"
#include "game/ai/agents/derby/racing/PathFollowingState.h"
#include "game/cars/DerbyCar.h"
#include "platform/scene/Clock.h"

namespace Velmora::AI::Agents::Derby::Racing {

void AirtimeState::Enter() { drOwner = Owner.As<DerbyRacingCarAI>(); }

void AirtimeState::Update() {
    if (!drOwner || !drOwner->Car) return;
    float step = drOwner->Time().DeltaTime();
    CurrentAirTime += step;
    if (CurrentAirTime >= MaxAirTime) {
        // Path following is told before it resumes, while it is still the previous state.
        if (auto* following = dynamic_cast<PathFollowingState*>(drOwner->StateMachine->PreviousState.get()))
            following->OnHungUp();
        drOwner->StateMachine->ChangeToPreviousState();
        return;
    }
    drOwner->Car->SetSteerInput(0.0f);
    drOwner->UpdateNode();
    if (!drOwner->IsOnGround()) return;
    // Grounded steps add up even across a bounce: at 0.02 s a step, the third one reaches 0.06 and
    // ends the state.
    CurrentSteerIgnoreTime += step;
    if (CurrentSteerIgnoreTime >= SteerIgnoreTime) drOwner->StateMachine->ChangeToPreviousState();
}

}  // namespace Velmora::AI::Agents::Derby::Racing
