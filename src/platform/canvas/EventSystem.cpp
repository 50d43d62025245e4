/*
 * Turns the frame's mouse, touch and Enter input into handler calls on canvas components. Process
 * feeds the mouse and then the touches through Update, which raycasts at the pointer's position,
 * settles hover, and then handles press, drag and release in that order. The components that took
 * a press are kept in the Pointer between frames, so the up, the drag and its end reach them even
 * when the pointer has moved off. Targets are found by FirstHandler and called through Send, which
 * looks the component up again just before the call.
 */
#include "platform/canvas/EventSystem.h"

#include <algorithm>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/canvas/Graphic.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"

namespace Platform {
namespace {

/// The first live component that handles H: from each hit graphic up through its parents to its canvas, the
/// topmost hit first.
template <class H>
Component* FirstHandler(const std::vector<Graphic*>& hits) {
    // A hit whose parent chain has no handler doesn't block the search: the walk ends at its
    // canvas and goes on with the next graphic underneath. The canvas object's own components are
    // still asked before the break.
    for (Graphic* hit : hits) {
        for (SceneObject* o = &hit->Owner(); o; o = o->Parent()) {
            for (const auto& c : o->Components()) {
                if (!c->IsDestroying() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return c.get();
            }
            if (o->GetComponent<Canvas>()) break;
        }
    }
    return nullptr;
}

/// Calls a handler if the component still lives and has one, logging what it throws.
template <class H, class F>
void Send(const Ref<Component>& target, const char* what, F&& call) {
    // Resolved at the moment of the call, because an earlier handler of the same frame may have
    // destroyed the target. Being disabled doesn't stop the call, so a component disabled during a
    // press still gets its up.
    Component* c = target.Get();
    if (!c || c->IsDestroying()) return;
    if (H* handler = dynamic_cast<H*>(c)) Hooks::Guard(*c, what, [&] { call(*handler); });
}

}  // namespace

bool EventSystem::IsPointerOverElement() const {
    return std::any_of(pointers.begin(), pointers.end(), [](const Pointer& p) { return p.Over; });
}

bool EventSystem::IsPointerOverElement(int pointerId) const {
    return std::any_of(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.Id == pointerId && p.Over; });
}

EventSystem::Pointer& EventSystem::Find(int id) {
    for (Pointer& p : pointers) {
        if (p.Id == id) return p;
    }
    // Adding may move the vector's storage, so a reference returned earlier must not be used after
    // a Find that could add a pointer.
    Pointer& p = pointers.emplace_back();
    p.Id = id;
    return p;
}

// The event is a snapshot of the pointer, so callers must change the pointer's state before or
// after Make according to what the handlers should see.
PointerEvent EventSystem::Make(const Pointer& p, int button, Vector2 delta) const {
    PointerEvent e;
    e.PointerId = p.Id;
    e.Button = button;
    e.Position = p.Position;
    e.PressPosition = p.PressPosition;
    e.Delta = delta;
    e.Dragging = p.Dragging;
    e.Pressed = p.PressedObject;
    return e;
}

void EventSystem::Process(Input& input) {
    if (!Enabled) {
        for (Pointer& p : pointers) {
            // No hits and cancelled: the pressed component gets its up and a running drag its end,
            // but no click follows.
            if (p.Down) Release(p, {}, true, 0);
        }
        pointers.clear();
        return;
    }
    // Pointers that this frame's input doesn't mention stay unseen and are dropped at the end of
    // Process.
    for (Pointer& p : pointers) p.Seen = false;

    if (input.HasMouse()) {
        Pointer& mouse = Find(PointerEvent::Mouse);
        mouse.Seen = true;
        // One button drives the pointer: the left, or else the first that changed.
        int button = 0;
        for (int b = 0; b < Input::MouseButtons; ++b) {
            if (!mouse.Down && input.GetMouseButtonDown(b)) {
                button = b;
                break;
            }
        }
        // A held pointer stays with the button that pressed it. With button 1 held, pressing and
        // letting go of button 0 sends nothing.
        if (mouse.Down) button = mouseButton;
        mouseButton = button;
        // A button let go because the window lost focus is no click.
        bool released = input.GetMouseButtonUp(button);
        bool lost = input.LostFocusThisFrame();
        Update(mouse, input.MousePosition(), input.GetMouseButtonDown(button), released && !lost, released && lost,
               button);
        if (input.MouseScrollDelta() != Vector2(0.0f)) {
            // Update keeps its hits to itself, so the scroll casts again, at the position Update
            // has just stored.
            std::vector<Graphic*> hits = canvas.Raycast(mouse.Position);
            PointerEvent e = Make(mouse, 0, Vector2(0.0f));
            e.Scroll = input.MouseScrollDelta();
            Send<ScrollHandler>(FirstHandler<ScrollHandler>(hits), "a scroll",
                                [&](ScrollHandler& h) { h.OnScroll(e); });
        }
    }
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& touch = input.GetTouch(i);
        // A finger in any other phase passes three false flags, so Update just moves it.
        Pointer& p = Find(touch.FingerId);
        p.Seen = true;
        Update(p, touch.Position, touch.Phase == TouchPhase::Began, touch.Phase == TouchPhase::Ended,
               touch.Phase == TouchPhase::Cancelled, 0);
    }
    // A pointer that vanished while down, without an end phase, is let go as cancelled before it
    // is erased. A finger that ended this frame was seen, so it stays until a frame no longer
    // lists it.
    for (Pointer& p : pointers) {
        if (!p.Seen && p.Down) Release(p, {}, true, 0);
    }
    std::erase_if(pointers, [](const Pointer& p) { return !p.Seen; });

