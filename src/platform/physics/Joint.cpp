/*
 * Ties joints to the physics scene: enabling adds the joint, disabling or destroying it removes
 * it, and while it is simulated its record supplies the force, torque and angle. Without a record
 * these read as zero.
 */
#include "platform/physics/Joint.h"

#include "platform/physics/PhysicsScene.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

Joint::Joint() = default;

Joint::~Joint() {
    if (record) record->Scene->RemoveJoint(*this);
}

void Joint::Describe(Fields<Joint>& fields) {
    fields.Add("ConnectedBody", &Joint::ConnectedBody);
    fields.Add("Anchor", &Joint::Anchor);
    fields.Add("Axis", &Joint::Axis);
    fields.Add("BreakForce", &Joint::BreakForce);
    fields.Add("BreakTorque", &Joint::BreakTorque);
    fields.Add("EnableCollision", &Joint::EnableCollision);
    fields.Add("BreaksUnderLoad", &Joint::BreaksUnderLoad);
}

void Joint::Break(float force) {
    // A joint breaks at most once. The flag is set before the scene is told, so a second call made
    // from within BreakJoint returns here.
    if (broken) return;
    broken = true;
    if (record) record->Scene->BreakJoint(*record, force);
}

void Joint::OnEnable() {
    if (auto* scene = Detail::SceneOf(*this)) scene->AddJoint(*this);
}

void Joint::OnDisable() {
    if (record) record->Scene->RemoveJoint(*this);
}

Vector3 Joint::CurrentForce() const { return record ? record->Force : Vector3(0.0f); }

Vector3 Joint::CurrentTorque() const { return record ? record->Torque : Vector3(0.0f); }

void JointLimits::Describe(Fields<JointLimits>& fields) {
    fields.Add("Min", &JointLimits::Min);
    fields.Add("Max", &JointLimits::Max);
    fields.Add("Bounciness", &JointLimits::Bounciness);
}

void HingeJoint::Describe(Fields<HingeJoint>& fields) {
    fields.Add("UseLimits", &HingeJoint::UseLimits);
    fields.Add("Limits", &HingeJoint::Limits);
}

float HingeJoint::Angle() const {
    // The cast gives null when there is no constraint or it is of another kind, and the angle is
    // then 0. Bullet works in radians, so pi / 2 reads as 90.
    auto* hinge = record ? dynamic_cast<btHingeConstraint*>(record->Constraint.get()) : nullptr;
    return hinge ? hinge->getHingeAngle() * Math::Rad2Deg : 0.0f;
}

void FixedJoint::Describe(Fields<FixedJoint>&) {}

}  // namespace Platform
