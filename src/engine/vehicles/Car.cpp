/*
 * Stores the driver's inputs, builds the wheel records from the anchors and splits each physics
 * step into a ground check and then the subclass's movement, so the movement code sees this step's
 * contacts. The wheel list is built before the base creation step, because that step binds the
 * components and their set-up may walk the wheels.
 */
#include "engine/vehicles/Car.h"

#include <algorithm>

#include "engine/vehicles/presentation/CarCameras.h"

namespace TessaroEngine::Vehicles {

void Car::Describe(Platform::Fields<Car>& fields) { fields.Add("WheelAnchors", &Car::WheelAnchors); }

void Car::SetMotorInput(float value) { motorInput = std::clamp(value, -1.0f, 1.0f); }

void Car::SetSteerInput(float value) { steerInput = std::clamp(value, -1.0f, 1.0f); }

void Car::SetBrakeInput(float value) { brakeInput = std::clamp(value, 0.0f, 1.0f); }

float Car::SteerInputAngle() const { return steerInput * GetMaxSteeringAngle(); }

// With a maximum of 40 degrees, a wish of 20 is stored as 0.5; a wish of 60 gives 1.5, is clamped
// to 1 and reads back as 40.
void Car::SetSteerInputAngle(float degrees) {
    const float maximum = GetMaxSteeringAngle();
    // Without a steering range any wish is full lock its way (or none).
    SetSteerInput(maximum != 0.0f ? degrees / maximum : (degrees > 0.0f ? 1.0f : (degrees < 0.0f ? -1.0f : 0.0f)));
}

void Car::ResetInput() {
    SetMotorInput(0.0f);
    SetBrakeInput(0.0f);
    SetSteerInput(0.0f);
}

Vehicles::CarCameras* Car::CarCameras() const { return carCameras.Get(); }

void Car::OnCreate() {
    SetupWheels();
    Vehicle::OnCreate();
}

void Car::SetupWheels() {
    wheelData.clear();
    wheelData.reserve(WheelAnchors.size());
    for (std::size_t i = 0; i < WheelAnchors.size(); ++i) {
        Vehicles::WheelData wheel;
        wheel.Index = static_cast<int>(i);
        wheel.ModelAnchor = WheelAnchors[i];
        wheelData.push_back(std::move(wheel));
    }
}

void Car::AssignVehicleComponents() {
    carAudio = GetVehicleComponent<CarAudio>();
    carCameras = GetVehicleComponent<Vehicles::CarCameras>();
    // The base has already fetched damage and visuals, so they are only narrowed here. Fetching
    // them again would list them twice and run their set-up twice.
    carDamage = dynamic_cast<CarDamage*>(Vehicle::VehicleDamage());
    carVisuals = dynamic_cast<CarVisuals*>(Vehicle::VehicleVisuals());
}

void Car::OnPhysicsStep() {
    UpdateIsGrounded();
    UpdateMovement();
}

void Car::UpdateIsGrounded() {
    isGrounded = true;
    for (Vehicles::WheelData& wheel : wheelData) {
        const Platform::WheelCollider* collider = wheel.Collider.Get();
        // Clearing first keeps a wheel without a collider from holding on to an earlier hit.
        wheel.GroundHit = Platform::WheelHit{};
        wheel.IsGrounded = collider && collider->GetGroundHit(wheel.GroundHit);
        if (!wheel.IsGrounded) isGrounded = false;
    }
}

}  // namespace TessaroEngine::Vehicles
