/*
 * Scrolls content by writing its AnchoredPosition. OnBeginDrag records where pointer and content
 * start, and OnDrag places the content from that record. OnLateFrame measures Velocity during a
 * drag when Inertia is set, and after release spends it on a fling or a spring back. Overshoot
 * supplies the correction towards the edges for drag, wheel and late frame alike.
 */
#include "platform/canvas/ScrollRect.h"

#include <cmath>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Graphic.h"
#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"

namespace Platform {
namespace {

/// How far content pulled past its edge by `over` actually goes: less and less the further it is pulled.
float RubberDelta(float over, float viewSize) {
    // Guards the division below. A pull of 100 in a view of 200 goes about 43 units, and however
    // long the pull, the result stays under the view's size.
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * Math::Sign(over);
}

/// Below this speed, in canvas units a second, flung content stops.
constexpr float restingSpeed = 1.0f;

}  // namespace

void ScrollRect::Describe(Fields<ScrollRect>& fields) {
    fields.Add("Content", &ScrollRect::Content);
    fields.Add("Viewport", &ScrollRect::Viewport);
    fields.Add("Horizontal", &ScrollRect::Horizontal);
    fields.Add("Vertical", &ScrollRect::Vertical);
    fields.Add("Movement", &ScrollRect::Movement);
    fields.Add("Elasticity", &ScrollRect::Elasticity);
    fields.Add("Inertia", &ScrollRect::Inertia);
    fields.Add("DecelerationRate", &ScrollRect::DecelerationRate);
    fields.Add("ScrollSensitivity", &ScrollRect::ScrollSensitivity);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* view = Viewport.Get()) return view;
    return GetComponent<RectTransform>();
}

float ScrollRect::Scale() const {
    Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    return canvas ? canvas->Scale() : 1.0f;
}

Vector2 ScrollRect::Overshoot(Vector2 move) const {
    RectTransform* content = Content.Get();
    RectTransform* view = View();
    if (!content || !view) return Vector2(0.0f);
    Rect c = content->CanvasRect();
    Rect v = view->CanvasRect();
    Vector2 result(0.0f);
    const bool enabled[2] = {Horizontal, Vertical};
    for (int i = 0; i < 2; ++i) {
        if (!enabled[i]) continue;
        // The move is tested before it is made, so callers can correct a position they have not
        // written yet. In a view from 0 to 200, content that would span 30 to 530 yields -30.
        float min = c.Min()[i] + move[i];
        float max = c.Max()[i] + move[i];
        float size = max - min;
        float viewSize = v.Size()[i];
        if (size < viewSize) {
            // Content smaller than the view keeps to where its pivot puts it.
            float spare = viewSize - size;
            // Widens the range to exactly the view's size, which leaves a single resting place.
            // Content from 60 to 160 with pivot 1 in a view from 0 to 200 counts as -40 to 160 and
            // is sent up by 40, to the top or right edge.
            min -= spare * content->Pivot[i];
            max += spare * (1.0f - content->Pivot[i]);
        }
        if (min > v.Min()[i])
            result[i] = v.Min()[i] - min;
        else if (max < v.Max()[i])
            result[i] = v.Max()[i] - max;
    }
    return result;
}

