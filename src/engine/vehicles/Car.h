#pragma once

#include <vector>

#include "engine/vehicles/CarComponent.h"
#include "engine/vehicles/Vehicle.h"
#include "platform/physics/WheelCollider.h"

namespace TessaroEngine::Vehicles {

class CarCameras;

/// One wheel of a car, in anchor order: 0 and 1 front, 2 and 3 rear.
class WheelData {
public:
    int Index = 0;
    bool IsDriveWheel = false;        ///< receives motor torque
    float SteeringAngleScale = 0.0f;  ///< 1 for steered wheels, 0 otherwise
    Platform::Ref<Platform::WheelCollider> Collider;
    Platform::Vector3 ColliderStartingScale{0.0f};     ///< the collider's local scale at set-up, restored on repair
    Platform::Ref<Platform::SceneObject> ModelAnchor;  ///< the visible wheel hangs under it
    bool IsBroken = false;
    bool IsSlipping = false;  ///< slid sideways in the latest step
    bool IsGrounded = false;  ///< touched the ground in the latest check
    Platform::WheelHit GroundHit;
};

/// A vehicle with wheels and three driver inputs. Every driver talks to a car only through MotorInput, BrakeInput
/// and SteerInput; how they move it is a subclass's business (UpdateMovement).
class Car : public Vehicle {
public:
    /// The wheel positions and visible wheel models; 0 and 1 front, 2 and 3 rear.
    std::vector<Platform::Ref<Platform::SceneObject>> WheelAnchors;

    static void Describe(Platform::Fields<Car>& fields);

    float MotorInput() const { return motorInput; }
    /// −1..1, positive drives forward; stored clamped. A subclass may turn a wish against the travel into braking.
    virtual void SetMotorInput(float value);
    float SteerInput() const { return steerInput; }
    void SetSteerInput(float value);  ///< clamped to −1..1
    float BrakeInput() const { return brakeInput; }
    void SetBrakeInput(float value);  ///< clamped to 0..1
    /// Degrees: steer input × the maximum steering angle.
    float SteerInputAngle() const;
    void SetSteerInputAngle(float degrees);
    float MaxSteeringAngle() const { return GetMaxSteeringAngle(); }
    /// Motor 0 (through SetMotorInput), brake 0, steering 0.
    virtual void ResetInput();

    bool IsGrounded() const { return isGrounded; }
    std::vector<Vehicles::WheelData>& WheelData() { return wheelData; }
    const std::vector<Vehicles::WheelData>& WheelData() const { return wheelData; }

    /// Typed views of the components: null when the component is missing or of another kind.
    CarDamage* VehicleDamage() const { return carDamage.Get(); }
    CarVisuals* VehicleVisuals() const { return carVisuals.Get(); }
    CarAudio* VehicleAudio() const { return carAudio.Get(); }
    Vehicles::CarCameras* CarCameras() const;

    /// Rebuilds the wheel list from the anchors.
    virtual void SetupWheels();
    /// Asks every wheel for its ground hit; the car is grounded when all touch (a car without wheels is).
    virtual void UpdateIsGrounded();

protected:
    void OnCreate() override;
    void AssignVehicleComponents() override;
    void OnPhysicsStep() override;
    /// Turns the inputs into movement.
    virtual void UpdateMovement() = 0;
    /// Degrees.
    virtual float GetMaxSteeringAngle() const = 0;

    /// For subclasses that set inputs by their own rules.
    void StoreMotorInput(float value) { motorInput = value; }

private:
    std::vector<Vehicles::WheelData> wheelData;
    float motorInput = 0.0f;
    float steerInput = 0.0f;
    float brakeInput = 0.0f;
    bool isGrounded = false;
    Platform::Ref<CarDamage> carDamage;
    Platform::Ref<CarVisuals> carVisuals;
    Platform::Ref<CarAudio> carAudio;
    Platform::Ref<Vehicles::CarCameras> carCameras;
};

}  // namespace TessaroEngine::Vehicles
