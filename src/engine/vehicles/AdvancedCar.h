#pragma once

#include <memory>
#include <vector>

#include "engine/vehicles/Car.h"
#include "engine/vehicles/CarSetups.h"
#include "engine/vehicles/drive/DriveSystem.h"
#include "platform/physics/WheelCollider.h"

namespace TessaroEngine::Vehicles {

class AdvancedCarAudio;
class AdvancedCarDamage;
class AdvancedCarVisuals;

/// The car that the game drives: four physics wheel colliders, 0 and 1 the steered front pair, 2 and 3 the driven
/// rear pair. Each physics step it measures its speed and grounding, turns the motor, brake and steering inputs into
/// wheel torques and steering angles, caps its speed, may help the body follow its heading, notes sideways slip and
/// presses itself down with its speed. Forward drive comes from its own copy of a drive train; reverse and brake
/// torque straight from its setups, which the tuning presets overwrite.
class AdvancedCar : public Car {
public:
    /// In the order of the wheel anchors.
    std::vector<Platform::Ref<Platform::WheelCollider>> WheelColliders;
    Vehicles::SteeringSetup SteeringSetup;
    Vehicles::EngineSetup EngineSetup;
    Vehicles::BrakeSetup BrakeSetup;
    Vehicles::PhysicsSetup PhysicsSetup;
    HandlingSystemSetup HandlingSystems;
    Vehicles::DebugOptions DebugOptions;
    /// The drive-train asset this car's own drive system is copied from; none gives simulated defaults.
    Platform::Ref<Vehicles::DriveSystem> DriveSystemTemplate;

    /// Motor inputs and speeds smaller than these count as none.
    static constexpr float InputDeadZone = 0.001f;
    static constexpr float OpposingSpeedKmh = 1.0f;  ///< km/h above which a wish against the travel brakes

    static void Describe(Platform::Fields<AdvancedCar>& fields);

    AdvancedCar();
    ~AdvancedCar() override;

    /// The car's own drive system, made on creation.
    Vehicles::DriveSystem* DriveSystem() const { return driveSystem.get(); }
    int TotalDriveWheels() const { return totalDriveWheels; }
    /// Any grounded wheel slid sideways in the latest step.
    bool IsSlipping() const { return isSlipping; }

    /// Typed views of the components; null when missing or of another kind.
    AdvancedCarDamage* VehicleDamage() const;
    AdvancedCarVisuals* VehicleVisuals() const;
    AdvancedCarAudio* VehicleAudio() const;

    /// A wish against the travel above 1 km/h becomes full brake and no motor; otherwise stored clamped.
    void SetMotorInput(float value) override;
    /// The anchors' wheel data, then each collider moved onto its anchor: rear wheels driven, front ones steered.
    void SetupWheels() override;
    /// Body mass and drag from PhysicsSetup, then the centre of mass.
    virtual void ConfigureRigidbody();
    /// Faster than MaxSpeedKmh forward or MaxReverseSpeedKmh backward (both strict).
    bool GetIsExceedingMaxSpeed() const;
    /// Degrees: the steering limit at the current speed.
    float SteeringLimit() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void AssignVehicleComponents() override;
    void OnPhysicsStep() override;
    void UpdateMovement() override;
    /// Degrees: the upper end of SteeringSetup.AngleRange, what steer input 1 means in degrees.
    float GetMaxSteeringAngle() const override;
    /// Pulls a wheel's steer angle toward its share of the target at the rate (1/s).
    virtual void UpdateSteering(Vehicles::WheelData& wheel, float targetSteeringAngle, float rate);

    void CapSpeed();
    void UpdateSteering();
    void UpdateSteeringHelper();
    void UpdateIsSlipping();
    void AddDownForce();
    /// Whether the car's damage component says it is wrecked.
    bool IsWrecked() const;

private:
    std::unique_ptr<Vehicles::DriveSystem> driveSystem;
    int totalDriveWheels = 0;
    bool isSlipping = false;
    float previousYaw = 0.0f;  ///< degrees, at the end of the latest helper step
    Platform::Ref<AdvancedCarDamage> advancedDamage;
    Platform::Ref<AdvancedCarVisuals> advancedVisuals;
    Platform::Ref<AdvancedCarAudio> advancedAudio;
};

}  // namespace TessaroEngine::Vehicles
