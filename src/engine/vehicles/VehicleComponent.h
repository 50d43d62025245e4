#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"

namespace TessaroEngine::Vehicles {

class Vehicle;

/// The base of every component that belongs to a vehicle. The vehicle binds it once, on its own creation, in a
/// fixed order (damage, visuals, then what the vehicle kind asks for); OnVehicleSet is where a kind sets itself up.
class VehicleComponent : public Platform::Component {
public:
    /// The owning vehicle; null until bound.
    Vehicles::Vehicle* Vehicle() const;
    /// Binds to a vehicle and runs OnVehicleSet.
    void SetVehicle(Vehicles::Vehicle* newVehicle);
    /// Binds to the vehicle on its own scene object, if there is one; otherwise does nothing.
    void ForceAttach();

protected:
    /// Runs once the vehicle is known; empty here.
    virtual void OnVehicleSet() {}

private:
    friend class Vehicle;
    Platform::Ref<Vehicles::Vehicle> vehicle;
};

}  // namespace TessaroEngine::Vehicles
