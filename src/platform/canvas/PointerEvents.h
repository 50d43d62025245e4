#pragma once

// Pointer events of the canvas. A component takes an event by also deriving from its handler interface. A
// pointer's events go to the first handler found from the topmost graphic under it, through that graphic's
// parents, then through the graphics below: an element without a handler lets the event through. The up and the
// end of a drag go to the element that got the down and the begin, wherever the pointer is by then.

#include "platform/base/Object.h"
#include "platform/math/Math.h"

namespace Platform {

class SceneObject;

struct PointerEvent {
    static constexpr int Mouse = -1;
    int PointerId = Mouse;        ///< Mouse, or a finger id 0..3
    int Button = 0;               ///< 0 left, 1 right, 2 middle (fingers: 0)
    Vector2 Position{0.0f};       ///< screen pixels from the bottom left
    Vector2 PressPosition{0.0f};  ///< where it went down
    Vector2 Delta{0.0f};          ///< pixels moved since the last event
    Vector2 Scroll{0.0f};         ///< wheel notches, +y away from the user
    bool Dragging = false;
    Ref<SceneObject> Pressed;  ///< the object that took the down
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};
/// A down and an up on the same element, with no drag between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& event) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
};
/// Takes the drag once the pointer has moved the drag threshold from its press; that cancels the click.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEvent& event) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& event) = 0;
};
/// Enter pressed while the element is selected (pressing an element selects it).
class SubmitHandler {
public:
    virtual ~SubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

}  // namespace Platform
