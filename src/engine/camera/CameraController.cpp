/*
 * Gives a controller its target and camera through the interface it belongs to, and lists the
 * names of the camera types. The interface puts itself in cameraInterface when it collects or adds
 * the controller; until then the getters return null. Nothing is cached here, so a change of
 * target shows at the next call.
 */
#include "engine/camera/CameraController.h"

#include <array>

#include "engine/camera/CameraInterface.h"

namespace TessaroEngine::Cameras {

void CameraController::Describe(Platform::Fields<CameraController>& fields) {
    fields.Add("CameraType", &CameraController::CameraType);
}

Cameras::CameraInterface* CameraController::CameraInterface() const { return cameraInterface.Get(); }

void CameraController::SetCameraInterface(Cameras::CameraInterface* value) { cameraInterface = value; }

Platform::SceneObject* CameraController::Target() const {
    Cameras::CameraInterface* owner = cameraInterface.Get();
    return owner ? owner->Target() : nullptr;
}

// Changes the target for every controller of the interface, not just this one; without an
// interface the call does nothing.
void CameraController::SetTarget(Platform::SceneObject* target) {
    if (Cameras::CameraInterface* owner = cameraInterface.Get()) owner->SetTarget(target);
}

Platform::SceneObject* CameraController::CameraTransform() const {
    Cameras::CameraInterface* owner = cameraInterface.Get();
    return owner ? &owner->Owner() : nullptr;
}

}  // namespace TessaroEngine::Cameras

std::span<const std::pair<std::string_view, TessaroEngine::Cameras::CameraType>>
Platform::EnumNames<TessaroEngine::Cameras::CameraType>::Values() {
    using TessaroEngine::Cameras::CameraType;
    // Static because the returned span only points at the array and would dangle over a local one.
    static constexpr std::array<std::pair<std::string_view, CameraType>, 3> names{{
        {"None", CameraType::None},
        {"FirstPerson", CameraType::FirstPerson},
        {"ThirdPerson", CameraType::ThirdPerson},
    }};
    return names;
}
