/*
 * Blends two wheel presets into live wheel collider settings. Apply takes the two ends and a
 * factor t, interpolates the plain values itself and hands the spring and the two friction curves
 * to the Lerp helpers, which return platform structs. The same t drives all values, so a wheel
 * moves from one preset to the other as a whole. The presets are only read; the collider is the
 * one thing changed.
 */
#include "game/cars/WheelColliderPreset.h"

namespace Velmora::Cars {

using Platform::Math::LerpUnclamped;

void WheelSuspensionSpring::Describe(Platform::Fields<WheelSuspensionSpring>& fields) {
    fields.Add("Spring", &WheelSuspensionSpring::Spring)
        .Add("Damper", &WheelSuspensionSpring::Damper)
        .Add("TargetPosition", &WheelSuspensionSpring::TargetPosition);
}

// At t = 0 this gives the first spring and at t = 1 the second. From 30000 to 40000, t = 0.5 gives
// 35000, and t = 1.2 goes past the end to 42000.
Platform::SuspensionSpring WheelSuspensionSpring::Lerp(const WheelSuspensionSpring& from,
                                                       const WheelSuspensionSpring& to, float t) {
    Platform::SuspensionSpring spring;
    spring.Spring = LerpUnclamped(from.Spring, to.Spring, t);
    spring.Damper = LerpUnclamped(from.Damper, to.Damper, t);
    spring.TargetPosition = LerpUnclamped(from.TargetPosition, to.TargetPosition, t);
    return spring;
}

void WheelFrictionPreset::Describe(Platform::Fields<WheelFrictionPreset>& fields) {
    fields.Add("ExtremumSlip", &WheelFrictionPreset::ExtremumSlip)
        .Add("ExtremumValue", &WheelFrictionPreset::ExtremumValue)
        .Add("AsymptoteSlip", &WheelFrictionPreset::AsymptoteSlip)
        .Add("AsymptoteValue", &WheelFrictionPreset::AsymptoteValue)
        .Add("Stiffness", &WheelFrictionPreset::Stiffness);
}

// The peak and the tail of the curve are blended point by point, slip and grip value separately.
// An extremum slip of 0.4 against 0.6 at t = 0.5 therefore puts the peak at 0.5.
Platform::WheelFrictionCurve WheelFrictionPreset::Lerp(const WheelFrictionPreset& from, const WheelFrictionPreset& to,
                                                       float t) {
    Platform::WheelFrictionCurve curve;
    curve.ExtremumSlip = LerpUnclamped(from.ExtremumSlip, to.ExtremumSlip, t);
    curve.ExtremumValue = LerpUnclamped(from.ExtremumValue, to.ExtremumValue, t);
    curve.AsymptoteSlip = LerpUnclamped(from.AsymptoteSlip, to.AsymptoteSlip, t);
    curve.AsymptoteValue = LerpUnclamped(from.AsymptoteValue, to.AsymptoteValue, t);
    curve.Stiffness = LerpUnclamped(from.Stiffness, to.Stiffness, t);
    return curve;
}

// The spring and both friction curves are registered as whole records, each of which has a
// Describe of its own.
void WheelColliderPreset::Describe(Platform::Fields<WheelColliderPreset>& fields) {
    fields.Add("Mass", &WheelColliderPreset::Mass)
        .Add("Radius", &WheelColliderPreset::Radius)
        .Add("WheelDampingRate", &WheelColliderPreset::WheelDampingRate)
        .Add("SuspensionDistance", &WheelColliderPreset::SuspensionDistance)
        .Add("ForceAppPointDistance", &WheelColliderPreset::ForceAppPointDistance)
        .Add("Center", &WheelColliderPreset::Center)
        .Add("Suspension", &WheelColliderPreset::Suspension)
        .Add("ForwardFriction", &WheelColliderPreset::ForwardFriction)
        .Add("SidewaysFriction", &WheelColliderPreset::SidewaysFriction);
}

// The result depends only on the presets and t, not on what the collider held before, so applying
// again with another t does not build up. A t outside 0..1 extrapolates: masses of 20 and 30 at t
// = -1 give 10.
void WheelColliderPreset::Apply(Platform::WheelCollider& wheelCollider, const WheelColliderPreset& from,
                                const WheelColliderPreset& to, float t) {
    wheelCollider.Mass = LerpUnclamped(from.Mass, to.Mass, t);
    wheelCollider.Radius = LerpUnclamped(from.Radius, to.Radius, t);
    wheelCollider.WheelDampingRate = LerpUnclamped(from.WheelDampingRate, to.WheelDampingRate, t);
    wheelCollider.SuspensionDistance = LerpUnclamped(from.SuspensionDistance, to.SuspensionDistance, t);
    wheelCollider.ForceAppPointDistance = LerpUnclamped(from.ForceAppPointDistance, to.ForceAppPointDistance, t);
    wheelCollider.Center = Platform::Math::LerpUnclamped(from.Center, to.Center, t);
    wheelCollider.SuspensionSpring = WheelSuspensionSpring::Lerp(from.Suspension, to.Suspension, t);
    wheelCollider.ForwardFriction = WheelFrictionPreset::Lerp(from.ForwardFriction, to.ForwardFriction, t);
    wheelCollider.SidewaysFriction = WheelFrictionPreset::Lerp(from.SidewaysFriction, to.SidewaysFriction, t);
}

}  // namespace Velmora::Cars
