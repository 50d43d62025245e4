#pragma once

#include "engine/vehicles/drive/DriveSystem.h"
#include "platform/math/Curve.h"

namespace TessaroEngine::Vehicles {

class SimulatedGearbox;

/// The engine of a drive train: an RPM progress between idle (0) and the maximum revolutions (1), and a torque
/// curve over it. The car writes its torque and its top speed into the engine every physics step.
class Engine : public DriveComponent {
public:
    float MaxTorque = 2000.0f;    ///< N·m at normalised torque 1
    float MaxSpeedKmh = 150.0f;   ///< km/h; the gears' speed bands are fractions of it
    float IdleRpm = 800.0f;       ///< revolutions per minute; only IdleRpm / MaxRpm is used
    float MaxRpm = 7500.0f;       ///< revolutions per minute
    Platform::Curve TorqueCurve;  ///< normalised torque over RPM progress; empty until defaults are applied

    static void Describe(Platform::Fields<Engine>& fields);

    /// 0 at idle or below, 1 at the maximum revolutions.
    float RpmProgress() const { return rpmProgress; }
    void SetRpmProgress(float value) { rpmProgress = value; }
    /// IdleRpm / MaxRpm (0 without a maximum).
    float IdleFraction() const { return MaxRpm > 0.0f ? IdleRpm / MaxRpm : 0.0f; }

    /// The torque curve at the progress, kept within 0..1 where the curve overshoots between keys.
    float GetNormalizedTorque() const { return GetNormalizedTorque(rpmProgress); }
    float GetNormalizedTorque(float targetRpmProgress) const;
    /// N·m: the normalised torque times MaxTorque.
    float GetTorque() const { return GetTorque(rpmProgress); }
    float GetTorque(float targetRpmProgress) const { return GetNormalizedTorque(targetRpmProgress) * MaxTorque; }

    /// Rises steeply from idle to full torque at 0.18, holds it to 0.43 and falls off toward the red line.
    static Platform::Curve CreateDefaultTorqueCurve();

    void Update() override { UpdateRpmProgress(); }
    void ApplyDefaults() override;
    void AppendDebug(std::string& sb) const override;

protected:
    virtual void UpdateRpmProgress() = 0;

private:
    float rpmProgress = 0.0f;
};

/// An engine whose revolutions follow the car's speed within the current gear's speed band, winding toward that
/// target at a fixed rate, and toward idle while the gearbox shifts. It needs a simulated gearbox beside it.
class SimulatedEngine : public Engine {
public:
    float RpmWindSpeed = 1.0f;  ///< progress per second

    static void Describe(Platform::Fields<SimulatedEngine>& fields);

    void Start() override;
    /// The progress the engine winds toward at the given signed speed: its place in the current gear's band, at
    /// least the idle fraction; the idle fraction while shifting or without a gearbox.
    float TargetRpmProgress(float speedKmh) const;
    float CurrentTargetRpmProgress() const { return targetRpmProgress; }

protected:
    void UpdateRpmProgress() override;

private:
    Platform::Ref<SimulatedGearbox> simulatedGearbox;
    float targetRpmProgress = 0.0f;
};

}  // namespace TessaroEngine::Vehicles
