#pragma once

#include <memory>
#include <optional>

#include "platform/base/Object.h"
#include "platform/input/Input.h"
#include "platform/math/Math.h"

namespace Velmora::Input {

/// The phase of the one pointer this frame.
enum class InputPhase { Void = 0, Began = 1, Stationary = 2, Moved = 3, Ended = 4 };

/// A source of one pointer: its phase this frame and, while it has one, its position in screen pixels.
class InputDevice {
public:
    virtual ~InputDevice() = default;

    InputPhase Phase = InputPhase::Void;
    Platform::Vector2 InputPosition{0.0f};  ///< pixels from the bottom left; kept while the phase is Void

    bool HasInput() const { return Phase != InputPhase::Void; }
    void Update() {
        UpdatePhase();
        if (HasInput()) UpdateInputPosition();
    }
    virtual void UpdatePhase() = 0;
    virtual void UpdateInputPosition() = 0;

protected:
    /// The input of the current world; null outside one.
    static const Platform::Input* CurrentInput();
};

/// The left mouse button as the pointer.
class Mouse : public InputDevice {
public:
    void UpdatePhase() override;
    void UpdateInputPosition() override;

private:
    Platform::Vector3 previousMousePosition{0.0f};
};

/// One finger as the pointer: the first to touch is followed until it lifts; then, after a frame without input,
/// the next finger down.
class TouchScreen : public InputDevice {
public:
    static constexpr int NoFinger = -1;

    /// The followed finger's touch of this frame, or none.
    const std::optional<Platform::Touch>& Touch() const { return touch; }
    int FingerId() const { return fingerID; }

    void UpdateTouch();
    std::optional<Platform::Touch> GetTouchByFingerID(int fingerId) const;
    void UpdatePhase() override;
    void UpdateInputPosition() override;

private:
    int fingerID = NoFinger;
    std::optional<Platform::Touch> touch;
};

/// Turns a device into one pointer with a phase, a position and the movement of this frame, in pixels and in
/// fractions of the screen. Its owner updates it once a frame. The dead zone is kept for callers; it is not applied.
class InputResolver {
public:
    bool IsTouchDevice = true;
    Platform::Vector2 Deadzone{0.01f, 0.01f};  ///< fractions of the screen

    InputResolver() : device(std::make_unique<TouchScreen>()) {}
    explicit InputResolver(std::unique_ptr<Input::InputDevice> inputDevice) : device(std::move(inputDevice)) {}

    Input::InputDevice& InputDevice() const { return *device; }
    void SetInputDevice(std::unique_ptr<Input::InputDevice> inputDevice) { device = std::move(inputDevice); }
    InputPhase Phase() const { return device->Phase; }
    Platform::Vector2 InputPosition() const { return device->InputPosition; }
    Platform::Vector2 PixelMovement() const { return pixelMovement; }
    Platform::Vector2 ViewportMovement() const { return viewportMovement; }

    void Update();
    void UpdateMovement();
    /// Sets the movement in pixels and, from the screen's size, in fractions of it.
    void SetMovement(Platform::Vector2 movement);

private:
    std::unique_ptr<Input::InputDevice> device;
    Platform::Vector2 pixelMovement{0.0f};
    Platform::Vector2 viewportMovement{0.0f};
    std::optional<Platform::Vector2> previousInputPosition;
};

}  // namespace Velmora::Input
