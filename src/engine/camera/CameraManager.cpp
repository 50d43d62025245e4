/*
 * Connects the scene's main camera to its controllers and to the graphics render area. Set-up runs
 * when the manager awakes and at each scene change; a screen size notice only refits the viewport.
 */
#include "engine/camera/CameraManager.h"

#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/ScreenSize.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Cameras {

void CameraManager::AwakeManager() {
    // Joined for the manager's life; a notice that reaches the manager of an earlier scene finds no interface.
    Graphics::OnScreenSizeChanged().Subscribe(this,
                                              static_cast<void (CameraManager::*)()>(&CameraManager::UpdateRenderArea));
    ConfigureDefaultCamera();
}

void CameraManager::ConfigureDefaultCamera() {
    Platform::Camera* camera = Platform::Camera::Main(*GetWorld());
    if (!camera) {
        // Cleared so that CameraInterface() does not go on returning the interface of an earlier
        // camera.
        cameraInterface.Reset();
        Platform::Log::Error("Could not create the main camera interface because no main camera could be found.");
        return;
    }
    Cameras::CameraInterface& found = camera->Owner().GetOrAddComponent<Cameras::CameraInterface>();
    cameraInterface = &found;
    found.Initialize();
    // Comes after Initialize, which fills in the camera reference read here; without it the
    // viewport would stay unchanged.
    UpdateRenderArea(found);
}

void CameraManager::UpdateRenderArea() {
    if (Cameras::CameraInterface* current = cameraInterface.Get()) UpdateRenderArea(*current);
}

void CameraManager::UpdateRenderArea(Cameras::CameraInterface& cameraInterface) {
    Platform::Camera* camera = cameraInterface.Camera();
    if (!camera) return;
    Graphics::GraphicsManager* graphics = Graphics::GraphicsManager::Instance();
    // Without a graphics manager the viewport is the full unit rectangle.
    camera->Viewport = graphics ? graphics->GetRenderArea() : Platform::Rect{0.0f, 0.0f, 1.0f, 1.0f};
}

}  // namespace TessaroEngine::Cameras
