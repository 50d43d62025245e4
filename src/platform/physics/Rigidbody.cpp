/*
 * Connects a scene component to its Bullet body through `record`; while that is null, the
 * component answers from its own fields and its object's transform. Velocity setters reach the
 * Bullet body at once, whereas forces and moves gather in `pending` until the next step consumes
 * them. Transform and parent changes touch no body directly: they raise flags on the record and
 * its scene. Getters prefer the simulated state, since stepping changes it without updating the
 * copies held here.
 */
#include "platform/physics/Rigidbody.h"

#include <array>

#include "platform/physics/PhysicsScene.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

std::span<const std::pair<std::string_view, ForceMode>> EnumNames<ForceMode>::Values() {
    // Static storage matters: the returned span only points at the array, so a local one would
    // dangle.
    static constexpr std::array<std::pair<std::string_view, ForceMode>, 4> values{{
        {"Force", ForceMode::Force},
        {"Acceleration", ForceMode::Acceleration},
        {"Impulse", ForceMode::Impulse},
        {"VelocityChange", ForceMode::VelocityChange},
    }};
    return values;
}

std::span<const std::pair<std::string_view, RigidbodyConstraints>> EnumNames<RigidbodyConstraints>::Values() {
    using C = RigidbodyConstraints;
    // The combined names stand for several bits: FreezePosition is 2 + 4 + 8 = 14, and FreezeAll
    // adds the rotation bits' 112 to make 126. Keep the array size in step with the list, as a
    // size too large leaves entries with empty names.
    static constexpr std::array<std::pair<std::string_view, C>, 10> values{{
        {"None", C::None},
        {"FreezePositionX", C::FreezePositionX},
        {"FreezePositionY", C::FreezePositionY},
        {"FreezePositionZ", C::FreezePositionZ},
        {"FreezeRotationX", C::FreezeRotationX},
        {"FreezeRotationY", C::FreezeRotationY},
        {"FreezeRotationZ", C::FreezeRotationZ},
        {"FreezePosition", C::FreezePosition},
        {"FreezeRotation", C::FreezeRotation},
        {"FreezeAll", C::FreezeAll},
    }};
    return values;
}

Rigidbody::Rigidbody() { ListensToTransform = true; }

Rigidbody::~Rigidbody() {
    // The record's owner is this component, so a record still held here must leave the scene
    // before the memory goes.
    if (record) record->Scene->RemoveBody(*this);
}

void Rigidbody::Describe(Fields<Rigidbody>& fields) {
    // Only settings are registered; the velocities and `pending` are run-time state and stay out.
    fields.Add("Mass", &Rigidbody::Mass);
    fields.Add("Drag", &Rigidbody::Drag);
    fields.Add("AngularDrag", &Rigidbody::AngularDrag);
    fields.Add("UseGravity", &Rigidbody::UseGravity);
    fields.Add("IsKinematic", &Rigidbody::IsKinematic);
    fields.Add("Interpolate", &Rigidbody::Interpolate);
    fields.Add("CenterOfMass", &Rigidbody::CenterOfMass);
    fields.Add("InertiaTensor", &Rigidbody::InertiaTensor);
    fields.Add("SleepThreshold", &Rigidbody::SleepThreshold);
    fields.Add("Constraints", &Rigidbody::Constraints);
}

void Rigidbody::OnEnable() {
    if (auto* scene = Detail::SceneOf(*this)) scene->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (record) record->Scene->RemoveBody(*this);
}

void Rigidbody::OnTransformChanged() {
    if (!record) return;
    // Nothing is copied to Bullet here. Until the flag is cleared, WorldCenterOfMass() distrusts
    // Bullet's pose and works from the object instead.
    record->Teleport = true;
    record->Scene->QueriesCurrent = false;
}

void Rigidbody::OnParentChanged() {
    if (!record) return;
    record->Teleport = true;
    // Colliders belong to the nearest body above them, so a new parent can change who owns which.
    record->Scene->OwnershipDirty = true;
    record->Scene->OrderDirty = true;
    record->Scene->QueriesCurrent = false;
}

