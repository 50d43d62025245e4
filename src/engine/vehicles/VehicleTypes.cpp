/*
 * Registers the vehicle types together with their base types, then gives the first-person camera
 * its way to find a hood anchor. Where a base is itself registered here, it comes before the types
 * derived from it, and new entries should keep that order. The base named in a call repeats the
 * C++ inheritance, so a changed base class has to be changed here as well.
 */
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
    // Not a common base of the car kinds: damage, visuals, audio and cameras all derive from other
    // classes.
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

    // The advanced car, its drive train (data assets) and its handling correctors.
    Platform::RegisterRootType<DriveSystem>();
    Platform::RegisterRootType<DriveComponent>();
    RegisterType<Engine, DriveComponent>();
    RegisterType<SimulatedEngine, Engine>();
    RegisterType<Gearbox, DriveComponent>();
    // The template instance is registered as a type of its own, which keeps the chain from
    // SimulatedGearbox through Gearbox to DriveComponent complete.
    RegisterType<DynamicGearbox<SimulatedGear>, Gearbox>();
    RegisterType<SimulatedGearbox, DynamicGearbox<SimulatedGear>>();
    RegisterType<AdvancedCar, Car>();
    RegisterType<AdvancedCarDamage, CarDamage>();
    RegisterType<WheelPart, StaticVehiclePart>();
    RegisterType<AdvancedCarVisuals, CarVisuals>();
    RegisterType<AdvancedCarAudio, CarAudio>();
    RegisterType<AntiRollbar, Component>();
    RegisterType<WheelFrictionCorrection, Component>();
    RegisterType<TurningCircleCorrector, Component>();

    // Hands over only the function's address; no car is looked up at this point.
    Cameras::CarFirstPersonCamera::SetHoodAnchorLookup(&CarCameras::FindHoodAnchor);
}

}  // namespace TessaroEngine::Vehicles
