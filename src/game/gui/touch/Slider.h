#pragma once

#include <string>

#include "engine/gui/GuiComponent.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/text/TextMesh.h"

namespace Velmora::Gui {

/// A horizontal value slider of the world-space GUI: the finger puts the knob anywhere along the slider's width,
/// which selects a value between MinValue and MaxValue (whole values when RoundValue is set), shown in ValueText.
class Slider : public TessaroEngine::Gui::GuiComponent {
public:
    Platform::Ref<Platform::SpriteRenderer> Pointer;  ///< the knob
    float MinValue = 1.0f;
    float MaxValue = 10.0f;
    bool RoundValue = true;
    Platform::Ref<Platform::TextMesh> ValueText;  ///< may be none
    std::string ValueTextFormat = "{0:0.00}";
    Platform::Event<float> OnValueChanged;
    Platform::Event<float> OnNormalizedValueChanged;

    static void Describe(Platform::Fields<Slider>& fields);

    float NormalizedValue() const { return normalizedValue; }
    /// Clamped to 0..1 (and snapped to a whole value when rounding); raises both events, changed or not.
    void SetNormalizedValue(float value);
    float Value() const { return GetValue(); }
    void SetValue(float value);
    float GetValue() const { return MinValue + (MaxValue - MinValue) * normalizedValue; }
    /// The width is measured once, on initialisation.
    Vector2 SizeOnScreen() const { return sizeOnScreen; }

    void UpdatePressedDown(const Vector3& position) override;
    void UpdateBoundsAutomatic() override;

protected:
    void AwakeComponent() override;

private:
    void UpdatePointer();
    /// The place of a value between the ends, clamped; 0 when the ends are equal.
    float PlaceOf(float value) const;

    Vector2 sizeOnScreen{0.0f};
    float normalizedValue = 0.0f;
};

}  // namespace Velmora::Gui
