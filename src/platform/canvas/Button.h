#pragma once

#include "platform/base/Event.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/PointerEvents.h"

namespace Platform {

/// A clickable element: it tints its target graphic by state (normal, highlighted, pressed, selected, disabled),
/// fading over FadeDuration of real time, and raises OnClick on a click or on Enter while selected.
class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerEnterHandler,
               public PointerExitHandler,
               public SubmitHandler {
public:
    bool Interactable = true;
    Ref<Graphic> TargetGraphic;  ///< empty: the first graphic on the same object
    Color NormalColor = Color::White();
    Color HighlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color SelectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float ColorMultiplier = 1.0f;
    float FadeDuration = 0.1f;  ///< seconds of real time
    Event<> OnClick;

    static void Describe(Fields<Button>& fields);

    /// Interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }
    bool IsHighlighted() const { return hovered; }
    /// The colour the target is fading toward.
    Color TargetColor() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnSubmit() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

private:
    Graphic* Target() const;
    bool pressed = false;
    bool hovered = false;
};

}  // namespace Platform
