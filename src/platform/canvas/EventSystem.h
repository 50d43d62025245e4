#pragma once

#include <vector>

#include "platform/canvas/PointerEvents.h"
#include "platform/scene/Component.h"

namespace Platform {

class CanvasSystem;
class Input;
class Graphic;

/// Turns the mouse and the fingers into pointer events for canvas elements, and Enter into a submit for the
/// selected one. Owned by the CanvasSystem and reachable as a world service.
class EventSystem {
public:
    explicit EventSystem(CanvasSystem& canvas) : canvas(canvas) {}

    /// Pixels a pressed pointer must move before a drag begins (and the click is off).
    float DragThreshold = 25.0f;
    /// Off: no pointer or submit events at all; pointers that were down are let go without a click.
    bool Enabled = true;

    /// True when the mouse or any finger is over a graphic that pointers can hit.
    bool IsPointerOverElement() const;
    /// The same for one pointer: PointerEvent::Mouse or a finger id.
    bool IsPointerOverElement(int pointerId) const;

    /// The element that Enter submits to; pressing an element selects it (or clears the selection).
    Component* Selected() const { return selected.Get(); }
    void SetSelected(Component* component) { selected = component; }

    /// Reads the input of this frame and sends the events. The canvas system calls it after laying out.
    void Process(Input& input);

private:
    struct Pointer {
        int Id = PointerEvent::Mouse;
        bool Down = false;
        bool Over = false;
        bool Dragging = false;
        bool EligibleForClick = false;
        Vector2 Position{0.0f};
        Vector2 PressPosition{0.0f};
        Ref<Component> Press;  ///< took the down, gets the up
        Ref<Component> Click;  ///< would take the click
        Ref<Component> Drag;   ///< would take the drag
        Ref<Component> Hover;  ///< got the enter, gets the exit
        Ref<SceneObject> PressedObject;
        bool Seen = false;
    };

    Pointer& Find(int id);
    void Update(Pointer& p, Vector2 position, bool pressedNow, bool releasedNow, bool cancelled, int button);
    void Release(Pointer& p, const std::vector<Graphic*>& hits, bool cancelled, int button);
    PointerEvent Make(const Pointer& p, int button, Vector2 delta) const;

    CanvasSystem& canvas;
    std::vector<Pointer> pointers;
    Ref<Component> selected;
    int mouseButton = 0;  ///< the button that pressed the mouse pointer
};

}  // namespace Platform
