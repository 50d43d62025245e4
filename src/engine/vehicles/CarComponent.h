#pragma once

#include "engine/vehicles/VehicleComponent.h"
#include "engine/vehicles/damage/VehicleDamage.h"
#include "engine/vehicles/presentation/VehicleVisuals.h"

namespace TessaroEngine::Vehicles {

/// The base of components that belong to a car (the tuning configurator, say).
class CarComponent : public VehicleComponent {};

/// The damage kind of a car; the advanced car's damage adds wheels.
class CarDamage : public VehicleDamage {
protected:
    CarDamage() = default;
};

/// The visuals kind of a car.
class CarVisuals : public VehicleVisuals {
public:
    /// Where the hood view sits; none here. The advanced car's visuals name their anchor.
    virtual Platform::SceneObject* HoodCameraAnchor() const { return nullptr; }

protected:
    CarVisuals() = default;
};

/// The sound of a car.
class CarAudio : public VehicleComponent {
protected:
    CarAudio() = default;
};

}  // namespace TessaroEngine::Vehicles
