#pragma once

#include <vector>

#include "engine/camera/CameraController.h"
#include "engine/vehicles/VehicleComponent.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Vehicles {

/// A car's camera set-up: the camera controllers the scene's camera takes for it. It also tells the hood view
/// where a car's hood anchor is (RegisterVehicleTypes hands FindHoodAnchor to the camera code).
class CarCameras : public VehicleComponent {
public:
    bool ActivateOnAwake = false;  ///< take over the scene's camera once bound
    std::vector<Platform::Ref<Cameras::CameraController>> CameraControllers;  ///< templates

    static void Describe(Platform::Fields<CarCameras>& fields);

    /// Adds each controller to the scene's camera interface, selects the chase view and aims it at the COM anchor.
    void ActivateCamera();

    /// The hood anchor that the visuals of the car on an object name (CarVisuals::HoodCameraAnchor); null for an
    /// object without a car, a car without car visuals, or visuals without an anchor.
    static Platform::SceneObject* FindHoodAnchor(Platform::SceneObject& car);

protected:
    void OnVehicleSet() override;
};

}  // namespace TessaroEngine::Vehicles
