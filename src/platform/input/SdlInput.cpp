/*
 * Translates SDL events into the terms of Input and queues them there, so they take effect at the
 * next BeginFrame. The window size is the exception: it is written straight to Input, because the
 * positions of later events are converted with it. Mouse and touch are kept apart, first by hints
 * that stop SDL from imitating one with the other and then by dropping any imitated event that
 * still arrives. Nothing is stored here between events.
 */
#include "platform/input/SdlInput.h"

namespace Platform {
namespace {

// Gives Input's button numbers; -1 for further buttons, which HandleSdlEvent drops.
int ButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

/// Window coordinates count from the top; ours from the bottom.
Vector2 FromWindow(const Input& input, int x, int y) {
    // In a window 720 high, a y of 700 from the top becomes 20 from the bottom.
    return {static_cast<float>(x), static_cast<float>(input.ScreenSize.y - y)};
}

}  // namespace

// Without these hints SDL may report one tap as both a finger and a mouse click, and the game
// would react twice.
void PrepareSdlInput() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// Opens the first accelerometer found; null when the sensor subsystem was not started, there is
// none or it cannot be opened. SDL sends updates only for opened sensors, so the caller keeps it
// open as long as readings are wanted, then closes it.
SDL_Sensor* OpenSdlAccelerometer() {
    if (SDL_WasInit(SDL_INIT_SENSOR) == 0) return nullptr;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) return SDL_SensorOpen(i);
    }
    return nullptr;
}

// Scancodes name places on the keyboard, not letters, which keeps WASD in place on every layout.
// The three ranges are mapped by offset and need Key to list A to Z, Alpha1 to Alpha9 and F1 to
// F12 unbroken and in order: the scancode for 3 lies 2 after that for 1, giving Alpha3.
Key KeyFromScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        // SDL puts 0 after 9 while Key puts it before 1, so it cannot share the digits' offset.
        case SDL_SCANCODE_0:
            return Key::Alpha0;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;  // a phone's back button
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_INSERT:
            return Key::Insert;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_PAGEUP:
            return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return Key::PageDown;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_MINUS:
            return Key::Minus;
        case SDL_SCANCODE_EQUALS:
            return Key::Equals;
        case SDL_SCANCODE_COMMA:
            return Key::Comma;
        case SDL_SCANCODE_PERIOD:
            return Key::Period;
        case SDL_SCANCODE_SLASH:
            return Key::Slash;
        case SDL_SCANCODE_SEMICOLON:
            return Key::Semicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return Key::Quote;
        case SDL_SCANCODE_LEFTBRACKET:
            return Key::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET:
            return Key::RightBracket;
        case SDL_SCANCODE_BACKSLASH:
            return Key::Backslash;
        case SDL_SCANCODE_GRAVE:
            return Key::BackQuote;
        default:
            return Key::None;
    }
}

void HandleSdlEvent(Input& input, const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Input ignores a down for a held key, but a repeat in the frame of the press would
            // still count as a conflict and hold up the queue.
            if (event.key.repeat) return;
            Key key = KeyFromScancode(event.key.keysym.scancode);
            if (key != Key::None) input.QueueKey(key, event.type == SDL_KEYDOWN);
            return;
        }
        case SDL_TEXTINPUT:
            // Typed text comes separately from keys, since it depends on layout and input method.
            // The string is copied, so it outlives the SDL event.
            input.QueueText(event.text.text);
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            input.QueueMouseMove(FromWindow(input, event.motion.x, event.motion.y));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            int button = ButtonIndex(event.button.button);
            if (button < 0) return;
            input.QueueMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN,
                                   FromWindow(input, event.button.x, event.button.y));
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            // With reversed ("natural") scrolling SDL gives the values with opposite sign; this
            // turns them back so that +y stays away from the user.
            float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.QueueWheel(Vector2(event.wheel.preciseX, event.wheel.preciseY) * flip);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Skips touches that SDL made from the mouse, which already arrive as mouse events.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            // Fingers come in fractions of the window from its top left.
            Vector2 position(event.tfinger.x * static_cast<float>(input.ScreenSize.x),
                             (1.0f - event.tfinger.y) * static_cast<float>(input.ScreenSize.y));
            // Cancelled never comes from here; a finger from SDL is cancelled only when losing
            // focus makes Input release everything.
            TouchPhase phase = event.type == SDL_FINGERDOWN     ? TouchPhase::Began
                               : event.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                                                : TouchPhase::Ended;
            input.QueueTouch(static_cast<std::int64_t>(event.tfinger.fingerId), phase, position);
            return;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.QueueFocus(false);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.QueueFocus(true);
            // Events already queued keep the pixels worked out with the old size.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                input.ScreenSize = {event.window.data1, event.window.data2};
            return;
        case SDL_SENSORUPDATE: {
            SDL_Sensor* sensor = SDL_SensorFromInstanceID(event.sensor.which);
            // Other sensors, such as a gyroscope, send the same event type and are passed over.
            if (!sensor || SDL_SensorGetType(sensor) != SDL_SENSOR_ACCEL) return;
            // SDL reports metres per second squared, so a device at rest reads about 1 g in length
            // after the division.
            input.QueueAcceleration(Vector3(event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]) /
                                    SDL_STANDARD_GRAVITY);
            return;
        }
        default:
            return;
    }
}

}  // namespace Platform
