#pragma once

// The advanced car's tuning, in five plain records and a set of debug switches. The car reads the records every
// physics step; the tuning presets overwrite them when the car's upgrade levels change.

#include "platform/math/Curve.h"
#include "platform/math/Math.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Vehicles {

/// How far the front wheels turn, and how fast: the limit blends between two angles over a range of speeds.
struct SteeringSetup {
    /// Normalised speed (0 at SpeedRangeKmh.x, 1 at .y) to the blend between AngleRange.x (0) and .y (1).
    Platform::Curve SpeedToAngleCurve = Platform::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    Platform::Vector2 SpeedRangeKmh{20.0f, 100.0f};  ///< km/h mapped to 0 and 1
    Platform::Vector2 AngleRange{20.0f, 40.0f};      ///< degrees at curve values 0 and 1
    float SteeringRiseRate = 2.5f;                   ///< 1/s, share of the way per second while steering
    float SteeringFallRate = 5.0f;                   ///< 1/s, while not steering

    static void Describe(Platform::Fields<SteeringSetup>& fields);
};

struct EngineSetup {
    float AccelerationTorque = 2300.0f;         ///< N·m, the engine's maximum, shared by the drive wheels
    float ReverseAccelerationTorque = 2000.0f;  ///< N·m in all, shared by the drive wheels

    static void Describe(Platform::Fields<EngineSetup>& fields);
};

struct BrakeSetup {
    float BrakeTorque = 20000.0f;      ///< N·m in all, shared by every wheel
    float HandbrakeTorque = 20000.0f;  ///< N·m; carried and tuned, not applied

    static void Describe(Platform::Fields<BrakeSetup>& fields);
};

struct PhysicsSetup {
    float Mass = 1500.0f;              ///< kg, given to the body when the car starts
    float Drag = 0.05f;                ///< 1/s, given to the body when the car starts
    float DownforcePerMs = 150.0f;     ///< N per m/s of speed
    float MaxSpeedKmh = 120.0f;        ///< km/h forward; above it the wheels get no drive
    float MaxReverseSpeedKmh = 60.0f;  ///< km/h backward

    static void Describe(Platform::Fields<PhysicsSetup>& fields);
};

struct HandlingSystemSetup {
    /// Share of each step's change of heading that the body's velocity follows; below 0.001 it is off.
    float SteeringHelper = 0.0f;

    static void Describe(Platform::Fields<HandlingSystemSetup>& fields);
};

/// Display switches that the tuning preset curve copies into the car; the car itself reads none of them.
struct DebugOptions {
    bool ShowDebug = false;
    bool ShowMiscDebug = false;
    bool ShowGearsDebug = false;
    bool ShowInputDebug = false;
    bool ShowRigidbodyDebug = false;
    bool ShowWheelsDebug = false;

    static void Describe(Platform::Fields<DebugOptions>& fields);
    bool operator==(const DebugOptions&) const = default;
};

}  // namespace TessaroEngine::Vehicles