Vector3 Rigidbody::Velocity() const {
    return record && record->Body ? Detail::FromBullet(record->Body->getLinearVelocity()) : velocity;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    velocity = value;
    // The stored copy is always updated, but a body built kinematic keeps its Bullet velocity,
    // which is what Velocity() then returns. BuiltKinematic describes the existing body, while
    // game code may change IsKinematic at any time.
    if (record && record->Body && !record->BuiltKinematic) {
        record->Body->setLinearVelocity(Detail::ToBullet(value));
        // Bullet does not move a sleeping body, so the new velocity would have no effect without
        // this.
        record->Body->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    return record && record->Body ? Detail::FromBullet(record->Body->getAngularVelocity()) : angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    angularVelocity = value;
    if (record && record->Body && !record->BuiltKinematic) {
        record->Body->setAngularVelocity(Detail::ToBullet(value));
        record->Body->activate(true);
    }
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    if (record && record->Body && !record->Teleport) return Detail::FromBullet(record->Body->getCenterOfMassPosition());
    return Owner().TransformPoint(CenterOfMass);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // Adds the turning part, angular velocity × arm. With velocity (1, 0, 0), angular velocity (0,
    // 2, 0) and a point 3 m along +x from the centre of mass, the result is (1, 0, -6).
    return Velocity() + Math::Cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

Vector3 Rigidbody::Position() const {
    if (!record) return Owner().Position();
    Vector3 position;
    Quaternion rotation;
    record->Scene->TruePose(*record, position, rotation);
    return position;
}

Quaternion Rigidbody::Rotation() const {
    if (!record) return Owner().Rotation();
    Vector3 position;
    Quaternion rotation;
    record->Scene->TruePose(*record, position, rotation);
    return rotation;
}

void Rigidbody::MovePosition(const Vector3& position) {
    // The flag marks the request, so the origin is a valid target. A second call before the step
    // replaces the first.
    pending.HasMovePosition = true;
    pending.MovePosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    pending.HasMoveRotation = true;
    pending.MoveRotation = glm::normalize(rotation);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Each mode has its own sum because mass and step length enter differently. Calls add up: two
    // forces of (0, 10, 0) leave (0, 20, 0).
    switch (mode) {
        case ForceMode::Force:
            pending.Force += force;
            break;
        case ForceMode::Acceleration:
            pending.Acceleration += force;
            break;
        case ForceMode::Impulse:
            pending.Impulse += force;
            break;
        case ForceMode::VelocityChange:
            pending.VelocityChange += force;
            break;
    }
    WakeUp();
}

// The vector is turned by the simulated rotation at the time of the call; later turning does not
// redirect what is already queued.
void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(Rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pending.Torque += torque;
            break;
        case ForceMode::Acceleration:
            pending.AngularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            pending.AngularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            pending.AngularVelocityChange += torque;
            break;
    }
    WakeUp();
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    // A force through the centre of mass gives no torque; (0, 10, 0) applied 1 m along +x from it
    // gives (0, 0, 10).
    Vector3 torque = Math::Cross(position - WorldCenterOfMass(), force);
    switch (mode) {
        case ForceMode::Force:
            pending.Force += force;
            pending.Torque += torque;
            break;
        case ForceMode::Impulse:
            pending.Impulse += force;
            pending.AngularImpulse += torque;
            break;
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange: {
            // Per unit of mass: the same as a force (or impulse) of mass times the argument.
            float mass = Mass > 0.0f ? Mass : 1.0f;
            // The torque here is arm × acceleration, not an angular acceleration, so it goes to
            // the torque sums rather than AngularAcceleration. With a mass of 2, an acceleration
            // of (0, 3, 0) queues a force of (0, 6, 0). Mass is read now, so changing it before
            // the step does not rescale this.
            bool continuous = mode == ForceMode::Acceleration;
            (continuous ? pending.Force : pending.Impulse) += force * mass;
            (continuous ? pending.Torque : pending.AngularImpulse) += torque * mass;
            break;
        }
    }
    WakeUp();
}

void Rigidbody::Sleep() {
    if (!record || !record->Body || record->BuiltKinematic) return;
    record->Body->setLinearVelocity(btVector3(0, 0, 0));
    record->Body->setAngularVelocity(btVector3(0, 0, 0));
    // A body that may never deactivate is stopped but keeps its state, so IsSleeping() stays false
    // for it. Forces already in `pending` are left queued.
    if (record->Body->getActivationState() != DISABLE_DEACTIVATION) record->Body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (record && record->Body) record->Body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    // A body that Bullet merely considers ready for sleep still counts as awake.
    return record && record->Body && record->Body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace Platform
