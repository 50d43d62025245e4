#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

namespace Detail {
struct WheelState;
}

/// The grip of a tyre against its slip: the curve rises (softly, through the tyre's give) to ExtremumValue at
/// ExtremumSlip, eases to AsymptoteValue at AsymptoteSlip and stays flat beyond. Values are multiples of the load.
struct WheelFrictionCurve {
    float ExtremumSlip = 0.4f;
    float ExtremumValue = 1.0f;
    float AsymptoteSlip = 0.8f;
    float AsymptoteValue = 0.5f;
    float Stiffness = 1.5f;  ///< scales both values

    static void Describe(Fields<WheelFrictionCurve>& fields);
    /// The grip at a slip (its sign is ignored), Stiffness included. Flat at ExtremumValue below ExtremumSlip.
    float Limit(float slip) const;
};

struct SuspensionSpring {
    float Spring = 35000.0f;      ///< N/m
    float Damper = 4500.0f;       ///< N·s/m
    float TargetPosition = 0.5f;  ///< where the wheel rests: 0 fully extended, 1 fully compressed

    static void Describe(Fields<SuspensionSpring>& fields);
};

/// Where and how hard a wheel touches the ground.
struct WheelHit {
    Vector3 Point{0.0f};       ///< world, where the tyre meets the ground
    Vector3 Normal{0.0f};      ///< the ground's normal; zero in the air
    Vector3 ForwardDir{0.0f};  ///< the rolling direction along the ground
    Vector3 SidewaysDir{0.0f};
    float Force = 0.0f;         ///< N, of the suspension and the bump stop
    float ForwardSlip = 0.0f;   ///< (rim speed - ground speed) / max(speed, 2 m/s): positive spins, negative skids
    float SidewaysSlip = 0.0f;  ///< sideways speed / max(speed, 2 m/s), positive toward SidewaysDir
    Ref<Platform::Collider> Collider;  ///< the ground
};

/// A wheel of the nearest body above it. Its suspension is a ray along the object's down axis that meets only
/// scenery; other bodies meet the tyre itself, a cylinder that reports this wheel as the collider it hit. The
/// object's position (plus Center) is the top of the wheel's travel: the wheel centre moves from there down to
/// SuspensionDistance below. The object's scale scales the radius and the travel. All wheels of a body are solved
/// together before each sub-step, so a braked car stands still on a slope.
class WheelCollider : public Collider {
public:
    WheelCollider();
    ~WheelCollider() override;

    Vector3 Center{0.0f};                 ///< m, local: the top of travel
    float Radius = 0.35f;                 ///< m
    float Width = 0.25f;                  ///< m, of the tyre other bodies can hit
    float Mass = 20.0f;                   ///< kg, for the wheel's spin only
    float WheelDampingRate = 0.25f;       ///< N·m·s of the bearing, slowing the wheel's spin
    float SuspensionDistance = 0.3f;      ///< m, of travel
    float ForceAppPointDistance = 0.25f;  ///< m above the ground where the tyre pushes the body
    Platform::SuspensionSpring SuspensionSpring;
    WheelFrictionCurve ForwardFriction;
    WheelFrictionCurve SidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.5f};
    float MotorTorque = 0.0f;  ///< N·m, positive drives forward
    float BrakeTorque = 0.0f;  ///< N·m, not negative
    float SteerAngle = 0.0f;   ///< degrees about the up axis, positive turns toward +x

    static void Describe(Fields<WheelCollider>& fields);

    /// Revolutions per minute, positive rolling forward.
    float Rpm() const;
    bool IsGrounded() const;
    /// False in the air, where the hit has a zero normal.
    bool GetGroundHit(WheelHit& hit) const;
    /// The wheel's centre and its turned, rolled rotation, for drawing.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    /// kg of the body this wheel carries at rest.
    float SprungMass() const;

private:
    friend struct Detail::PhysicsScene;
    friend struct Detail::WheelState;
    Detail::WheelState* state = nullptr;
};

}  // namespace Platform
