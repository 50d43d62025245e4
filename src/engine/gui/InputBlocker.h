#pragma once

#include "platform/canvas/PointerEvents.h"
#include "platform/scene/Component.h"

namespace TessaroEngine::Gui {

/// Takes every pointer event over its graphic and does nothing with it, so that nothing below (canvas elements, the
/// fall-through plane and the world-space GUI behind it) hears of it. Modal panels and hidden slide panels use it.
class InputBlocker : public Platform::Component,
                     public Platform::PointerDownHandler,
                     public Platform::PointerUpHandler,
                     public Platform::PointerClickHandler,
                     public Platform::BeginDragHandler,
                     public Platform::DragHandler,
                     public Platform::EndDragHandler,
                     public Platform::ScrollHandler {
public:
    void OnPointerDown(const Platform::PointerEvent&) override {}
    void OnPointerUp(const Platform::PointerEvent&) override {}
    void OnPointerClick(const Platform::PointerEvent&) override {}
    void OnBeginDrag(const Platform::PointerEvent&) override {}
    void OnDrag(const Platform::PointerEvent&) override {}
    void OnEndDrag(const Platform::PointerEvent&) override {}
    void OnScroll(const Platform::PointerEvent&) override {}
};

}  // namespace TessaroEngine::Gui
