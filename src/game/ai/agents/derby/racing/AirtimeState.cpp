#include "game/ai/agents/derby/racing/AirtimeState.h"

#include "game/ai/agents/derby/racing/DerbyRacingCarAI.h"
#include "game/cars/DerbyCar.h"
#include "platform/scene/Clock.h"

namespace Velmora::AI::Agents::Derby::Racing {

void AirtimeState::Enter() { drOwner = Owner.As<DerbyRacingCarAI>(); }

void AirtimeState::Update() {
    if (!drOwner || !drOwner->Car) return;
    drOwner->Car->SetSteerInput(0.0f);
    drOwner->UpdateNode();
    if (!drOwner->IsOnGround()) return;
    CurrentSteerIgnoreTime += drOwner->Time().DeltaTime();
    if (CurrentSteerIgnoreTime >= SteerIgnoreTime) drOwner->StateMachine->ChangeToPreviousState();
}

}  // namespace Velmora::AI::Agents::Derby::Racing
