#pragma once

#include "platform/scene/Fields.h"

namespace Velmora::AI {

/// How a racing driver judges the coming bend. The assessment is (1 - closeness) x |bearing| x km/h, where closeness
/// is the time to reach the node over EtaResponseTime; the driver lifts above ReduceMotorAtAggro and brakes fully
/// above BrakeAtAggro. Bearings below NonCareAngle count less.
struct RaceCarAISettings {
    float NodeReachDistance = 10.0f;          ///< m; a path node counts as reached nearer than this
    float EtaResponseTime = 7.0f;             ///< s; time to arrival at the node at which the driver starts to react
    float ReduceMotorAtAggro = 600.0f;        ///< assessment above which the throttle is reduced
    float MotorReductionPer100Aggro = 0.05f;  ///< throttle taken off per 100 of assessment above ReduceMotorAtAggro
    float BrakeAtAggro = 1400.0f;             ///< assessment above which the driver brakes fully
    float NonCareAngle = 15.0f;               ///< degrees; bearings below this are partly ignored
    float AggroReductionPerNonCareDegree = 30.0f;  ///< assessment removed per degree below NonCareAngle

    static void Describe(Platform::Fields<RaceCarAISettings>& fields);

    /// Each field lerped from one record to the other, t clamped to 0..1.
    static RaceCarAISettings Lerp(const RaceCarAISettings& from, const RaceCarAISettings& to, float t);
};

}  // namespace Velmora::AI
