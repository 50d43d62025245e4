/*
 * Turns queued input events into a state that stays fixed for a whole frame. The Queue methods
 * only append; BeginFrame clears what lasted one frame, then applies waiting events in order until
 * one conflicts with a change already made, and finally eases the axes toward the held keys.
 * Conflicts and Apply work as a pair: the first reads the pressed, released and touch phase marks
 * that the second leaves. The getters read the result and change nothing.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/scene/World.h"

namespace Platform {
namespace {

bool IsEnd(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }

/// Real seconds of the last frame: this frame's clock starts only after input has been read.
constexpr float fallbackFrameTime = 0.02f;

}  // namespace

Input::Input(World* world) : world(world) {
    axes[0] = {{Key::Left, Key::A}, {Key::Right, Key::D}, 0.0f};
    axes[1] = {{Key::Down, Key::S}, {Key::Up, Key::W}, 0.0f};
    if (world) world->SetService<Input>(this);
}

// Unregisters only while it is still the registered service, so an Input that has since taken its
// place stays registered.
Input::~Input() {
    if (world && world->Service<Input>() == this) world->SetService<Input>(nullptr);
}

void Input::Queue(InputEvent event) { queue.push_back(std::move(event)); }

void Input::QueueKey(Platform::Key key, bool down) {
    InputEvent e;
    e.Type = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.Key = key;
    Queue(std::move(e));
}

void Input::QueueMouseMove(Vector2 position) {
    InputEvent e;
    e.Type = InputEvent::Kind::MouseMove;
    e.Position = position;
    Queue(std::move(e));
}

void Input::QueueMouseButton(int button, bool down, Vector2 position) {
    InputEvent e;
    e.Type = down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
    e.Button = button;
    e.Position = position;
    Queue(std::move(e));
}

void Input::QueueWheel(Vector2 notches) {
    InputEvent e;
    e.Type = InputEvent::Kind::MouseWheel;
    e.Wheel = notches;
    Queue(std::move(e));
}

void Input::QueueTouch(std::int64_t finger, TouchPhase phase, Vector2 position) {
    InputEvent e;
    switch (phase) {
        case TouchPhase::Began:
            e.Type = InputEvent::Kind::TouchDown;
            break;
        case TouchPhase::Moved:
        // A Stationary finger is queued as a move; Apply then marks a resting finger Moved even if
        // its position is the same.
        case TouchPhase::Stationary:
            e.Type = InputEvent::Kind::TouchMove;
            break;
        case TouchPhase::Ended:
            e.Type = InputEvent::Kind::TouchUp;
            break;
        case TouchPhase::Cancelled:
            e.Type = InputEvent::Kind::TouchCancel;
            break;
    }
    e.Finger = finger;
    e.Position = position;
    Queue(std::move(e));
}

void Input::QueueFocus(bool isFocused) {
    InputEvent e;
    e.Type = InputEvent::Kind::Focus;
    e.Focused = isFocused;
    Queue(std::move(e));
}

void Input::QueueText(std::string text) {
    InputEvent e;
    e.Type = InputEvent::Kind::Text;
    e.Text = std::move(text);
    Queue(std::move(e));
}

void Input::QueueAcceleration(Vector3 g) {
    InputEvent e;
    e.Type = InputEvent::Kind::Acceleration;
    e.Acceleration = g;
    Queue(std::move(e));
}

// Mouse buttons count as keys here and in AnyKeyDown; fingers do not.
bool Input::AnyKey() const {
    return std::any_of(held.begin(), held.end(), [](bool b) { return b; }) ||
           std::any_of(mouseHeld.begin(), mouseHeld.end(), [](bool b) { return b; });
}

bool Input::AnyKeyDown() const {
    return std::any_of(pressed.begin(), pressed.end(), [](bool b) { return b; }) ||
           std::any_of(mousePressed.begin(), mousePressed.end(), [](bool b) { return b; });
}

std::vector<Touch> Input::Touches() const {
    std::vector<Touch> list;
    list.reserve(touches.size());
    for (const Finger& f : touches) list.push_back(f.State);
    return list;
}

// Finds a finger that is still down. A lifted one stays in the list until the next BeginFrame, and
// the source may use its number again, so ended entries are skipped.
Input::Finger* Input::FindFinger(std::int64_t source) {
    for (Finger& f : touches) {
        if (f.Source == source && !IsEnd(f.State.Phase)) return &f;
    }
    return nullptr;
}

// True when applying the event now would hide a change the game has not seen yet. BeginFrame then
// stops, leaving this event and those behind it queued.
bool Input::Conflicts(const InputEvent& e) const {
    auto keyChanged = [&](Platform::Key k) { return pressed[Index(k)] || released[Index(k)]; };
    auto buttonChanged = [&](int b) { return ValidButton(b) && (mousePressed[b] || mouseReleased[b]); };
    switch (e.Type) {
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp:
            return keyChanged(e.Key);
        case InputEvent::Kind::MouseDown:
        case InputEvent::Kind::MouseUp:
            return buttonChanged(e.Button);
        case InputEvent::Kind::TouchDown:
            // The same finger lifted this frame and comes down again: that is a second tap.
            return std::any_of(touches.begin(), touches.end(),
                               [&](const Finger& f) { return f.Source == e.Finger && IsEnd(f.State.Phase); });
        case InputEvent::Kind::TouchUp:
        case InputEvent::Kind::TouchCancel:
            return std::any_of(touches.begin(), touches.end(), [&](const Finger& f) {
                // A finger that began this frame must be seen as Began before it may end, so a
                // quick tap spans two frames.
                return f.Source == e.Finger && f.State.Phase == TouchPhase::Began;
            });
        case InputEvent::Kind::Focus:
            // Gaining focus releases nothing. Losing it releases everything, so it waits if a key,
            // button or finger went down in this same frame.
            if (e.Focused) return false;
            for (std::size_t k = 0; k < keyCount; ++k) {
                if (held[k] && pressed[k]) return true;
            }
            for (int b = 0; b < MouseButtons; ++b) {
                if (mouseHeld[b] && mousePressed[b]) return true;
            }
            return std::any_of(touches.begin(), touches.end(),
                               [](const Finger& f) { return f.State.Phase == TouchPhase::Began; });
        // Moves, wheel, text and acceleration add up or overwrite, so any number of them fit in
        // one frame.
        default:
            return false;
    }
}

void Input::Apply(const InputEvent& e) {
    switch (e.Type) {
        case InputEvent::Kind::KeyDown: {
            std::size_t k = Index(e.Key);
            // A down for a key already held is ignored, so pressed marks only the real change from
            // up to down.
            if (e.Key == Key::None || k >= keyCount || held[k]) return;
            held[k] = pressed[k] = true;
            return;
        }
        case InputEvent::Kind::KeyUp: {
            std::size_t k = Index(e.Key);
            // After a focus loss the key is no longer held, so its late up event does not report a
            // second release.
            if (e.Key == Key::None || k >= keyCount || !held[k]) return;
            held[k] = false;
            released[k] = true;
            return;
        }
        case InputEvent::Kind::MouseMove:
            if (!mouseSeen) mousePosition = e.Position;  // no jump from the corner on the first event
            mouseSeen = true;
            // Adds up over the frame's events: with the pointer at 400, moves to 410 and then 405
            // give 10 - 5 = 5.
            mouseDelta += e.Position - mousePosition;
            mousePosition = e.Position;
            return;
        case InputEvent::Kind::MouseDown:
        case InputEvent::Kind::MouseUp: {
            if (!mouseSeen) mousePosition = e.Position;
            mouseSeen = true;
            mouseDelta += e.Position - mousePosition;
            mousePosition = e.Position;
            // The position is already taken over, so a button outside the range still moves the
            // pointer.
            if (!ValidButton(e.Button)) return;
            bool down = e.Type == InputEvent::Kind::MouseDown;
            // Also drops an up for a button that ReleaseAll has let go.
            if (mouseHeld[e.Button] == down) return;
            mouseHeld[e.Button] = down;
            (down ? mousePressed : mouseReleased)[e.Button] = true;
            return;
        }
        case InputEvent::Kind::MouseWheel:
            wheel += e.Wheel;
            return;
        case InputEvent::Kind::TouchDown: {
            // With the list full the new finger is ignored, and its later moves and lift find no
            // entry and are ignored too. Fingers that ended this frame still count.
            if (FindFinger(e.Finger) || static_cast<int>(touches.size()) >= MaxTouches) return;
            int id = 0;
            // Finds the lowest free number: with 0 and 2 taken it gives 1.
            while (std::any_of(touches.begin(), touches.end(), [&](const Finger& f) { return f.State.FingerId == id; }))
                ++id;
            if (id >= MaxTouches) return;
            Finger f;
            f.Source = e.Finger;
            f.State = {id, e.Position, Vector2(0.0f), TouchPhase::Began};
            touches.push_back(f);
            return;
        }
        case InputEvent::Kind::TouchMove: {
            Finger* f = FindFinger(e.Finger);
            if (!f) return;
            f->State.DeltaPosition += e.Position - f->State.Position;
            f->State.Position = e.Position;
            // Began stays Began through the whole first frame even if the finger moves, since both
            // the game and Conflicts depend on seeing it.
            if (f->State.Phase == TouchPhase::Stationary) f->State.Phase = TouchPhase::Moved;
            return;
        }
        case InputEvent::Kind::TouchUp:
        case InputEvent::Kind::TouchCancel: {
            Finger* f = FindFinger(e.Finger);
            if (!f) return;
            // The lift may carry a last bit of movement, so it counts toward the delta as well.
            f->State.DeltaPosition += e.Position - f->State.Position;
            f->State.Position = e.Position;
            f->State.Phase = e.Type == InputEvent::Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Cancelled;
            return;
        }
        case InputEvent::Kind::Text:
            typed += e.Text;
            return;
        case InputEvent::Kind::Focus:
            focused = e.Focused;
            if (!focused) {
                lostFocus = true;
                ReleaseAll();
            }
            return;
        case InputEvent::Kind::Acceleration:
            acceleration = e.Acceleration;
            return;
    }
}

// Lets go of everything as if lifted, so the game gets its up events, except that fingers end as
// Cancelled rather than Ended. Axes drop to zero at once instead of easing back.
void Input::ReleaseAll() {
    for (std::size_t k = 0; k < keyCount; ++k) {
        if (held[k]) released[k] = true;
        held[k] = false;
    }
    for (int b = 0; b < MouseButtons; ++b) {
        if (mouseHeld[b]) mouseReleased[b] = true;
        mouseHeld[b] = false;
    }
    for (Finger& f : touches) {
        if (!IsEnd(f.State.Phase)) f.State.Phase = TouchPhase::Cancelled;
    }
    for (Axis& axis : axes) axis.Value = 0.0f;
}

void Input::BeginFrame() {
    pressed.fill(false);
    released.fill(false);
    mousePressed.fill(false);
    mouseReleased.fill(false);
    mouseDelta = Vector2(0.0f);
    wheel = Vector2(0.0f);
    typed.clear();
    lostFocus = false;
    // Ended fingers were visible for one full frame and go now, before new events, which frees
    // their numbers and places.
    std::erase_if(touches, [](const Finger& f) { return IsEnd(f.State.Phase); });
    for (Finger& f : touches) {
        // Also turns last frame's Began into Stationary, so a waiting lift no longer conflicts.
        f.State.Phase = TouchPhase::Stationary;
        f.State.DeltaPosition = Vector2(0.0f);
    }

    // With the marks just cleared, the first event never conflicts, so the queue moves on every
    // frame. Space down, up and down again in one batch gives a press, a release and a press over
    // three frames.
    while (!queue.empty() && !Conflicts(queue.front())) {
        Apply(queue.front());
        queue.pop_front();
    }

    float dt = world ? world->Time.UnscaledDeltaTime() : fallbackFrameTime;
    // On the first frame there is no earlier frame to measure.
    if (world && world->Time.FrameCount() == 0) dt = fallbackFrameTime;
    for (Axis& axis : axes) {
        float target = Raw(axis);
        // Like a stick: pressing the other way snaps through zero first.
        if (target != 0.0f && axis.Value != 0.0f && Math::Sign(target) != Math::Sign(axis.Value)) axis.Value = 0.0f;
        // At 3 units a second and 0.02 s a frame the value moves 0.06. Pressing left at 0.5 first
        // snaps to 0, then goes to -0.06; letting go at 0.5 eases to 0.44.
        float rate = target == 0.0f ? AxisGravity : AxisSensitivity;
        axis.Value = Math::MoveTowards(axis.Value, target, rate * dt);
    }
}

// Two keys for the same direction count once, and opposite directions cancel to 0.
float Input::Raw(const Axis& axis) const {
    bool negative = held[Index(axis.Negative[0])] || held[Index(axis.Negative[1])];
    bool positive = held[Index(axis.Positive[0])] || held[Index(axis.Positive[1])];
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

// Names must match exactly, including case; null for others, which both getters turn into 0.
const Input::Axis* Input::FindAxis(std::string_view name) const {
    if (name == "Horizontal") return &axes[0];
    if (name == "Vertical") return &axes[1];
    return nullptr;
}

float Input::GetAxis(std::string_view name) const {
    const Axis* axis = FindAxis(name);
    return axis ? axis->Value : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) const {
    const Axis* axis = FindAxis(name);
    return axis ? Raw(*axis) : 0.0f;
}

}  // namespace Platform
