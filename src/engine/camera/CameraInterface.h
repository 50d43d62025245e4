#pragma once

#include <map>

#include "engine/camera/CameraController.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

namespace TessaroEngine::Cameras {

/// Sits on the main camera and keeps one controller per camera type among the camera's children; selecting a type
/// activates that controller's object and deactivates the previous one. Gameplay sets the shared target and the
/// view without knowing which controller moves the camera.
class CameraInterface : public Platform::Component {
public:
    Platform::Camera* Camera() const { return thisCamera.Get(); }

    /// Collects the controllers among the camera's direct children (a later one of a type replaces an earlier one
    /// in the map), deactivates them all and selects the third-person view.
    void Initialize();

    /// Deactivates the active controller (its object, then its hook) and activates the new one: its object only
    /// while the interface is enabled, its hook always. Selecting the active controller again runs both hooks.
    void SetCamera(CameraController* controller);
    CameraController* ActiveCamera() const { return activeCamera.Get(); }
    /// Selects the controller of a type; a type without one is ignored.
    void SetCameraByType(Cameras::CameraType type);
    /// The active controller's type; None without one.
    Cameras::CameraType CameraType() const;
    CameraController* GetCameraByType(Cameras::CameraType type) const;

    /// Copies a controller template under the camera at its pose, replacing (destroying) any controller of the
    /// template's type. The copy starts inactive; the caller selects it.
    CameraController* AddCameraController(const CameraController& controllerTemplate);
    /// Removes the controller of a type and destroys its object; nothing without one.
    void DestroyCameraController(Cameras::CameraType type);

    Platform::SceneObject* Target() const { return target.Get(); }
    /// Only stores the target; no controller hook runs.
    void SetTarget(Platform::SceneObject* newTarget) { target = newTarget; }

    bool IsEnabled() const { return isEnabled; }
    /// While disabled no controller's object is active, so the camera keeps its last pose.
    void SetEnabled(bool enabled);

private:
    Platform::Ref<Platform::Camera> thisCamera;
    Platform::Ref<Platform::SceneObject> thisTransform;
    std::map<Cameras::CameraType, Platform::Ref<CameraController>> cameraControllers;
    bool isEnabled = true;
    Platform::Ref<Platform::SceneObject> target;
    Platform::Ref<CameraController> activeCamera;
};

}  // namespace TessaroEngine::Cameras
