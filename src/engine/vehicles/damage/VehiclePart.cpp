/*
 * Runs a part's health from a hit or a lost joint down to the moment it comes off. Changes go
 * through SetHealth, and a health of 0 calls the virtual Break, where each kind adds its own steps
 * around the shared detach and OnPartBroke event. Rigid pieces lose health in OnHit, while jointed
 * ones break joints on their own contacts and take their health from the joints left.
 */
#include "engine/vehicles/damage/VehiclePart.h"

#include <algorithm>

#include "engine/vehicles/Vehicle.h"
#include "engine/vehicles/damage/VehicleDamage.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"

namespace TessaroEngine::Vehicles {

// ---- VehiclePart ---------------------------------------------------------------------------------------------

void VehiclePart::Describe(Platform::Fields<VehiclePart>& fields) {
    fields.Add("Collider", &VehiclePart::Collider);
    fields.Add("IsInvulnerable", &VehiclePart::IsInvulnerable);
    fields.Add("AutoDetach", &VehiclePart::AutoDetach);
    fields.Property("MaxHealth", &VehiclePart::MaxHealth, &VehiclePart::SetMaxHealth);
}

// Health starts at 0, so this first call is a rise and goes through even for an invulnerable part.
void VehiclePart::OnCreate() { SetHealth(maxHealth); }

Vehicles::Vehicle* VehiclePart::OwnerVehicle() const { return ownerVehicle.Get(); }

void VehiclePart::SetOwnerVehicle(Vehicles::Vehicle* vehicle) { ownerVehicle = vehicle; }

void VehiclePart::SetOwner(Vehicles::Vehicle* vehicle) { ownerVehicle = vehicle; }

void VehiclePart::SetHealth(float value) {
    if (value < health && IsInvulnerable) return;
    health = std::clamp(value, 0.0f, maxHealth);
    // The clamp turns any excess loss into exactly 0, so == is enough: at health 12 a hit of 20
    // gives -8, stored as 0. Setting 0 again breaks the part again, which is why hit handlers
    // check the health first.
    if (health == 0.0f) Break();
}

void VehiclePart::SetMaxHealth(float value) {
    // The maximum goes in first because SetHealth clamps to it: in the other order, raising 100 to
    // 150 would leave the health at 100.
    maxHealth = value;
    SetHealth(value);
}

void VehiclePart::OnHit(const Platform::Contact&, const Platform::ContactPoint&) {}

void VehiclePart::Break() {
    // Detaching comes before the event, so listeners find an auto-detached part already outside
    // the vehicle's hierarchy.
    if (AutoDetach) Owner().SetParent(nullptr, true);
    OnPartBroke.Raise(*this);
}

// ---- StaticVehiclePart ---------------------------------------------------------------------------------------

void StaticVehiclePart::Describe(Platform::Fields<StaticVehiclePart>& fields) {
    fields.Add("AttachRigidbodyOnBreak", &StaticVehiclePart::AttachRigidbodyOnBreak);
}

void StaticVehiclePart::OnHit(const Platform::Contact& contact, const Platform::ContactPoint&) {
    if (Health() == 0.0f) return;
    SetHealth(Health() - Platform::Math::Magnitude(contact.RelativeVelocity));
}

void StaticVehiclePart::Break() {
    VehiclePart::Break();
    if (AttachRigidbodyOnBreak) Owner().GetOrAddComponent<Platform::Rigidbody>();
}

// ---- JointVehiclePart ----------------------------------------------------------------------------------------

void JointVehiclePart::Describe(Platform::Fields<JointVehiclePart>&) {}

void JointVehiclePart::OnCreate() {
    VehiclePart::OnCreate();
    int count = 0;
    for (Platform::Joint* joint : Owner().GetComponents<Platform::Joint>()) {
        // Joints already broken stay out of the total, so the part still starts at full health.
        if (joint->IsBroken()) continue;
        joint->BreaksUnderLoad = false;
        ++count;
    }
    jointsLeft = totalJoints = count;
    UpdateHealth();
}

void JointVehiclePart::UpdateHealth() {
    // A part that never had joints has nothing to count: it stays at full health rather than 0 of 0.
    if (totalJoints == 0) {
        SetHealth(MaxHealth());
        return;
    }
    SetHealth(MaxHealth() * static_cast<float>(jointsLeft) / static_cast<float>(totalJoints));
}

void JointVehiclePart::Break() {
    // The joints go first so that they no longer hold the part when the base class detaches it.
    // Through SetHealth the health is already 0 here, so OnJointBreak leaves the count alone.
    for (Platform::Joint* joint : Owner().GetComponents<Platform::Joint>()) {
        if (!joint->IsBroken()) joint->Break(0.0f);
    }
    VehiclePart::Break();
}

void JointVehiclePart::OnJointBreak(float) {
    // The joints let go as the part broke: it is counted already.
    if (IsBroken()) return;
    // With two joints and a maximum of 100, the first loss leaves 50 and the second 0, which
    // breaks the part.
    jointsLeft = std::max(jointsLeft - 1, 0);
    UpdateHealth();
}

float JointVehiclePart::BlowOf(const Platform::Contact& contact) const {
    const auto* body = GetComponent<Platform::Rigidbody>();
    if (!body) return 0.0f;
    // The two meet as one mass of m1·m2 / (m1 + m2): a pebble barely nudges a door, a car or a wall meets all of it.
    float mass = body->Mass;
    // A 24 kg part against a free 8 kg body counts as 24·8/32 = 6 kg; against a kinematic body or
    // none, its full 24 kg count.
    if (const Platform::Rigidbody* other = contact.OtherBody.Get(); other && !other->IsKinematic)
        mass = mass * other->Mass / (mass + other->Mass);
    return mass * Platform::Math::Magnitude(contact.RelativeVelocity) / Platform::Clock::StepTime;
}

void JointVehiclePart::OnContactBegin(const Platform::Contact& contact) {
    Vehicles::Vehicle* vehicle = OwnerVehicle();
    if (Health() == 0.0f || !vehicle) return;
    // Touching the hull it hangs on is no blow, so a door knocking against its own car keeps its
    // joints.
    if (contact.OtherBody && contact.OtherBody.Get() == vehicle->Rigidbody()) return;
    const float blow = BlowOf(contact);
    for (Platform::Joint* joint : Owner().GetComponents<Platform::Joint>()) {
        // The whole blow is held against each joint, not shared among them, so one hard hit can
        // release several.
        if (!joint->IsBroken() && blow > joint->BreakForce) joint->Break(blow);
    }
    if (Vehicles::VehicleDamage* damage = vehicle->VehicleDamage()) damage->OnPartCollision(*this, contact);
}

// ---- HingePlaceholder ----------------------------------------------------------------------------------------

void HingePlaceholder::JointLimitsPlaceholder::Describe(Platform::Fields<JointLimitsPlaceholder>& fields) {
    fields.Add("Min", &JointLimitsPlaceholder::Min);
    fields.Add("Max", &JointLimitsPlaceholder::Max);
    fields.Add("MinBounce", &JointLimitsPlaceholder::MinBounce);
    fields.Add("MaxBounce", &JointLimitsPlaceholder::MaxBounce);
}

Platform::JointLimits HingePlaceholder::JointLimitsPlaceholder::ToJointLimits() const {
    Platform::JointLimits limits;
    limits.Min = Min;
    limits.Max = Max;
    limits.Bounciness = (MinBounce + MaxBounce) * 0.5f;
    return limits;
}

void HingePlaceholder::Describe(Platform::Fields<HingePlaceholder>& fields) {
    fields.Add("Anchor", &HingePlaceholder::Anchor);
    fields.Add("Axis", &HingePlaceholder::Axis);
    fields.Add("UseLimits", &HingePlaceholder::UseLimits);
    fields.Add("Limits", &HingePlaceholder::Limits);
}

}  // namespace TessaroEngine::Vehicles
