#pragma once

#include <span>
#include <utility>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace TessaroEngine::Cameras {

class CameraInterface;

/// The behaviours a main camera can switch between.
enum class CameraType : int { None = 0, FirstPerson = 1, ThirdPerson = 2 };

/// One way of moving the main camera, on a child object of the camera. Only the active controller's object is
/// active, so only it moves the camera; all controllers of one interface share its target.
class CameraController : public Platform::Component {
public:
    /// The type this controller registers under with its interface.
    Cameras::CameraType CameraType = Cameras::CameraType::None;

    static void Describe(Platform::Fields<CameraController>& fields);

    Cameras::CameraInterface* CameraInterface() const;
    void SetCameraInterface(Cameras::CameraInterface* value);

    /// The interface's shared target; null without an interface or a target.
    Platform::SceneObject* Target() const;
    void SetTarget(Platform::SceneObject* target);
    /// The camera's object, which controllers move; null without an interface.
    Platform::SceneObject* CameraTransform() const;

    virtual void OnCameraActivated() {}
    virtual void OnCameraDeactivated() {}
    /// Nothing in the camera system raises this; a controller that wants to know of a new target asks for it.
    virtual void OnTargetChanged() {}

protected:
    /// Runs when the component is created; a subclass that overrides OnCreate calls this base's first.
    virtual void OnControllerCreated() {}
    void OnCreate() override { OnControllerCreated(); }

private:
    Platform::Ref<Cameras::CameraInterface> cameraInterface;
};

}  // namespace TessaroEngine::Cameras

template <>
struct Platform::EnumNames<TessaroEngine::Cameras::CameraType> {
    static std::span<const std::pair<std::string_view, TessaroEngine::Cameras::CameraType>> Values();
};
