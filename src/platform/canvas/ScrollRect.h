#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "platform/canvas/PointerEvents.h"
#include "platform/canvas/RectTransform.h"

namespace Platform {

enum class ScrollMovement {
    Unrestricted,  ///< the content goes wherever it is dragged
    Elastic,       ///< it can be pulled past its edges and springs back
    Clamped        ///< it stops at its edges
};

/// A view of content larger than itself, moved by dragging (with inertia) and by the wheel. The viewport clips
/// the content (a RectMask is added to it when it has none).
class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler,
                   public PointerDownHandler {
public:
    Ref<RectTransform> Content;
    Ref<RectTransform> Viewport;  ///< empty: this element
    bool Horizontal = true;
    bool Vertical = true;
    ScrollMovement Movement = ScrollMovement::Elastic;
    float Elasticity = 0.1f;  ///< seconds to spring back
    bool Inertia = true;
    float DecelerationRate = 0.135f;  ///< the part of its speed a flung content keeps after a second
    float ScrollSensitivity = 20.0f;  ///< canvas units a wheel notch
    Vector2 Velocity{0.0f};           ///< canvas units a second

    static void Describe(Fields<ScrollRect>& fields);

    bool IsDragging() const { return dragging; }
    /// How far the content is scrolled, 0..1 on each axis (0: left and bottom).
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);

    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    RectTransform* View() const;
    /// What would bring the content back inside the view, in canvas units.
    Vector2 Overshoot(Vector2 move) const;
    float Scale() const;

    bool dragging = false;
    Vector2 pressPosition{0.0f};  ///< pixels
    Vector2 contentStart{0.0f};   ///< canvas units
    Vector2 previousPosition{0.0f};
    Vector2 springVelocity{0.0f};
};

template <>
struct EnumNames<ScrollMovement> {
    static std::span<const std::pair<std::string_view, ScrollMovement>> Values() {
        static constexpr std::pair<std::string_view, ScrollMovement> values[] = {
            {"Unrestricted", ScrollMovement::Unrestricted},
            {"Elastic", ScrollMovement::Elastic},
            {"Clamped", ScrollMovement::Clamped}};
        return values;
    }
};

}  // namespace Platform
