#pragma once

#include "platform/physics/WheelCollider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Vehicles {

/// Lowers a wheel's sideways grip once it slips sideways beyond the grip peak, so a sliding car keeps sliding
/// instead of snapping back. It sits on the wheel collider's object and, each physics step, rewrites the sideways
/// curve's extremum and asymptote values from those the wheel had when this component was created; the slips and
/// the stiffness are taken from the current curve.
class WheelFrictionCorrection : public Platform::Component {
public:
    bool IgnoreStiffness = false;          ///< reduce by 1 instead of the curve's stiffness per unit of slip
    bool UseCustomSlipPeak = false;        ///< use the two peaks below instead of the curve's slips
    float ExtremumCustomSlipPeak = 1.0f;   ///< slip
    float AsymptoteCustomSlipPeak = 5.0f;  ///< slip
    float ExtremumDecrease = 0.0f;         ///< extremum value lost per unit of slip beyond its peak
    float AsymptoteDecrease = 1250.0f;     ///< asymptote value lost per unit of slip beyond its peak

    static void Describe(Platform::Fields<WheelFrictionCorrection>& fields);

    /// Takes the wheel on this object and records its current sideways extremum and asymptote values.
    void Initialize();
    /// The peak value, lowered by the slip beyond the peak; the peak itself without ground contact.
    float CalculateForce(float slipPeak, float forcePeak, float forceDecrease, float stiffness) const;
    void SetExtremumValue(float value);
    void SetAsymptoteValue(float value);

    float ExtremumValue() const { return extremumValue; }
    float AsymptoteValue() const { return asymptoteValue; }

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    Platform::Ref<Platform::WheelCollider> wheelCol;
    float extremumValue = 0.0f;
    float asymptoteValue = 0.0f;
    bool warned = false;
};

}  // namespace TessaroEngine::Vehicles
