#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Platform {

namespace Detail {
struct PhysicsScene;
struct JointRecord;
}  // namespace Detail

class Rigidbody;

/// Ties the body on this object to another body, or to the world when ConnectedBody is empty. The anchor and the
/// axis are in this object's local space; the other side's anchor is taken where the anchor lies when the joint is
/// first made. A joint whose force or torque exceeds its limit in a sub-step breaks, unless it only breaks when told
/// (BreaksUnderLoad off); either way OnJointBreak is told to its object's components after the step, and the joint
/// is removed.
class Joint : public Component {
public:
    ~Joint() override;

    Ref<Rigidbody> ConnectedBody;
    Vector3 Anchor{0.0f};                ///< m, local
    Vector3 Axis{1.0f, 0.0f, 0.0f};      ///< local
    float BreakForce = Math::Infinity;   ///< N
    float BreakTorque = Math::Infinity;  ///< N·m, about the anchor
    bool EnableCollision = false;        ///< whether the two bodies still collide
    /// Off: the limits are only read by whoever calls Break(), as a part does that judges the blows it takes.
    bool BreaksUnderLoad = true;

    static void Describe(Fields<Joint>& fields);

    bool IsBroken() const { return broken; }
    /// Breaks it now, as if a load of `force` (N) had torn it: it stops holding at once, and OnJointBreak is told
    /// with that force after the coming step. A broken joint stays broken.
    void Break(float force);
    /// N and N·m the joint carried in the last sub-step.
    Vector3 CurrentForce() const;
    Vector3 CurrentTorque() const;

protected:
    Joint();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct Detail::PhysicsScene;
    friend class HingeJoint;
    Detail::JointRecord* record = nullptr;
    bool broken = false;
};

/// Angles in degrees about a hinge's axis, from where the joint was made.
struct JointLimits {
    float Min = 0.0f;
    float Max = 0.0f;
    float Bounciness = 0.0f;  ///< 0..1: how hard a hinge springs back off a limit; 0 stops dead there
    static void Describe(Fields<JointLimits>& fields);
};

/// Turns about Axis through Anchor.
class HingeJoint : public Joint {
public:
    bool UseLimits = false;
    JointLimits Limits;

    static void Describe(Fields<HingeJoint>& fields);
    /// Degrees turned since the joint was made.
    float Angle() const;
};

/// Holds the two bodies as they were when the joint was made.
class FixedJoint : public Joint {
public:
    static void Describe(Fields<FixedJoint>& fields);
};

}  // namespace Platform
