/*
 * Holds the camera on a hood anchor or, without one, on the target itself. Activation looks the
 * anchor up, and the late frame step copies its pose.
 */
#include "engine/camera/CarFirstPersonCamera.h"

namespace TessaroEngine::Cameras {

void CarFirstPersonCamera::Describe(Platform::Fields<CarFirstPersonCamera>& fields) {
    fields.Add("HoodTransform", &CarFirstPersonCamera::HoodTransform);
}

void CarFirstPersonCamera::OnCameraActivated() {
    // The target is the car's centre-of-mass anchor, a child of the car.
    Platform::SceneObject* target = Target();
    Platform::SceneObject* car = target ? target->Parent() : nullptr;
    if (!car || !hoodAnchorLookup) return;
    // A lookup that finds nothing keeps the anchor already set. A change of target alone does not
    // repeat the lookup; the next activation does.
    if (Platform::SceneObject* anchor = hoodAnchorLookup(*car)) HoodTransform = anchor;
}

void CarFirstPersonCamera::OnLateFrame() {
    Platform::SceneObject* target = Target();
    Platform::SceneObject* camera = CameraTransform();
    if (!target || !camera) return;
    Platform::SceneObject* anchor = HoodTransform ? HoodTransform.Get() : target;
    camera->SetPosition(anchor->Position());
    camera->SetRotation(anchor->Rotation());
}

}  // namespace TessaroEngine::Cameras
