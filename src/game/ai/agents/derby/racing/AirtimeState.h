#pragma once

#include "game/ai/agents/derby/DerbyCarAI.h"

namespace Velmora::AI::Agents::Derby::Racing {

class DerbyRacingCarAI;

/// In the air after a jump: no steering (throttle and brake keep their take-off values), the node still advances;
/// 0.05 s of grounded steps after landing, the previous state resumes. A car still not down on all its wheels after
/// 3 s is not flying but hung up (a wheel over a wreck or a kerb): it resumes too, and its stuck check gets it out.
class AirtimeState : public DerbyCarAI::DerbyState {
public:
    static constexpr float SteerIgnoreTime = 0.05f;  ///< s grounded before path following resumes
    static constexpr float MaxAirTime = 3.0f;        ///< s; no jump of a track lasts that long

    float CurrentSteerIgnoreTime = 0.0f;  ///< s
    float CurrentAirTime = 0.0f;          ///< s in the state

    void Enter() override;
    void Update() override;

protected:
    Platform::Ref<DerbyRacingCarAI> drOwner;
};

}  // namespace Velmora::AI::Agents::Derby::Racing
