/*
 * Turns pointer and submit events into a tint and a click event. Down, up, enter and exit just set
 * flags; TargetColor picks a colour from those flags, the interactable state and the current
 * selection, and OnLateFrame moves the graphic's StateTint toward it. OnPointerClick and OnSubmit
 * raise OnClick.
 */
#include "platform/canvas/Button.h"

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/EventSystem.h"
#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Platform {

void Button::Describe(Fields<Button>& fields) {
    fields.Add("Interactable", &Button::Interactable);
    fields.Add("TargetGraphic", &Button::TargetGraphic);
    fields.Add("NormalColor", &Button::NormalColor);
    fields.Add("HighlightedColor", &Button::HighlightedColor);
    fields.Add("PressedColor", &Button::PressedColor);
    fields.Add("SelectedColor", &Button::SelectedColor);
    fields.Add("DisabledColor", &Button::DisabledColor);
    fields.Add("ColorMultiplier", &Button::ColorMultiplier);
    fields.Add("FadeDuration", &Button::FadeDuration);
}

Graphic* Button::Target() const {
    // A TargetGraphic destroyed since it was set gives null here and falls back like an empty one.
    if (Graphic* g = TargetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

bool Button::IsInteractable() const { return Interactable && CanvasGroup::Effective(Owner()).Interactable; }

Color Button::TargetColor() const {
    Color c = NormalColor;
    World* world = GetWorld();
    EventSystem* events = world ? world->Service<EventSystem>() : nullptr;
    // The order is the priority: a button locked while held shows the disabled colour, and
    // selection shows only when the pointer is elsewhere.
    if (!IsInteractable())
        c = DisabledColor;
    else if (pressed)
        c = PressedColor;
    else if (hovered)
        c = HighlightedColor;
    else if (events && events->Selected() == this)
        c = SelectedColor;
    return c * ColorMultiplier;
}

void Button::OnEnable() {
    if (Graphic* g = Target()) g->StateTint = TargetColor();
}

void Button::OnDisable() {
    // Cleared so that the button does not come back still looking held or hovered.
    pressed = false;
    hovered = false;
}

void Button::OnLateFrame() {
    Graphic* g = Target();
    if (!g) return;
    Color target = TargetColor();
    // FadeDuration is the time for a full change of 1 in a channel: with 0.1 s and frames of 0.016
    // s the step is 0.16, so 0 to 1 takes seven frames and smaller changes fewer.
    float step = FadeDuration > 0.0f ? Time().UnscaledDeltaTime() / FadeDuration : 1.0f;
    Color& c = g->StateTint;
    c = {Math::MoveTowards(c.r, target.r, step), Math::MoveTowards(c.g, target.g, step),
         Math::MoveTowards(c.b, target.b, step), Math::MoveTowards(c.a, target.a, step)};
}

void Button::OnPointerDown(const PointerEvent& event) {
    if (event.Button == 0 && IsInteractable()) pressed = true;
}

// Unconditional, so a button locked while held still lets go.
void Button::OnPointerUp(const PointerEvent&) { pressed = false; }

void Button::OnPointerClick(const PointerEvent& event) {
    if (event.Button == 0 && IsInteractable()) OnClick.Raise();
}

void Button::OnPointerEnter(const PointerEvent&) { hovered = true; }

void Button::OnPointerExit(const PointerEvent&) { hovered = false; }

void Button::OnSubmit() {
    if (!IsInteractable()) return;
    // A flash of the pressed colour, fading back as after a click.
    if (Graphic* g = Target()) g->StateTint = PressedColor * ColorMultiplier;
    OnClick.Raise();
}

}  // namespace Platform
