/*
 * Turns anchors, pivot, size and position into rectangles, and back again. CanvasRect and
 * ParentRect call each other up the hierarchy until a canvas answers, and nothing is cached, so
 * each call repeats the walk. ScreenRect adds local scales and the canvas's mapping to pixels. The
 * setters solve the same equations for SizeDelta and AnchoredPosition.
 */
#include "platform/canvas/RectTransform.h"

#include "platform/canvas/Canvas.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

void RectTransform::Describe(Fields<RectTransform>& fields) {
    fields.Add("AnchorMin", &RectTransform::AnchorMin);
    fields.Add("AnchorMax", &RectTransform::AnchorMax);
    fields.Add("Pivot", &RectTransform::Pivot);
    fields.Add("SizeDelta", &RectTransform::SizeDelta);
    fields.Add("AnchoredPosition", &RectTransform::AnchoredPosition);
    // Read after the fields above, so a file may give corners instead of a size and a position.
    fields.Property("OffsetMin", &RectTransform::OffsetMin, &RectTransform::SetOffsetMin);
    fields.Property("OffsetMax", &RectTransform::OffsetMax, &RectTransform::SetOffsetMax);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    // The opposite corner must be read before SizeDelta changes, since it is derived from it. With
    // size 100, position 0 and a centred pivot it is 50; a new offset of -30 then gives size 80
    // and position 10.
    Vector2 max = OffsetMax();
    SizeDelta = max - offset;
    AnchoredPosition = offset + SizeDelta * Pivot;
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    Vector2 min = OffsetMin();
    SizeDelta = offset - min;
    AnchoredPosition = min + SizeDelta * Pivot;
}

void RectTransform::SetAnchors(Vector2 anchorMin, Vector2 anchorMax) {
    // Taken before the anchors change, because the rectangle depends on them.
    Rect now = CanvasRect();
    Rect parent = ParentRect();
    AnchorMin = anchorMin;
    AnchorMax = anchorMax;
    Vector2 offsetMin = now.Min() - (parent.Min() + parent.Size() * anchorMin);
    Vector2 offsetMax = now.Max() - (parent.Min() + parent.Size() * anchorMax);
    SizeDelta = offsetMax - offsetMin;
    AnchoredPosition = offsetMin + SizeDelta * Pivot;
}

void RectTransform::SetSize(int axis, float size) {
    Rect parent = ParentRect();
    // Removes the part the anchors already span: in a parent 400 wide with anchors at 0.25 and
    // 0.75, a size of 250 needs a delta of 50. The pivot stays in place, so the element grows
    // about it.
    SizeDelta[axis] = size - (AnchorMax[axis] - AnchorMin[axis]) * parent.Size()[axis];
}

Canvas* RectTransform::RootCanvas() const { return Owner().GetComponentInParent<Canvas>(); }

Rect RectTransform::ParentRect() const {
    // Ancestors with neither component are passed over. An object with both answers with its
    // canvas area.
    for (const SceneObject* o = Owner().Parent(); o; o = o->Parent()) {
        if (Canvas* canvas = o->GetComponent<Canvas>()) return canvas->Area();
        if (RectTransform* rect = o->GetComponent<RectTransform>()) return rect->CanvasRect();
    }
    return {};
}

Rect RectTransform::CanvasRect() const {
    if (Canvas* canvas = GetComponent<Canvas>()) return canvas->Area();
    Rect parent = ParentRect();
    Vector2 min = parent.Min() + parent.Size() * AnchorMin + OffsetMin();
    Vector2 max = parent.Min() + parent.Size() * AnchorMax + OffsetMax();
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Vector2 RectTransform::DrawScale() const {
    Vector2 scale(1.0f);
    for (const SceneObject* o = &Owner(); o && !o->GetComponent<Canvas>(); o = o->Parent()) {
        if (o->GetComponent<RectTransform>()) scale *= Vector2(o->LocalScale());
    }
    return scale;
}

Rect RectTransform::ScreenRect() const {
    Rect r = CanvasRect();
    // Each scaled element grows itself and what lies inside it about its own pivot, innermost first, up to the
    // root canvas (the nearest one).
    Canvas* canvas = nullptr;
    for (const SceneObject* o = &Owner(); o; o = o->Parent()) {
        canvas = o->GetComponent<Canvas>();
        if (canvas) break;
        RectTransform* rect = o->GetComponent<RectTransform>();
        Vector2 scale(o->LocalScale());
        if (!rect || scale == Vector2(1.0f)) continue;
        // The unscaled rectangle is right here, as the scales of outer elements are applied in
        // later turns of the loop.
        Rect own = rect->CanvasRect();
        Vector2 pivot = own.Min() + own.Size() * rect->Pivot;
        Vector2 a = pivot + (r.Min() - pivot) * scale;
        Vector2 b = pivot + (r.Max() - pivot) * scale;
        // A negative scale swaps the corners, so they are sorted again to keep width and height
        // from going negative.
        Vector2 min = glm::min(a, b);
        Vector2 max = glm::max(a, b);
        r = {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    return canvas ? canvas->ToScreen(r) : r;
}

Vector2 RectTransform::ScreenPosition() const {
    Rect r = ScreenRect();
    return r.Min() + r.Size() * Pivot;
}

void RectTransform::SetScreenPosition(Vector2 pixel) {
    Canvas* canvas = RootCanvas();
    // Adds the gap in canvas units: 30 pixels at a canvas scale of 2 become 15.
    AnchoredPosition += (pixel - ScreenPosition()) / (canvas ? canvas->Scale() : 1.0f);
}

}  // namespace Platform
