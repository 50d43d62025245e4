#pragma once

// The camera system. Gameplay switches the scene's main camera between interchangeable behaviours (a chase view
// and a hood view of the player's car) and points them at a target without knowing which one is active. In every
// scene the CameraManager puts a CameraInterface on the main camera and fits the camera's viewport to the render
// area of the graphics settings. The interface holds one CameraController per CameraType, each on a child object
// of the camera; only the active controller's object is active, so only it moves the camera. Controllers move the
// camera in the late frame step, from the target's drawn pose, which physics has interpolated between its steps.

#include "engine/camera/CameraInterface.h"
#include "engine/core/Manager.h"

namespace TessaroEngine::Cameras {

class CameraManager : public Core::Manager<CameraManager> {
public:
    static void Describe(Platform::Fields<CameraManager>&) {}

    bool IsPersistentManager() const override { return false; }

    /// The current scene's interface; null when the scene has no main camera.
    Cameras::CameraInterface* CameraInterface() const { return cameraInterface.Get(); }

    /// Puts (or finds) the interface on the scene's main camera, collects its controllers and fits its viewport.
    void ConfigureDefaultCamera();
    /// Fits the interface's camera to the render area; nothing without an interface.
    void UpdateRenderArea();
    static void UpdateRenderArea(Cameras::CameraInterface& cameraInterface);

    void OnSceneChanged() override { ConfigureDefaultCamera(); }

protected:
    void AwakeManager() override;

private:
    Platform::Ref<Cameras::CameraInterface> cameraInterface;
};

}  // namespace TessaroEngine::Cameras
