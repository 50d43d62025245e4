/*
 * Keeps the camera's controllers in a map by type and switches between them. Initialize and
 * AddCameraController fill the map, and SetCamera records the choice in activeCamera, which
 * SetEnabled and DestroyCameraController consult in turn.
 */
#include "engine/camera/CameraInterface.h"

#include "platform/scene/World.h"

namespace TessaroEngine::Cameras {

void CameraInterface::Initialize() {
    thisCamera = GetComponent<Platform::Camera>();
    thisTransform = &Owner();
    // The camera manager can call this again for the same camera, so the map is rebuilt from the
    // children that exist now.
    cameraControllers.clear();
    for (const auto& child : Owner().Children()) {
        // A destroyed object stays among the children until the end of the frame and would
        // otherwise get back into the map.
        if (child->IsDestroying()) continue;
        auto* controller = child->GetComponent<CameraController>();
        if (!controller) continue;
        cameraControllers[controller->CameraType] = controller;
        child->SetActive(false);
        // Must precede the selection below, because an activation hook may ask for the target
        // through the interface.
        controller->SetCameraInterface(this);
    }
    SetCameraByType(Cameras::CameraType::ThirdPerson);
}

void CameraInterface::SetCamera(CameraController* controller) {
    if (CameraController* previous = activeCamera.Get()) {
        previous->Owner().SetActive(false);
        previous->OnCameraDeactivated();
    }
    activeCamera = controller;
    if (!controller) return;
    controller->Owner().SetActive(isEnabled);
    controller->OnCameraActivated();
}

void CameraInterface::SetCameraByType(Cameras::CameraType type) {
    // A type without a controller leaves the current one active instead of switching to none.
    if (CameraController* controller = GetCameraByType(type)) SetCamera(controller);
}

Cameras::CameraType CameraInterface::CameraType() const {
    CameraController* active = activeCamera.Get();
    return active ? active->CameraType : Cameras::CameraType::None;
}

CameraController* CameraInterface::GetCameraByType(Cameras::CameraType type) const {
    auto it = cameraControllers.find(type);
    return it == cameraControllers.end() ? nullptr : it->second.Get();
}

CameraController* CameraInterface::AddCameraController(const CameraController& controllerTemplate) {
    // If the replaced controller was the active one, no controller is active until the caller
    // selects one.
    DestroyCameraController(controllerTemplate.CameraType);
    Platform::SceneObject& camera = thisTransform ? *thisTransform : Owner();
    auto& copy = static_cast<CameraController&>(GetWorld()->InstantiateComponent(controllerTemplate, &camera));
    copy.Owner().SetPose(camera.Position(), camera.Rotation());
    copy.SetCameraInterface(this);
    copy.Owner().SetActive(false);
    cameraControllers[copy.CameraType] = &copy;
    return &copy;
}

// Unlike a switch through SetCamera, removal does not run OnCameraDeactivated.
void CameraInterface::DestroyCameraController(Cameras::CameraType type) {
    auto it = cameraControllers.find(type);
    if (it == cameraControllers.end()) return;
    CameraController* controller = it->second.Get();
    cameraControllers.erase(it);
    if (!controller) return;
    // Destruction waits for the end of the frame; an active controller stops counting as active now.
    if (activeCamera == controller) activeCamera.Reset();
    GetWorld()->Destroy(controller->Owner());
}

// Runs no hooks. A controller selected while disabled is remembered in activeCamera, and its
// object is switched on by the next SetEnabled(true).
void CameraInterface::SetEnabled(bool enabled) {
    isEnabled = enabled;
    if (CameraController* active = activeCamera.Get()) active->Owner().SetActive(enabled);
}

}  // namespace TessaroEngine::Cameras
