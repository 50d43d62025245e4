#pragma once

#include <vector>

#include "engine/camera/CameraController.h"
#include "engine/vehicles/VehicleComponent.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Vehicles {

/// A car's camera set-up: the camera controllers the scene's camera takes for it, and the hood anchor lookup that
/// the hood view uses to find where to sit.
class CarCameras : public VehicleComponent {
public:
    /// The name of the anchor the hood view sits on, a direct child of the car.
    static constexpr const char* HoodCameraAnchorName = "HoodCamera";

    bool ActivateOnAwake = false;  ///< take over the scene's camera once bound
    std::vector<Platform::Ref<Cameras::CameraController>> CameraControllers;  ///< templates

    static void Describe(Platform::Fields<CarCameras>& fields);

    /// Adds each controller to the scene's camera interface, selects the chase view and aims it at the COM anchor.
    void ActivateCamera();

    /// The hood anchor of the car on an object: what the visuals name, else the child "HoodCamera"; null if none.
    static Platform::SceneObject* FindHoodAnchor(Platform::SceneObject& car);
    /// A car kind whose visuals know a hood anchor sets this (the advanced car's visuals do).
    using HoodAnchorSource = Platform::SceneObject* (*)(Platform::SceneObject& car);
    static void SetHoodAnchorSource(HoodAnchorSource source) { hoodAnchorSource = source; }

protected:
    void OnVehicleSet() override;

private:
    // Code, not state: set once when types are registered, so it belongs to the process.
    static inline HoodAnchorSource hoodAnchorSource = nullptr;
};

}  // namespace TessaroEngine::Vehicles
