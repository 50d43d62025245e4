#pragma once

#include "engine/gui/GuiComponent.h"

namespace Velmora::Gui {

/// A wheel of the world-space GUI that the finger turns about its centre: -1 at full lock to the left, 1 at full
/// lock to the right (clockwise), back to straight when let go. At full lock it holds there, so that turning back
/// lowers the lock at once.
class SteeringWheel : public TessaroEngine::Gui::GuiComponent {
public:
    bool returnOnRelease = true;
    float returnSpeed = 6.0f;        ///< share of the way back a second
    float maxWheelRotation = 90.0f;  ///< degrees at full lock

    static void Describe(Platform::Fields<SteeringWheel>& fields);

    float SteeringAngle() const { return steeringAngle; }
    /// Clamped to -1..1; turns the wheel.
    void SetSteeringAngle(float angle);
    float Angle() const { return angle; }

    void PressDown(const Vector3& position) override;
    void UpdatePressedDown(const Vector3& position) override;

protected:
    void UpdateComponent() override;

private:
    void UpdateAngle(const Vector3& position);
    void UpdateSteeringWheel();

    float steeringAngle = 0.0f;
    Vector3 centerPosition{0.0f};
    Vector3 inputPositionStart{0.0f};
    Vector3 centerToStart{0.0f};
    Vector3 centerToCurrent{0.0f};
    float angle = 0.0f;
    float prevAngle = 0.0f;
};

}  // namespace Velmora::Gui
