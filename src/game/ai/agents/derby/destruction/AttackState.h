#pragma once

#include "game/ai/agents/derby/ApproachState.h"
#include "platform/base/Event.h"

namespace TessaroEngine::Vehicles {
class Car;
struct DamageInformation;
}  // namespace TessaroEngine::Vehicles

namespace Velmora::AI::Agents::Derby::Destruction {
class DestructionDerbyCarAI;
}

namespace Velmora::AI::Agents::Derby::Destruction::BehaviourStates {

/// Rams the target: approaches it, backs off after each contact with it (until 10 m away or 3 s on), and flees for
/// 10 s when hit by another car at critical health (below 80% for a mild driver, below 50% for a normal one; an
/// aggressive driver never flees).
class AttackState : public ApproachState {
public:
    static constexpr float BackOffDistance = 10.0f;           ///< m
    static constexpr float MildCriticalHealthShare = 0.8f;    ///< of the maximum health
    static constexpr float NormalCriticalHealthShare = 0.5f;  ///< of the maximum health

    void Enter() override;
    void Exit() override;
    void OnTargetHit(TessaroEngine::Vehicles::Car* car);
    void OnHitByCar(const TessaroEngine::Vehicles::DamageInformation& information);
    bool IsAtCriticalHealth() const;

protected:
    Platform::Ref<DestructionDerbyCarAI> ddOwner;

private:
    Platform::EventToken targetHitToken;
    Platform::EventToken hitByCarToken;
};

}  // namespace Velmora::AI::Agents::Derby::Destruction::BehaviourStates
