/*
 * Recomputes two values of a wheel's sideways friction curve from its sideways slip on every
 * physics step. The peaks recorded by Initialize are the input each time, not the values written
 * last, so reductions don't add up and grip returns as soon as the slip falls back.
 */
#include "engine/vehicles/drive/WheelFrictionCorrection.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/math/Math.h"
#include "platform/scene/SceneObject.h"

using namespace Platform;

namespace TessaroEngine::Vehicles {

void WheelFrictionCorrection::Describe(Fields<WheelFrictionCorrection>& fields) {
    fields.Add("IgnoreStiffness", &WheelFrictionCorrection::IgnoreStiffness);
    fields.Add("UseCustomSlipPeak", &WheelFrictionCorrection::UseCustomSlipPeak);
    fields.Add("ExtremumCustomSlipPeak", &WheelFrictionCorrection::ExtremumCustomSlipPeak);
    fields.Add("AsymptoteCustomSlipPeak", &WheelFrictionCorrection::AsymptoteCustomSlipPeak);
    fields.Add("ExtremumDecrease", &WheelFrictionCorrection::ExtremumDecrease);
    fields.Add("AsymptoteDecrease", &WheelFrictionCorrection::AsymptoteDecrease);
}

void WheelFrictionCorrection::OnCreate() { Initialize(); }

// Call it only while the curve holds the values meant as peaks; after physics steps have run, it
// would record the lowered ones.
void WheelFrictionCorrection::Initialize() {
    wheelCol = GetComponent<WheelCollider>();
    if (!wheelCol) return;
    extremumValue = wheelCol->SidewaysFriction.ExtremumValue;
    asymptoteValue = wheelCol->SidewaysFriction.AsymptoteValue;
}

float WheelFrictionCorrection::CalculateForce(float slipPeak, float forcePeak, float forceDecrease,
                                              float stiffness) const {
    WheelHit hit;
    // A wheel in the air gets its full peak back, so it lands with undiminished grip.
    if (!wheelCol || !wheelCol->GetGroundHit(hit)) return forcePeak;
    float slip = std::fabs(hit.SidewaysSlip);
    if (slip <= slipPeak) return forcePeak;
    float k = IgnoreStiffness ? 1.0f : stiffness;
    // Peak 10000, slip peak 0.5, decrease 1250, stiffness 1: a slip of 2.5 gives 10000 - 2 * 1250
    // = 7500, and from 8.5 on the result is 0. The upper bound keeps a negative decrease from
    // raising grip above the peak.
    return Math::Clamp(forcePeak - k * (slip - slipPeak) * forceDecrease, 0.0f, forcePeak);
}

void WheelFrictionCorrection::SetExtremumValue(float value) {
    if (!wheelCol) return;
    WheelFrictionCurve curve = wheelCol->SidewaysFriction;
    curve.ExtremumValue = value;
    wheelCol->SidewaysFriction = curve;
}

void WheelFrictionCorrection::SetAsymptoteValue(float value) {
    if (!wheelCol) return;
    WheelFrictionCurve curve = wheelCol->SidewaysFriction;
    curve.AsymptoteValue = value;
    wheelCol->SidewaysFriction = curve;
}

void WheelFrictionCorrection::OnPhysicsStep() {
    if (!wheelCol) {
        // The step repeats, so the flag limits the warning to one per component.
        if (!warned) {
            warned = true;
            Log::Warning(
                Format("Wheel friction correction on \"{0}\" has no wheel collider. Skipping.", Owner().Path()));
        }
        return;
    }
    const WheelFrictionCurve& curve = wheelCol->SidewaysFriction;
    float stiffness = curve.Stiffness;
    float extremumPeak = UseCustomSlipPeak ? ExtremumCustomSlipPeak : curve.ExtremumSlip;
    float asymptotePeak = UseCustomSlipPeak ? AsymptoteCustomSlipPeak : curve.AsymptoteSlip;
    // With the default ExtremumDecrease of 0 this writes the recorded extremum back at any slip;
    // only the asymptote falls by default.
    SetExtremumValue(CalculateForce(extremumPeak, extremumValue, ExtremumDecrease, stiffness));
    SetAsymptoteValue(CalculateForce(asymptotePeak, asymptoteValue, AsymptoteDecrease, stiffness));
}

}  // namespace TessaroEngine::Vehicles
