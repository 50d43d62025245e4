#pragma once

#include "platform/base/Event.h"
#include "platform/canvas/ScrollRect.h"

namespace Velmora::Gui {

/// The map's scroll view; it tells when the player starts dragging the map.
class MissionSelectScrollRect : public Platform::ScrollRect {
public:
    Platform::Event<> OnBeginMapDrag;

    static void Describe(Platform::Fields<MissionSelectScrollRect>&) {}

    void OnBeginDrag(const Platform::PointerEvent& event) override {
        ScrollRect::OnBeginDrag(event);
        OnBeginMapDrag.Raise();
    }
};

}  // namespace Velmora::Gui
