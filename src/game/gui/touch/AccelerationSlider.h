#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "engine/gui/GuiComponent.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace Velmora::Gui {

/// A vertical pedal of the world-space GUI. The finger moves its pointer; let go, it springs back to its resting
/// place. Input is 0 at rest, up to 1 at the far end and down to -1 at the near end (values inside the dead zone
/// count as 0).
class AccelerationSlider : public TessaroEngine::Gui::GuiComponent {
public:
    enum class SlideDirection { BottomToTop = 0, TopToBottom = 1 };

    SlideDirection slideDirection = SlideDirection::BottomToTop;
    Platform::Ref<Platform::Sprite> pointerSprite;
    Platform::Ref<Platform::SpriteRenderer> pointer;  ///< made on initialisation when none is set
    bool resetOnRelease = true;
    float resetSpeed = 6.0f;  ///< share of the way back a second
    float deadZone = 0.02f;

    static void Describe(Platform::Fields<AccelerationSlider>& fields);

    float PointerPosition() const { return pointerPosition; }
    /// Not clamped; the pointer is drawn clamped.
    void SetPointerPosition(float position);
    float RestingPosition() const { return restingPosition; }
    void SetRestingPosition(float position);
    virtual float Input() const;
    virtual void ResetPointer();
    virtual float GetUpperInput() const;
    virtual float GetLowerInput() const;
    void UpdatePointer();

    void UpdatePressedDown(const Vector3& position) override;
    void UpdateBoundsAutomatic() override;

protected:
    void AwakeComponent() override;
    void StartComponent() override;
    void UpdateComponent() override;
    void ConfigureLimits();
    /// Eases the pointer toward a place at the spring-back rate.
    void EaseToward(float place);

    float pointerPosition = 0.25f;
    float restingPosition = 0.25f;
    Vector2 sizeOnScreen{0.0f};
    Vector3 lowerLimit{0.0f};
    Vector3 upperLimit{0.0f};
    Platform::Ref<Platform::SpriteRenderer> spriteRenderer;

private:
    void CreatePointer();
    void UpdateProgress(const Vector3& position);
};

/// The brake pedal: it rests at the bottom. Below the resting place the value grows toward 1 just under it; pushing
/// above it brakes backwards, down to -1 at the far end.
class DecelerationSlider : public AccelerationSlider {
public:
    static void Describe(Platform::Fields<DecelerationSlider>&) {}

    float Input() const override;
    float GetLowerInput() const override;
    void Refresh() override;

protected:
    void UpdateComponent() override;
};

}  // namespace Velmora::Gui

template <>
struct Platform::EnumNames<Velmora::Gui::AccelerationSlider::SlideDirection> {
    static std::span<const std::pair<std::string_view, Velmora::Gui::AccelerationSlider::SlideDirection>> Values() {
        using D = Velmora::Gui::AccelerationSlider::SlideDirection;
        static constexpr std::pair<std::string_view, D> values[] = {{"BottomToTop", D::BottomToTop},
                                                                    {"TopToBottom", D::TopToBottom}};
        return values;
    }
};
