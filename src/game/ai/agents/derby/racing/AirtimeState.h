#pragma once

#include "game/ai/agents/derby/DerbyCarAI.h"

namespace Velmora::AI::Agents::Derby::Racing {

class DerbyRacingCarAI;

/// In the air after a jump: no steering (throttle and brake keep their take-off values), the node still advances;
/// 0.05 s of grounded steps after landing, the previous state resumes.
class AirtimeState : public DerbyCarAI::DerbyState {
public:
    static constexpr float SteerIgnoreTime = 0.05f;  ///< s grounded before path following resumes

    float CurrentSteerIgnoreTime = 0.0f;  ///< s

    void Enter() override;
    void Update() override;

protected:
    Platform::Ref<DerbyRacingCarAI> drOwner;
};

}  // namespace Velmora::AI::Agents::Derby::Racing
