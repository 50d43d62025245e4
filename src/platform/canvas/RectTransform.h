#pragma once

#include "platform/math/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Platform {

class Canvas;

/// The rectangle of a canvas element. Anchors are fractions of the parent's rectangle; with both anchors at one
/// point the element has a fixed size (SizeDelta), with them apart it stretches and SizeDelta is what it adds to
/// the anchored span. AnchoredPosition places the pivot relative to the anchors' reference point. Offsets are
/// the same facts seen from the corners. The rectangle is computed on demand, so it is right at once after a
/// change; the element's world pose (screen pixels at its pivot) is written by the canvas each frame. Layout works
/// in unscaled units; an element's local scale (x and y) enlarges what is drawn and hit about its pivot, with its
/// children, as a pulse or a pop-in wants, without moving anything around it.
class RectTransform : public Component {
public:
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};             ///< fraction of the rectangle
    Vector2 SizeDelta{100.0f, 100.0f};     ///< canvas units
    Vector2 AnchoredPosition{0.0f, 0.0f};  ///< canvas units

    static void Describe(Fields<RectTransform>& fields);

    /// The lower-left corner's offset from the lower-left anchor, in canvas units.
    Vector2 OffsetMin() const { return AnchoredPosition - SizeDelta * Pivot; }
    /// The upper-right corner's offset from the upper-right anchor, in canvas units.
    Vector2 OffsetMax() const { return AnchoredPosition + SizeDelta * (Vector2(1.0f) - Pivot); }
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
    /// Sets both anchors to one point, or stretches them, keeping the rectangle where it is.
    void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
    /// Changes the size along one axis (0: x, 1: y) keeping the anchors.
    void SetSize(int axis, float size);

    /// In canvas units, from the canvas's lower-left corner.
    Rect CanvasRect() const;
    /// In screen pixels from the window's lower-left corner, as drawn: local scales applied.
    Rect ScreenRect() const;
    /// The local scales (x, y) of this element and its parents up to the canvas, multiplied.
    Vector2 DrawScale() const;
    Vector2 Size() const { return CanvasRect().Size(); }
    /// The pivot in screen pixels: where a world-space object seen at this pixel meets this element.
    Vector2 ScreenPosition() const;
    /// Moves the element (by its anchored position) so its pivot is on this screen pixel.
    void SetScreenPosition(Vector2 pixel);
    /// The canvas this element belongs to; null outside one.
    Platform::Canvas* RootCanvas() const;
    /// The parent's rectangle in canvas units (the canvas itself at the top).
    Rect ParentRect() const;
};

}  // namespace Platform
