/*
 * Hands a car's camera controllers to the scene's camera and points that camera at the car, on
 * binding if ActivateOnAwake is set or later through ActivateCamera. FindHoodAnchor stands apart:
 * a static lookup from an object to the anchor its car visuals name, using none of this
 * component's state.
 */
#include "engine/vehicles/presentation/CarCameras.h"

#include "engine/camera/CameraManager.h"
#include "engine/vehicles/Car.h"
#include "platform/base/Log.h"

namespace TessaroEngine::Vehicles {

void CarCameras::Describe(Platform::Fields<CarCameras>& fields) {
    fields.Add("ActivateOnAwake", &CarCameras::ActivateOnAwake);
    fields.Add("CameraControllers", &CarCameras::CameraControllers);
}

void CarCameras::OnVehicleSet() {
    if (ActivateOnAwake) ActivateCamera();
}

void CarCameras::ActivateCamera() {
    Cameras::CameraManager* manager = Cameras::CameraManager::Instance();
    Cameras::CameraInterface* cameraInterface = manager ? manager->CameraInterface() : nullptr;
    if (!cameraInterface) {
        Platform::Log::WarningFormat("No camera to follow {0}; its cameras stay off.", Owner().Name);
        return;
    }
    for (const auto& controller : CameraControllers) {
        if (!controller) {
            Platform::Log::WarningFormat("Missing camera controller on {0}; skipped.", Owner().Name);
            continue;
        }
        cameraInterface->AddCameraController(*controller);
    }
    // The controllers go in first, so that a chase view among them is there to be selected.
    cameraInterface->SetCameraByType(Cameras::CameraType::ThirdPerson);
    const Vehicles::Vehicle* vehicle = Vehicle();
    // Without a vehicle the target handed over is null.
    cameraInterface->SetTarget(vehicle ? vehicle->COM.Get() : nullptr);
}

Platform::SceneObject* CarCameras::FindHoodAnchor(Platform::SceneObject& car) {
    const Car* found = car.GetComponent<Car>();
    const CarVisuals* visuals = found ? found->VehicleVisuals() : nullptr;
    return visuals ? visuals->HoodCameraAnchor() : nullptr;
}

}  // namespace TessaroEngine::Vehicles