Vector2 ScrollRect::NormalizedPosition() const {
    RectTransform* content = Content.Get();
    RectTransform* view = View();
    if (!content || !view) return Vector2(0.0f);
    Rect c = content->CanvasRect();
    Rect v = view->CanvasRect();
    Vector2 result(0.0f);
    for (int i = 0; i < 2; ++i) {
        // The length that does not fit in the view. With 300 hidden and 75 of it past the lower or
        // left edge the result is 0.25; content that fits reports 0.
        float hidden = c.Size()[i] - v.Size()[i];
        result[i] = hidden > 0.0f ? Math::Clamp01((v.Min()[i] - c.Min()[i]) / hidden) : 0.0f;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    RectTransform* content = Content.Get();
    RectTransform* view = View();
    if (!content || !view) return;
    Rect c = content->CanvasRect();
    Rect v = view->CanvasRect();
    for (int i = 0; i < 2; ++i) {
        float hidden = c.Size()[i] - v.Size()[i];
        if (hidden <= 0.0f) continue;
        // Shifts by the difference between the wanted and the present edge, so anchors and pivot
        // need no special care. Horizontal and Vertical are not consulted here.
        content->AnchoredPosition[i] += (v.Min()[i] - Math::Clamp01(position[i]) * hidden) - c.Min()[i];
    }
    // Otherwise a running fling would carry the content away from the position just set.
    Velocity = Vector2(0.0f);
}

void ScrollRect::OnStart() {
    if (RectTransform* view = View()) view->Owner().GetOrAddComponent<RectMask>();
    if (RectTransform* content = Content.Get()) previousPosition = content->AnchoredPosition;
}

void ScrollRect::OnPointerDown(const PointerEvent&) { Velocity = Vector2(0.0f); }

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    RectTransform* content = Content.Get();
    if (event.Button != 0 || !content) return;
    dragging = true;
    // Uses the pointer's position now, not PressPosition, so the content does not jump by the
    // distance moved before the drag began.
    pressPosition = event.Position;
    contentStart = content->AnchoredPosition;
    previousPosition = contentStart;
    Velocity = Vector2(0.0f);
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    RectTransform* content = Content.Get();
    RectTransform* view = View();
    if (!dragging || !content || !view) return;
    // Measured from the fixed start rather than added up, so the resistance applied below does not
    // accumulate from one event to the next.
    Vector2 position = contentStart + (event.Position - pressPosition) / Scale();
    if (!Horizontal) position.x = content->AnchoredPosition.x;
    if (!Vertical) position.y = content->AnchoredPosition.y;
    if (Movement != ScrollMovement::Unrestricted) {
        Vector2 over = Overshoot(position - content->AnchoredPosition);
        position += over;
        if (Movement == ScrollMovement::Elastic) {
            Vector2 viewSize = view->Size();
            for (int i = 0; i < 2; ++i) {
                // Adding over put the content back at its edge. As over points inward, subtracting
                // its damped length lets the content out again by part of the pull.
                if (over[i] != 0.0f) position[i] -= RubberDelta(over[i], viewSize[i]);
            }
        }
    }
    content->AnchoredPosition = position;
}

void ScrollRect::OnEndDrag(const PointerEvent&) { dragging = false; }

void ScrollRect::OnScroll(const PointerEvent& event) {
    RectTransform* content = Content.Get();
    if (!content) return;
    // The wheel turned away from the user shows what is above: the content moves down.
    Vector2 delta(event.Scroll.x, -event.Scroll.y);
    // When one axis scrolls, the stronger wheel direction drives it, so a sideways wheel also
    // moves a vertical list.
    if (Vertical && !Horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (Horizontal && !Vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = content->AnchoredPosition + delta * ScrollSensitivity;
    // Elastic content may pass its edge here; OnLateFrame then springs it back.
    if (Movement == ScrollMovement::Clamped) position += Overshoot(position - content->AnchoredPosition);
    content->AnchoredPosition = position;
}

void ScrollRect::OnLateFrame() {
    RectTransform* content = Content.Get();
    float dt = Time().UnscaledDeltaTime();
    // A zero time step would break the division that measures the drag speed.
    if (!content || dt <= 0.0f) return;
    Vector2 position = content->AnchoredPosition;
    if (!dragging) {
        Vector2 over = Overshoot(Vector2(0.0f));
        for (int i = 0; i < 2; ++i) {
            if (Movement == ScrollMovement::Elastic && over[i] != 0.0f) {
                // The spring starts from the fling's speed, so content that flies past its edge
                // slows and returns without a jolt.
                float speed = Velocity[i];
                position[i] =
                    Math::SmoothDamp(position[i], position[i] + over[i], speed, Elasticity, Math::Infinity, dt);
                Velocity[i] = std::fabs(speed) < restingSpeed ? 0.0f : speed;
            } else if (Inertia) {
                // The power makes the decay independent of frame rate: at 0.135, a speed of 1000
                // falls to 135 after one second, however many frames that takes.
                Velocity[i] *= std::pow(DecelerationRate, dt);
                if (std::fabs(Velocity[i]) < restingSpeed) Velocity[i] = 0.0f;
                position[i] += Velocity[i] * dt;
            } else {
                Velocity[i] = 0.0f;
            }
        }
        if (Movement == ScrollMovement::Clamped) position += Overshoot(position - content->AnchoredPosition);
        content->AnchoredPosition = position;
    } else if (Inertia) {
        Vector2 measured = (position - previousPosition) / dt;
        // Blending smooths uneven pointer steps: a frame of 0.02 seconds takes over a fifth of the
        // new reading. Holding still before release lets the speed fade, so the content is not
        // flung.
        Velocity = glm::mix(Velocity, measured, Math::Clamp01(dt * 10.0f));
    }
    previousPosition = content->AnchoredPosition;
}

}  // namespace Platform
