#pragma once

// The framework's input side: the scene's input manager, which prepares the device (sensors and multi-touch on)
// and lets the sensors go on quitting; canvas buttons that report whether they are held, read by the touch driving
// every frame; and the HUD arrow that turns toward an objective.

#include "engine/core/Manager.h"
#include "engine/gui/GuiComponent.h"
#include "platform/canvas/PointerEvents.h"
#include "platform/scene/PerRun.h"

namespace TessaroEngine::Input {

/// One per scene; the game derives its own.
class InputManager : public Core::Manager<InputManager> {
public:
    bool IsPersistentManager() const override { return false; }
    /// The tilt sensor is read (the platform's accelerometer stands for the gyroscope).
    static bool GyroscopeEnabled();
    static bool MultiTouchEnabled();

protected:
    void AwakeManager() override;
    void OnApplicationQuit() override;

private:
    struct Device {
        bool Gyroscope = false;
        bool MultiTouch = false;
    };
    static inline Platform::PerRun<Device> device;
};

/// A canvas element that turns pointer down and up into a held flag. Needs a graphic to be hit.
class UiInputButton : public Platform::Component,
                      public Platform::PointerDownHandler,
                      public Platform::PointerUpHandler {
public:
    bool IsDown = false;
    bool IsDownFrame = false;  ///< set when a hold begins
    bool IsUpFrame = false;    ///< set when a hold ends

    void OnPointerDown(const Platform::PointerEvent& event) override;
    void OnPointerUp(const Platform::PointerEvent& event) override;
    /// Clears the frame flags; the owner calls it after reading them.
    void UpdateInput();

protected:
    /// Hidden while held: let go, as a lifted finger would.
    void OnDisable() override;
};

/// A world-space HUD arrow that turns smoothly toward a target, as seen from the main player and relative to the
/// main camera's heading.
class ObjectivePointer : public Gui::GuiComponent {
public:
    Platform::Ref<Platform::SceneObject> Target;
    float RotationSpeed = 5.0f;  ///< share of the remaining turn a second

    static void Describe(Platform::Fields<ObjectivePointer>& fields);
    void SetRotation(const Platform::Quaternion& rotation);
    void UpdateRotation();

protected:
    void UpdateComponent() override;
};

/// Registers the input types by name, once.
void RegisterInputTypes();

}  // namespace TessaroEngine::Input
