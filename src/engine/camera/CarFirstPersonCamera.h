#pragma once

#include "engine/camera/CameraController.h"

namespace TessaroEngine::Cameras {

/// A hood view: the camera sits on an anchor of the car, with no smoothing. On activation it asks the car for its
/// hood-camera anchor; without one the camera takes the target's own pose.
class CarFirstPersonCamera : public CameraController {
public:
    /// The hood anchor; replaced on activation when the target's car has one.
    Platform::Ref<Platform::SceneObject> HoodTransform;

    /// Finds the hood-camera anchor of the car whose object is given, or null. The vehicle code sets it when it
    /// registers its types (the camera code builds before vehicles and does not know them). It is code, not state,
    /// so it belongs to the process rather than to a run.
    using HoodAnchorLookup = Platform::SceneObject* (*)(Platform::SceneObject& car);
    static void SetHoodAnchorLookup(HoodAnchorLookup lookup) { hoodAnchorLookup = lookup; }

    static void Describe(Platform::Fields<CarFirstPersonCamera>& fields);

    void OnCameraActivated() override;

protected:
    void OnLateFrame() override;

private:
    static inline HoodAnchorLookup hoodAnchorLookup = nullptr;
};

}  // namespace TessaroEngine::Cameras
