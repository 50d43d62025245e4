#pragma once

// Input: fingers, the mouse, keys, two smoothed axes and the accelerometer, read by game code during a frame and
// changing only between frames. The application feeds window events (see SdlInput.h, private); the pilot and
// tests queue the same events through Queue, so a scripted tap takes exactly the path of a real one.
//
// Events wait in a queue and are applied at the start of the next frame. A control changes at most once a frame:
// when an event would change a key, button or finger that already changed in this frame (a down and an up in one
// batch), it and everything after it wait for the next frame, so no tap is lost and order is kept. Losing focus
// releases everything held. Positions are pixels from the bottom left of the window.

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Subsystem.h"

namespace Platform {

class World;

/// Keys by their place on the keyboard (a US layout names them), so WASD stays where it is on every layout.
// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Up, Down, Left, Right,
    Escape, Enter, Space, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Backslash, BackQuote,
    Count
};
// clang-format on

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int FingerId = 0;             ///< 0..3, stable while the finger stays down; the lowest free one is given out
    Vector2 Position{0.0f};       ///< pixels from the bottom left
    Vector2 DeltaPosition{0.0f};  ///< pixels moved this frame
    TouchPhase Phase = TouchPhase::Began;
};

/// One event from the window or a script, in our own terms.
struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseDown,
        MouseUp,
        MouseWheel,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        Text,
        Focus,
        Acceleration
    };
    Kind Type = Kind::MouseMove;
    Platform::Key Key = Key::None;
    int Button = 0;           ///< 0 left, 1 right, 2 middle
    Vector2 Position{0.0f};   ///< pixels from the bottom left (mouse and touch)
    Vector2 Wheel{0.0f};      ///< notches; +y away from the user
    std::int64_t Finger = 0;  ///< the source's own finger number, any value
    bool Focused = true;
    Vector3 Acceleration{0.0f};  ///< in g
    std::string Text;            ///< UTF-8 typed text
};

class Input : public Subsystem {
public:
    static constexpr int MaxTouches = 4;
    static constexpr int MouseButtons = 3;

    /// With a world, registers itself as its service and smooths axes by its clock's real time.
    explicit Input(World* world = nullptr);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // ---- Feeding -----------------------------------------------------------------------------------------------
    void Queue(InputEvent event);
    void QueueKey(Platform::Key key, bool down);
    void QueueMouseMove(Vector2 position);
    void QueueMouseButton(int button, bool down, Vector2 position);
    void QueueWheel(Vector2 notches);
    /// Began, Moved, Ended or Cancelled (Stationary is not an event).
    void QueueTouch(std::int64_t finger, TouchPhase phase, Vector2 position);
    void QueueFocus(bool focused);
    void QueueText(std::string text);
    void QueueAcceleration(Vector3 g);
    /// Events still waiting for a frame.
    std::size_t PendingCount() const { return queue.size(); }

    /// The window's size in pixels, for sources that measure from the top or in fractions.
    Vector2Int ScreenSize{1280, 720};

    void BeginFrame() override;

    // ---- Keys --------------------------------------------------------------------------------------------------
    bool GetKey(Platform::Key key) const { return held[Index(key)]; }
    bool GetKeyDown(Platform::Key key) const { return pressed[Index(key)]; }
    bool GetKeyUp(Platform::Key key) const { return released[Index(key)]; }
    bool AnyKey() const;
    bool AnyKeyDown() const;
    /// Text typed this frame, UTF-8.
    const std::string& InputString() const { return typed; }

    // ---- Mouse -------------------------------------------------------------------------------------------------
    /// False until the first mouse event: a phone has none, and its position means nothing.
    bool HasMouse() const { return mouseSeen; }
    Vector2 MousePosition() const { return mousePosition; }
    Vector2 MouseDelta() const { return mouseDelta; }
    bool GetMouseButton(int button) const { return ValidButton(button) && mouseHeld[button]; }
    bool GetMouseButtonDown(int button) const { return ValidButton(button) && mousePressed[button]; }
    bool GetMouseButtonUp(int button) const { return ValidButton(button) && mouseReleased[button]; }
    /// Wheel notches this frame; +y away from the user.
    Vector2 MouseScrollDelta() const { return wheel; }

    // ---- Touch -------------------------------------------------------------------------------------------------
    int TouchCount() const { return static_cast<int>(touches.size()); }
    const Touch& GetTouch(int index) const { return touches[static_cast<std::size_t>(index)].State; }
    std::vector<Touch> Touches() const;

    // ---- Axes and sensors --------------------------------------------------------------------------------------
    /// "Horizontal" (Left/A to Right/D) or "Vertical" (Down/S to Up/W), -1..1, easing toward the keys like a
    /// gamepad stick; unknown names read 0.
    float GetAxis(std::string_view name) const;
    /// The same axes without smoothing: -1, 0 or 1.
    float GetAxisRaw(std::string_view name) const;
    float AxisSensitivity = 3.0f;  ///< units a second toward a held direction
    float AxisGravity = 3.0f;      ///< units a second back to rest
    /// In g; zero on a device without an accelerometer.
    Vector3 Acceleration() const { return acceleration; }
    bool HasFocus() const { return focused; }
    /// True in the frame that focus was lost: what was released then was let go, not lifted.
    bool LostFocusThisFrame() const { return lostFocus; }

private:
    struct Finger {
        std::int64_t Source = 0;
        Touch State;
    };
    struct Axis {
        Platform::Key Negative[2];
        Platform::Key Positive[2];
        float Value = 0.0f;
    };

    static std::size_t Index(Platform::Key key) { return static_cast<std::size_t>(key); }
    static bool ValidButton(int button) { return button >= 0 && button < MouseButtons; }
    bool Conflicts(const InputEvent& event) const;
    void Apply(const InputEvent& event);
    void ReleaseAll();
    Finger* FindFinger(std::int64_t source);
    float Raw(const Axis& axis) const;
    const Axis* FindAxis(std::string_view name) const;

    World* world = nullptr;
    std::deque<InputEvent> queue;
    static constexpr std::size_t keyCount = static_cast<std::size_t>(Platform::Key::Count);
    std::array<bool, keyCount> held{};
    std::array<bool, keyCount> pressed{};
    std::array<bool, keyCount> released{};
    std::array<bool, MouseButtons> mouseHeld{};
    std::array<bool, MouseButtons> mousePressed{};
    std::array<bool, MouseButtons> mouseReleased{};
    Vector2 mousePosition{0.0f};
    Vector2 mouseDelta{0.0f};
    Vector2 wheel{0.0f};
    std::vector<Finger> touches;
    std::array<Axis, 2> axes;
    Vector3 acceleration{0.0f};
    std::string typed;
    bool focused = true;
    bool mouseSeen = false;
    bool lostFocus = false;
};

}  // namespace Platform
