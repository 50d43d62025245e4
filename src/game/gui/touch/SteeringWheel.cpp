/*
 * Steers by the angle between the point where the finger went down and where it is now, both seen
 * from the wheel's centre. PressDown fixes the centre and the reference point, and
 * UpdatePressedDown turns each new position into degrees and then into a steering value from -1 to
 * 1. Once released, UpdateComponent eases that value back to 0.
 */
#include "game/gui/touch/SteeringWheel.h"

#include <cmath>

#include "platform/math/Math.h"
#include "platform/scene/Clock.h"

namespace Velmora::Gui {

using namespace Platform;

namespace {

float Sign(float value) { return value < 0.0f ? -1.0f : 1.0f; }

Vector3 UnitOrZero(const Vector3& v) {
    float length = glm::length(v);
    return length > 0.0f ? v / length : Vector3(0.0f);
}

/// The unsigned angle between two unit vectors, in degrees.
float AngleBetween(const Vector3& a, const Vector3& b) {
    // Rounding can push the dot product of unit vectors slightly past 1, where acos gives NaN; the
    // clamp prevents that.
    return glm::degrees(std::acos(Math::Clamp(glm::dot(a, b), -1.0f, 1.0f)));
}

}  // namespace

void SteeringWheel::Describe(Fields<SteeringWheel>& fields) {
    fields.Add("returnOnRelease", &SteeringWheel::returnOnRelease)
        .Add("returnSpeed", &SteeringWheel::returnSpeed)
        .Add("maxWheelRotation", &SteeringWheel::maxWheelRotation);
}

void SteeringWheel::SetSteeringAngle(float value) {
    steeringAngle = Math::Clamp(value, -1.0f, 1.0f);
    UpdateSteeringWheel();
}

void SteeringWheel::UpdateSteeringWheel() {
    Owner().SetLocalRotation(Math::Euler({0.0f, 0.0f, -(steeringAngle * maxWheelRotation)}));
}

void SteeringWheel::PressDown(const Vector3& position) {
    GuiComponent::PressDown(position);
    Camera* camera = GuiCamera();
    centerPosition = camera ? camera->WorldToScreenPoint(Bounds().Center) : Vector3(0.0f);
    inputPositionStart = position;
}

void SteeringWheel::UpdateAngle(const Vector3& position) {
    centerToStart = UnitOrZero(inputPositionStart - centerPosition);
    centerToCurrent = UnitOrZero(position - centerPosition);
    // The z of the cross product is positive for a counterclockwise turn, so the sign is reversed
    // to make clockwise positive. From straight up to straight right, z is -1 and the angle is
    // +90.
    float s = Sign(glm::cross(centerToStart, centerToCurrent).z);
    angle = -s * AngleBetween(centerToStart, centerToCurrent);
}

void SteeringWheel::UpdatePressedDown(const Vector3& position) {
    GuiComponent::UpdatePressedDown(position);
    UpdateAngle(position);
    // The measured angle wraps at half a turn, so its sign can jump from 170 to -170 between two
    // calls. The 0.9 test below tells such a jump from an ordinary crossing of the straight
    // position.
    bool flipped = Sign(angle) != Sign(prevAngle) || angle > maxWheelRotation;
    if (flipped && std::abs(steeringAngle) > 0.9f) {
        // Full lock: the reference moves with the finger, so that the wheel stays at the lock it was turned to.
        Quaternion back = Math::Euler({0.0f, 0.0f, Sign(prevAngle) * maxWheelRotation});
        // Only the direction from the centre matters, so a unit vector is enough here.
        inputPositionStart = centerPosition + back * centerToCurrent;
        UpdateAngle(position);
    }
    SetSteeringAngle(angle / maxWheelRotation);
    prevAngle = angle;
}

void SteeringWheel::UpdateComponent() {
    if (IsDown() || !returnOnRelease) return;
    SetSteeringAngle(Math::LerpUnclamped(steeringAngle, 0.0f, Math::Clamp01(Time().DeltaTime() * returnSpeed)));
}

}  // namespace Velmora::Gui
