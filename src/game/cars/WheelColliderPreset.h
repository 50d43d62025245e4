#pragma once

#include "platform/math/Math.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Fields.h"

namespace Velmora::Cars {

/// A suspension spring as a preset writes it; a bare record is all zero.
struct WheelSuspensionSpring {
    float Spring = 0.0f;          ///< N/m
    float Damper = 0.0f;          ///< N·s/m
    float TargetPosition = 0.0f;  ///< 0 fully extended .. 1 fully compressed

    static void Describe(Platform::Fields<WheelSuspensionSpring>& fields);
    /// Each field interpolated without clamping t.
    static Platform::SuspensionSpring Lerp(const WheelSuspensionSpring& from, const WheelSuspensionSpring& to, float t);
};

/// A tyre's friction curve as a preset writes it; a bare record is all zero.
struct WheelFrictionPreset {
    float ExtremumSlip = 0.0f;
    float ExtremumValue = 0.0f;
    float AsymptoteSlip = 0.0f;
    float AsymptoteValue = 0.0f;
    float Stiffness = 0.0f;

    static void Describe(Platform::Fields<WheelFrictionPreset>& fields);
    /// Each field interpolated without clamping t.
    static Platform::WheelFrictionCurve Lerp(const WheelFrictionPreset& from, const WheelFrictionPreset& to, float t);
};

/// Everything a preset sets on one wheel collider.
struct WheelColliderPreset {
    float Mass = 20.0f;                  ///< kg
    float Radius = 0.35f;                ///< m
    float WheelDampingRate = 0.25f;      ///< N·m·s
    float SuspensionDistance = 0.3f;     ///< m
    float ForceAppPointDistance = 0.0f;  ///< m
    Platform::Vector3 Center{0.0f};      ///< m, local
    WheelSuspensionSpring Suspension{35000.0f, 4500.0f, 0.5f};
    WheelFrictionPreset ForwardFriction{0.4f, 1.5f, 0.8f, 1.0f, 1.0f};
    WheelFrictionPreset SidewaysFriction{0.15f, 0.9f, 1.0f, 0.9f, 1.0f};

    static void Describe(Platform::Fields<WheelColliderPreset>& fields);
    /// Sets every parameter of the collider to its value between the two presets at t, without clamping t.
    static void Apply(Platform::WheelCollider& wheelCollider, const WheelColliderPreset& from,
                      const WheelColliderPreset& to, float t);
};

}  // namespace Velmora::Cars
