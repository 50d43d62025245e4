/*
 * Stores the vehicle before running the set-up hook, so OnVehicleSet can already use Vehicle();
 * binding again runs the hook again.
 */
#include "engine/vehicles/VehicleComponent.h"

#include "engine/vehicles/Vehicle.h"

namespace TessaroEngine::Vehicles {

Vehicles::Vehicle* VehicleComponent::Vehicle() const { return vehicle.Get(); }

void VehicleComponent::SetVehicle(Vehicles::Vehicle* newVehicle) {
    vehicle = newVehicle;
    OnVehicleSet();
}

void VehicleComponent::ForceAttach() {
    if (Vehicles::Vehicle* found = GetComponent<Vehicles::Vehicle>()) SetVehicle(found);
}

}  // namespace TessaroEngine::Vehicles
