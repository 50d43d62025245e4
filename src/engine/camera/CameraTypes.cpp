/*
 * Registers the camera components and the camera manager, each with the type it builds on.
 * CameraController goes ahead of the two car cameras because they name it as their base.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/camera/CameraManager.h"
#include "engine/camera/CarFirstPersonCamera.h"
#include "engine/camera/CarThirdPersonCamera.h"
#include "engine/camera/FovTuner.h"
#include "platform/scene/Registry.h"

namespace TessaroEngine::Cameras {

void RegisterCameraTypes() {
    using Platform::Component;
    using Platform::RegisterType;
    RegisterType<CameraController, Component>();
    RegisterType<CameraInterface, Component>();
    RegisterType<CarThirdPersonCamera, CameraController>();
    RegisterType<CarFirstPersonCamera, CameraController>();
    RegisterType<FovTuner, Component>();
    RegisterType<CameraManager, Core::ManagerHandle>();
}

}  // namespace TessaroEngine::Cameras
