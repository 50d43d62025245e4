/*
 * Maps a horizontal finger position to a value between two ends and shows it with a knob and a
 * text. Both SetValue and a press end in SetNormalizedValue, which keeps the 0..1 place as the
 * single stored state; the value itself is computed from it on demand. The width must have been
 * measured in AwakeComponent before a press has an effect.
 */
#include "game/gui/touch/Slider.h"

#include <cmath>

#include "platform/base/Format.h"
#include "platform/math/Math.h"

namespace Velmora::Gui {

using namespace Platform;

void Slider::Describe(Fields<Slider>& fields) {
    fields.Add("Pointer", &Slider::Pointer)
        .Add("MinValue", &Slider::MinValue)
        .Add("MaxValue", &Slider::MaxValue)
        .Add("RoundValue", &Slider::RoundValue)
        .Add("ValueText", &Slider::ValueText)
        .Add("ValueTextFormat", &Slider::ValueTextFormat);
}

void Slider::AwakeComponent() {
    ReceivesPointer = true;
    sizeOnScreen = GetSizeOnScreen();
    UpdatePointer();
}

// Equal ends would divide by zero, so they share place 0.
float Slider::PlaceOf(float value) const {
    if (MaxValue == MinValue) return 0.0f;
    return Math::Clamp01((value - MinValue) / (MaxValue - MinValue));
}

void Slider::SetValue(float value) { SetNormalizedValue(PlaceOf(value)); }

void Slider::SetNormalizedValue(float value) {
    float n = Math::Clamp01(value);
    if (RoundValue) {
        // Halves go to the even neighbour, as the default rounding of the floating-point environment does.
        float whole = std::nearbyint(MinValue + (MaxValue - MinValue) * n);
        // The rounded value is turned back into a place, so the knob snaps too. With ends 1 and
        // 10, a place of 0.5 means 5.5, rounds to 6 and is stored as 5 / 9, about 0.556. PlaceOf
        // clamps, which keeps a value rounded past a fractional end inside the range.
        n = PlaceOf(whole);
    }
    normalizedValue = n;
    UpdatePointer();
    float current = GetValue();
    if (ValueText) ValueText->Text = Format(ValueTextFormat, current);
    // Raised after the place, knob and text are updated, so a listener that reads the slider sees
    // the new state.
    OnNormalizedValueChanged.Raise(normalizedValue);
    OnValueChanged.Raise(current);
}

void Slider::UpdatePointer() {
    if (!Pointer) return;
    Platform::Bounds box = Bounds();
    Vector3 left(box.Min().x, box.Center.y, box.Center.z);
    Vector3 right(box.Max().x, box.Center.y, box.Center.z);
    Pointer->Owner().SetPosition(glm::mix(left, right, normalizedValue));
}

void Slider::UpdatePressedDown(const Vector3& position) {
    GuiComponent::UpdatePressedDown(position);
    if (sizeOnScreen.x <= 0.0f) return;
    SetNormalizedValue(Math::Clamp01(GetRelativeInputPosition(position).x / sizeOnScreen.x));
}

void Slider::UpdateBoundsAutomatic() {
    // The slider's own picture: the knob and the text move and must not stretch the box.
    auto* own = GetComponent<SpriteRenderer>();
    Platform::Bounds box = own && own->Sprite ? own->Bounds() : Platform::Bounds(Owner().Position(), Vector3(0.0f));
    Vector3 size = box.Size();
    box.SetSize({size.x, size.y, 0.0f});
    SetBounds(box);
}

}  // namespace Velmora::Gui
