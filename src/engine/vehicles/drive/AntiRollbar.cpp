/*
 * Turns the difference in suspension extension between two wheels into a pair of opposite forces
 * on the car's body. Each physics step measures both wheels, shapes the difference with the bias
 * curve, scales it to newtons and pushes at each side. If either wheel cannot be measured the
 * whole axle is skipped, since one side alone gives no difference to act on.
 */
#include "engine/vehicles/drive/AntiRollbar.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

using namespace Platform;

namespace TessaroEngine::Vehicles {

namespace {
/// The exponent of the bias curve is ln(bias) times this, close to -1/ln 2 but not exactly it.
constexpr float BiasExponentScale = -1.4427f;
/// Shorter travel than this cannot be measured against.
constexpr float MinimumTravel = 1e-4f;  // m
}  // namespace

void AntiRollbar::Describe(Fields<AntiRollbar>& fields) {
    fields.Add("WheelL", &AntiRollbar::WheelL);
    fields.Add("WheelR", &AntiRollbar::WheelR);
    fields.Add("AntiRoll", &AntiRollbar::AntiRoll);
    fields.Add("AntiRollFactor", &AntiRollbar::AntiRollFactor);
    fields.Add("AntiRollBias", &AntiRollbar::AntiRollBias);
    fields.Add("StrictMode", &AntiRollbar::StrictMode);
}

void AntiRollbar::OnCreate() { body = GetComponent<Rigidbody>(); }

float AntiRollbar::Bias(float x, float bias) {
    float a = std::fabs(x);
    // Above 0.5 the curve is the lower one turned about its middle: Bias(0.5, 0.75) is 1 -
    // BiasRaw(0.5, 0.25), about 0.75. Low biases respond softly to small differences, high ones
    // sharply.
    float result = bias <= 0.5f ? BiasRaw(a, bias) : 1.0f - BiasRaw(1.0f - a, 1.0f - bias);
    return x < 0.0f ? -result : result;
}

float AntiRollbar::BiasRaw(float x, float bias) {
    if (x <= 0.0f) return 0.0f;
    if (x >= 1.0f) return 1.0f;
    float exponent = lastExponent;
    if (bias != lastBias) {
        if (bias <= 0.0f) return 0.0f;
        if (bias >= 1.0f) return 1.0f;
        if (bias == 0.5f) return x;
        // A bias of 0.25 gives an exponent of about 2, so x = 0.5 becomes 0.25. It is kept with
        // its bias, so steps with an unchanged bias skip the logarithm.
        exponent = std::log(bias) * BiasExponentScale;
        lastExponent = exponent;
        lastBias = bias;
    }
    return std::pow(x, exponent);
}

void AntiRollbar::WarnOnce(const std::string& message) {
    // One flag serves all messages: after the first warning, a different problem on the same bar
    // stays silent too.
    if (warned) return;
    warned = true;
    Log::Warning(message);
}

bool AntiRollbar::MeasureExtension(const WheelCollider& wheel, bool& grounded, float& extension) {
    WheelHit hit;
    grounded = wheel.GetGroundHit(hit);
    extension = 1.0f;
    if (!grounded) return true;
    // A wheel without travel has no extension: dividing by it would send a NaN force into the body.
    if (!(wheel.SuspensionDistance > MinimumTravel)) return false;
    Vector3 local = wheel.Owner().InverseTransformPoint(hit.Point) - wheel.Center;
    // The contact lies below the centre, so local.y is negative: 0.45 m below with a radius of
    // 0.35 and a travel of 0.2 gives 0.5. The value is not clamped here; Bias levels off at
    // differences of ±1.
    extension = (-local.y - wheel.Radius) / wheel.SuspensionDistance;
    return std::isfinite(extension);
}

void AntiRollbar::Push(const WheelCollider& wheel, bool grounded, float force) {
    Vector3 push = wheel.Owner().Up() * force;
    if (grounded || StrictMode == 2) {
        body->AddForceAtPosition(push, wheel.Owner().Position());
    } else if (StrictMode == 1) {
        body->AddForce(push);
    }
}

void AntiRollbar::OnPhysicsStep() {
    if (!WheelL || !WheelR) {
        WarnOnce(
            Format("Anti-roll bar on \"{0}\" has no {1} wheel. Skipping.", Owner().Path(), !WheelL ? "left" : "right"));
        return;
    }
    if (!body) {
        WarnOnce(Format("Anti-roll bar on \"{0}\" has no rigid body to act on. Skipping.", Owner().Path()));
        return;
    }
    bool groundedL = false, groundedR = false;
    float measuredL = 1.0f, measuredR = 1.0f;
    bool measured = MeasureExtension(*WheelL, groundedL, measuredL);
    measured = MeasureExtension(*WheelR, groundedR, measuredR) && measured;
    if (!measured) {
        WarnOnce(Format("Anti-roll bar on \"{0}\" skips its axle: a wheel has no suspension travel.", Owner().Path()));
        // The extensions keep their last measured values; only the ratio and the force drop to 0.
        antiRollRatio = 0.0f;
        antiRollForce = 0.0f;
        return;
    }
    extensionL = measuredL;
    extensionR = measuredR;
    antiRollRatio = Bias(extensionL - extensionR, AntiRollBias);
    // Extensions of 0.8 left and 0.3 right with a linear bias and the default strength give 0.5 ·
    // 5000 = 2500 N, down on the left and up on the right.
    antiRollForce = antiRollRatio * AntiRoll * AntiRollFactor;
    Push(*WheelL, groundedL, -antiRollForce);
    Push(*WheelR, groundedR, antiRollForce);
}

}  // namespace TessaroEngine::Vehicles
