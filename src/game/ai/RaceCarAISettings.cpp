/*
 * Exposes the racing thresholds as named fields and blends two such records into one. Describe and
 * Lerp both go through the fields by hand, so a new field has to be added to each.
 */
#include "game/ai/RaceCarAISettings.h"

#include "platform/math/Math.h"

namespace Velmora::AI {

void RaceCarAISettings::Describe(Platform::Fields<RaceCarAISettings>& fields) {
    fields.Add("NodeReachDistance", &RaceCarAISettings::NodeReachDistance);
    fields.Add("EtaResponseTime", &RaceCarAISettings::EtaResponseTime);
    fields.Add("ReduceMotorAtAggro", &RaceCarAISettings::ReduceMotorAtAggro);
    fields.Add("MotorReductionPer100Aggro", &RaceCarAISettings::MotorReductionPer100Aggro);
    fields.Add("BrakeAtAggro", &RaceCarAISettings::BrakeAtAggro);
    fields.Add("NonCareAngle", &RaceCarAISettings::NonCareAngle);
    fields.Add("AggroReductionPerNonCareDegree", &RaceCarAISettings::AggroReductionPerNonCareDegree);
}

// With BrakeAtAggro 1400 and 2000 at the two ends, t = 0.25 gives 1550. The using-declaration is
// needed because a plain Lerp in here would otherwise name this member function.
RaceCarAISettings RaceCarAISettings::Lerp(const RaceCarAISettings& from, const RaceCarAISettings& to, float t) {
    using Platform::Math::Lerp;  // clamps t to 0..1
    // Starts from the field defaults, so a field not blended below would ignore both records.
    RaceCarAISettings result;
    result.NodeReachDistance = Lerp(from.NodeReachDistance, to.NodeReachDistance, t);
    result.EtaResponseTime = Lerp(from.EtaResponseTime, to.EtaResponseTime, t);
    result.ReduceMotorAtAggro = Lerp(from.ReduceMotorAtAggro, to.ReduceMotorAtAggro, t);
    result.MotorReductionPer100Aggro = Lerp(from.MotorReductionPer100Aggro, to.MotorReductionPer100Aggro, t);
    result.BrakeAtAggro = Lerp(from.BrakeAtAggro, to.BrakeAtAggro, t);
    result.NonCareAngle = Lerp(from.NonCareAngle, to.NonCareAngle, t);
    result.AggroReductionPerNonCareDegree =
        Lerp(from.AggroReductionPerNonCareDegree, to.AggroReductionPerNonCareDegree, t);
    return result;
}

}  // namespace Velmora::AI
