/*
 * Turns the solver's results for a wheel into the answers a game asks for: speed, contact, drawing
 * pose and carried mass. Those results sit behind the `state` pointer, which may be null, so each
 * query has a fallback of zero, false or a fully extended wheel. SprungMass also has the scene
 * bring itself up to date before it reads. The friction curve stands apart as a pure function of
 * slip.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/physics/PhysicsScene.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

void WheelFrictionCurve::Describe(Fields<WheelFrictionCurve>& fields) {
    fields.Add("ExtremumSlip", &WheelFrictionCurve::ExtremumSlip);
    fields.Add("ExtremumValue", &WheelFrictionCurve::ExtremumValue);
    fields.Add("AsymptoteSlip", &WheelFrictionCurve::AsymptoteSlip);
    fields.Add("AsymptoteValue", &WheelFrictionCurve::AsymptoteValue);
    fields.Add("Stiffness", &WheelFrictionCurve::Stiffness);
}

// With the default curve a slip of -0.6 gives s = 0.6, t = 0.5 and a smoothstep of 0.5, so value
// is 0.75 and the result 0.75 * 1.5 = 1.125.
float WheelFrictionCurve::Limit(float slip) const {
    float s = std::fabs(slip);
    float value = ExtremumValue;
    if (s > ExtremumSlip) {
        // An asymptote at or before the extremum would divide by zero or a negative width, so the
        // curve drops straight to AsymptoteValue there.
        float t = AsymptoteSlip > ExtremumSlip ? (s - ExtremumSlip) / (AsymptoteSlip - ExtremumSlip) : 1.0f;
        t = Math::Clamp01(t);
        value = ExtremumValue + (AsymptoteValue - ExtremumValue) * (t * t * (3.0f - 2.0f * t));
    }
    return std::max(value * Stiffness, 0.0f);
}

void SuspensionSpring::Describe(Fields<SuspensionSpring>& fields) {
    fields.Add("Spring", &SuspensionSpring::Spring);
    fields.Add("Damper", &SuspensionSpring::Damper);
    fields.Add("TargetPosition", &SuspensionSpring::TargetPosition);
}

WheelCollider::WheelCollider() = default;
// Leaves physics here, while the wheel's own members still exist; they are gone once the base
// destructor runs.
WheelCollider::~WheelCollider() { LeavePhysics(); }

void WheelCollider::Describe(Fields<WheelCollider>& fields) {
    fields.Add("Center", &WheelCollider::Center);
    fields.Add("Radius", &WheelCollider::Radius);
    fields.Add("Width", &WheelCollider::Width);
    fields.Add("Mass", &WheelCollider::Mass);
    fields.Add("WheelDampingRate", &WheelCollider::WheelDampingRate);
    fields.Add("SuspensionDistance", &WheelCollider::SuspensionDistance);
    fields.Add("ForceAppPointDistance", &WheelCollider::ForceAppPointDistance);
    fields.Add("SuspensionSpring", &WheelCollider::SuspensionSpring);
    fields.Add("ForwardFriction", &WheelCollider::ForwardFriction);
    fields.Add("SidewaysFriction", &WheelCollider::SidewaysFriction);
    fields.Add("MotorTorque", &WheelCollider::MotorTorque);
    fields.Add("BrakeTorque", &WheelCollider::BrakeTorque);
    fields.Add("SteerAngle", &WheelCollider::SteerAngle);
}

// Omega is in radians per second: 10 rad/s gives about 95.5 rpm.
float WheelCollider::Rpm() const { return state ? state->Omega * 60.0f / (2.0f * Math::Pi) : 0.0f; }

bool WheelCollider::IsGrounded() const { return state && state->Grounded; }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    // Cleared before the test, so a hit reused by the caller keeps nothing of an earlier contact.
    hit = WheelHit{};
    if (!state || !state->Grounded) return false;
    hit.Point = Detail::FromBullet(state->HitPoint);
    hit.Normal = Detail::FromBullet(state->HitNormal);
    hit.ForwardDir = Detail::FromBullet(state->Forward);
    hit.SidewaysDir = Detail::FromBullet(state->Side);
    hit.Force = state->Load;
    hit.ForwardSlip = state->SlipForward;
    hit.SidewaysSlip = state->SlipSide;
    hit.Collider = state->Ground;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const SceneObject& object = Owner();
    // The absolute value keeps the travel positive on a mirrored object.
    float scale = std::fabs(object.LossyScale().y);
    float travel = std::max(SuspensionDistance * scale, 0.0f);
    float length = travel;
    // Only a grounded wheel is drawn compressed. A distance of 0.3 at scale 2 gives 0.6 of travel,
    // and a Length of 0.7 is held to that.
    if (state && state->Grounded) length = Math::Clamp(state->Length, 0.0f, travel);
    Quaternion turn = object.Rotation();
    // The length is already scaled, so it is applied along the rotated up axis and not through
    // TransformPoint, which would scale it again.
    position = object.TransformPoint(Center) - (turn * Math::Up) * length;
    float spin = state ? state->SpinAngle : 0.0f;
    // Read from right to left: the wheel rolls about its own axle, is then steered, and then
    // follows the object. Swapping the first two would leave the axle unsteered.
    rotation = glm::normalize(turn * Math::AngleAxis(SteerAngle, Math::Up) * Math::AngleAxis(spin, Math::Right));
}

float WheelCollider::SprungMass() const {
    if (!state) return 0.0f;
    state->Record->Scene->Sync();
    // Tested again because the pointer may have changed during Sync.
    return state ? state->Sprung : 0.0f;
}

}  // namespace Platform
