#include "engine/vehicles/VehicleTypes.h"

#include "engine/camera/CarFirstPersonCamera.h"
#include "engine/vehicles/Vehicles.h"
#include "platform/scene/Registry.h"

namespace TessaroEngine::Vehicles {

void RegisterVehicleTypes() {
    using Platform::Component;
    using Platform::RegisterType;
    RegisterType<VehicleComponent, Component>();
    RegisterType<Vehicle, Gameplay::Controllable>();
    RegisterType<Car, Vehicle>();
    RegisterType<VehicleDamage, VehicleComponent>();
    RegisterType<VehicleVisuals, VehicleComponent>();
    RegisterType<CarComponent, VehicleComponent>();
    RegisterType<CarDamage, VehicleDamage>();
    RegisterType<CarVisuals, VehicleVisuals>();
    RegisterType<CarAudio, VehicleComponent>();
    RegisterType<CarCameras, VehicleComponent>();
    RegisterType<DebugCarController, Component>();
    RegisterType<BoxColliderSplitter, Component>();
    RegisterType<VehiclePart, Component>();
    RegisterType<StaticVehiclePart, VehiclePart>();
    RegisterType<JointVehiclePart, VehiclePart>();
    RegisterType<HingePlaceholder, Component>();
    RegisterType<MeshDeformer, Component>();

    Cameras::CarFirstPersonCamera::SetHoodAnchorLookup(&CarCameras::FindHoodAnchor);
}

}  // namespace TessaroEngine::Vehicles
