/*
 * Binds a vehicle to its body and components, then serves speeds and collision events from them.
 * Creation first collects the components into a list and only then binds them, so a component's
 * set-up can already reach the body, the damage and the visuals. Contacts pass through
 * ProcessCollision, which narrows them from any contact to one with another vehicle.
 */
#include "engine/vehicles/Vehicle.h"

#include <cmath>

#include "engine/vehicles/damage/VehicleDamage.h"
#include "engine/vehicles/presentation/VehicleVisuals.h"
#include "platform/scene/Layers.h"

namespace TessaroEngine::Vehicles {

Platform::PerRun<Vehicles::CollisionLogger> Vehicle::collisionLogger;

void Vehicle::Describe(Platform::Fields<Vehicle>& fields) {
    fields.Add("ID", &Vehicle::ID);
    fields.Add("COM", &Vehicle::COM);
}

Vehicles::VehicleDamage* Vehicle::VehicleDamage() const { return vehicleDamage.Get(); }

Vehicles::VehicleVisuals* Vehicle::VehicleVisuals() const { return vehicleVisuals.Get(); }

void Vehicle::OnCreate() {
    Gameplay::Controllable::OnCreate();
    rigidbody = GetComponent<Platform::Rigidbody>();
    ResetCenterOfMass();
    vehicleLayer = Platform::Layers::NameToLayer("Vehicles");
    vehicleComponents.clear();
    vehicleComponents.reserve(InitialComponentCapacity);
    vehicleDamage = GetVehicleComponent<Vehicles::VehicleDamage>();
    vehicleVisuals = GetVehicleComponent<Vehicles::VehicleVisuals>();
    AssignVehicleComponents();
    ActivateVehicleComponents();
}

// Applied a second time so that a COM anchor assigned or moved since creation still counts.
void Vehicle::OnStart() { ResetCenterOfMass(); }

void Vehicle::ActivateVehicleComponents() {
    // A copy: a component's set-up may ask for further components.
    const auto components = vehicleComponents;
    for (const auto& component : components) {
        if (component) component->SetVehicle(this);
    }
}

void Vehicle::ResetCenterOfMass() {
    if (!rigidbody || !COM) return;
    // A local position is relative to the anchor's parent, so COM has to be a direct child of the
    // body's object for the two frames to agree.
    rigidbody->CenterOfMass = COM->LocalPosition();
}

void Vehicle::OnContactBegin(const Platform::Contact& contact) { ProcessCollision(contact); }

void Vehicle::ProcessCollision(const Platform::Contact& contact) {
    // Raised before the filters below, so contacts with walls and props are reported here too.
    OnCollision.Raise(*this, contact);
    Platform::Rigidbody* other = contact.OtherBody.Get();
    if (!other) return;
    // The cheap layer test spares a component lookup for other bodies. An object on the layer
    // without a Vehicle is still dropped afterwards.
    if (other->Owner().Layer != vehicleLayer) return;
    Vehicle* inflicter = other->GetComponent<Vehicle>();
    if (!inflicter) return;
    OnVehicleCollision.Raise(*this, *inflicter, contact);
    OnBump(*inflicter, contact);
}

void Vehicle::OnBump(Vehicle&, const Platform::Contact&) {}

bool Vehicle::HasRecentCollision(const Vehicle& otherVehicle) const {
    // The receiver comes first, in the same order as in RegisterCollision; swapping the two in one
    // place would make the lookup miss.
    return collisionLogger->HasRecentCollision(Owner(), otherVehicle.Owner(), true);
}

void Vehicle::RegisterCollision(Vehicle& otherVehicle) {
    collisionLogger->RegisterCollision(Owner(), otherVehicle.Owner());
}

void Vehicle::UpdateSpeedCalculations() {
    const Platform::Vector3 velocity = rigidbody ? rigidbody->Velocity() : Platform::Vector3(0.0f);
    // Only the share along the forward axis counts: 20 m/s at 60 degrees to it gives 10 m/s, or 36
    // km/h, and a pure sideways slide gives 0.
    speedMs = Platform::Math::Dot(velocity, Owner().Forward());
    speedKmh = speedMs * KmhPerMs;
    absSpeedMs = std::fabs(speedMs);
    absSpeedKmh = std::fabs(speedMs * KmhPerMs);
}

}  // namespace TessaroEngine::Vehicles