    if (input.GetKeyDown(Key::Enter)) {
        Component* c = selected.Get();
        // Send doesn't check for enabled, so it is checked here.
        if (c && c->IsActiveAndEnabled())
            Send<SubmitHandler>(selected, "a submit", [](SubmitHandler& h) { h.OnSubmit(); });
    }
}

void EventSystem::Update(Pointer& p, Vector2 position, bool pressedNow, bool releasedNow, bool cancelled, int button) {
    Vector2 delta = position - p.Position;
    p.Position = position;
    std::vector<Graphic*> hits = canvas.Raycast(position);
    p.Over = !hits.empty();

    // Enter and exit: the mouse hovers always, a finger only while it is down.
    bool hovering = p.Id == PointerEvent::Mouse || p.Down || pressedNow;
    Component* hover = hovering ? FirstHandler<PointerEnterHandler>(hits) : nullptr;
    // The exit goes out before the enter, and both carry the same event. Hover is looked up by the
    // enter handler, so a component that has just an exit handler is never hovered.
    if (hover != p.Hover.Get()) {
        PointerEvent e = Make(p, button, delta);
        Send<PointerExitHandler>(p.Hover, "a pointer exit", [&](PointerExitHandler& h) { h.OnPointerExit(e); });
        p.Hover = hover;
        Send<PointerEnterHandler>(p.Hover, "a pointer enter", [&](PointerEnterHandler& h) { h.OnPointerEnter(e); });
    }

    if (pressedNow) {
        p.Down = true;
        p.PressPosition = position;
        p.Dragging = false;
        p.EligibleForClick = true;
        // The roles are looked up separately and may fall to different components: a button can
        // take the press and the click while a list above it in the hierarchy takes the drag.
        p.Press = FirstHandler<PointerDownHandler>(hits);
        p.Click = FirstHandler<PointerClickHandler>(hits);
        p.Drag = FirstHandler<DragHandler>(hits);
        p.PressedObject = hits.empty() ? nullptr : &hits.front()->Owner();
        // A press where nothing handles submit leaves the selection empty.
        selected = FirstHandler<SubmitHandler>(hits);
        PointerEvent e = Make(p, button, Vector2(0.0f));
        Send<PointerDownHandler>(p.Press, "a pointer down", [&](PointerDownHandler& h) { h.OnPointerDown(e); });
    } else if (p.Down) {
        // The distance is the straight line from the press, not the path travelled: 15 right and
        // 20 up make exactly 25, which starts a drag at the default threshold. Without a drag
        // handler Dragging stays false and the click stays possible however far the pointer moves.
        if (!p.Dragging && p.Drag && Math::Magnitude(position - p.PressPosition) >= DragThreshold) {
            // A drag begins: no click now, and a pressed element under the pointer lets go.
            p.Dragging = true;
            p.EligibleForClick = false;
            PointerEvent e = Make(p, button, delta);
            if (p.Press && p.Press != p.Drag) {
                Send<PointerUpHandler>(p.Press, "a pointer up", [&](PointerUpHandler& h) { h.OnPointerUp(e); });
                // Forgetting the press keeps Release from sending a second up. When the same
                // component takes press and drag, it keeps the press and gets its up at the
                // release.
                p.Press.Reset();
            }
            Send<BeginDragHandler>(p.Drag, "a drag", [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
        }
        // Also runs in the frame the drag began, so OnBeginDrag is followed at once by OnDrag with
        // the same delta if the pointer moved.
        if (p.Dragging && delta != Vector2(0.0f)) {
            PointerEvent e = Make(p, button, delta);
            Send<DragHandler>(p.Drag, "a drag", [&](DragHandler& h) { h.OnDrag(e); });
        }
    }

    // Comes last, so the final movement is delivered as a drag before the end, and a press and
    // release within one frame still give down, up and click.
    if (p.Down && (releasedNow || cancelled)) Release(p, hits, cancelled, button);
}

void EventSystem::Release(Pointer& p, const std::vector<Graphic*>& hits, bool cancelled, int button) {
    // Made before the flags are cleared, so the up and the end of a drag still see Dragging as it
    // was.
    PointerEvent e = Make(p, button, Vector2(0.0f));
    Send<PointerUpHandler>(p.Press, "a pointer up", [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    // The click needs the release to resolve to the same handler as the press; the graphic hit may
    // differ, such as another child of the same button.
    if (!cancelled && p.EligibleForClick && p.Click && FirstHandler<PointerClickHandler>(hits) == p.Click.Get())
        Send<PointerClickHandler>(p.Click, "a click", [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    if (p.Dragging) Send<EndDragHandler>(p.Drag, "a drag", [&](EndDragHandler& h) { h.OnEndDrag(e); });
    p.Down = false;
    p.Dragging = false;
    p.EligibleForClick = false;
    p.Press.Reset();
    p.Click.Reset();
    p.Drag.Reset();
    // A lifted finger hovers over nothing, while the mouse stays where it is and keeps its hover.
    if (p.Id != PointerEvent::Mouse) {
        Send<PointerExitHandler>(p.Hover, "a pointer exit", [&](PointerExitHandler& h) { h.OnPointerExit(e); });
        p.Hover.Reset();
    }
}

}  // namespace Platform
