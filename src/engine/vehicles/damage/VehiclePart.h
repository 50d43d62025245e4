#pragma once

#include "platform/base/Event.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Joint.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Vehicles {

class Vehicle;

/// A piece of a vehicle that takes damage of its own and comes off when its health reaches exactly 0. The vehicle's
/// damage component registers it under its collider, forwards hits on that collider to it and disposes of it once
/// it breaks.
class VehiclePart : public Platform::Component {
public:
    Platform::Ref<Platform::Collider> Collider;  ///< the key the damage component registers the part under
    bool IsInvulnerable = false;                 ///< while set, health cannot go down (it can go up)
    bool AutoDetach = true;                      ///< a broken part leaves the vehicle's hierarchy

    /// Raised each time the part breaks.
    Platform::Event<VehiclePart&> OnPartBroke;

    static void Describe(Platform::Fields<VehiclePart>& fields);

    float Health() const { return health; }
    /// Clamps to 0..MaxHealth (a loss is refused while invulnerable); 0 breaks the part, every time.
    void SetHealth(float value);
    float MaxHealth() const { return maxHealth; }
    /// Stores the maximum and puts the part at full health under it.
    void SetMaxHealth(float value);
    bool IsBroken() const { return health == 0.0f; }

    /// The vehicle the part belongs to (Owner() is the part's own scene object).
    Vehicles::Vehicle* OwnerVehicle() const;
    /// Stores the owner without the hook.
    void SetOwnerVehicle(Vehicles::Vehicle* vehicle);
    /// Stores the owner; kinds that keep a typed view of it extend this.
    virtual void SetOwner(Vehicles::Vehicle* vehicle);
    /// A contact point of a vehicle contact touched this part's collider; nothing here.
    virtual void OnHit(const Platform::Contact& contact, const Platform::ContactPoint& contactPoint);
    /// Detaches (when AutoDetach) and raises OnPartBroke.
    virtual void Break();

protected:
    VehiclePart() = default;
    void OnCreate() override;

private:
    float maxHealth = 100.0f;
    float health = 0.0f;
    Platform::Ref<Vehicles::Vehicle> ownerVehicle;
};

/// A rigid piece of the hull: every hit costs its relative speed in health; when broken it gets its own body and
/// falls away.
class StaticVehiclePart : public VehiclePart {
public:
    bool AttachRigidbodyOnBreak = true;

    static void Describe(Platform::Fields<StaticVehiclePart>& fields);

    void OnHit(const Platform::Contact& contact, const Platform::ContactPoint& contactPoint) override;
    void Break() override;
};

/// A piece held on by joints (a door): its health is the share of its joints still intact. It has a body of its
/// own, whose contacts it passes to the owner as collision events, dealing no damage.
///
/// Its joints give way to the blows it takes, not to the load of carrying it along: when a hull is rammed, the door
/// on the far side is jerked as hard as the struck one, so the joints' own load limits could not tell the two apart.
/// A blow is what it takes to stop the two from the speed of the hit within one step, μ·|v| / step with μ the
/// reduced mass of the part and the other body (the part's own mass against scenery or a car); each joint whose
/// break force it exceeds lets go. A 24 kg door knocked by a car at 14 m/s meets 16.7 kN, at 20 m/s 23.6 kN.
class JointVehiclePart : public VehiclePart {
public:
    static void Describe(Platform::Fields<JointVehiclePart>& fields);

    int JointsLeft() const { return jointsLeft; }
    int TotalJoints() const { return totalJoints; }
    /// Health := MaxHealth × joints left / total joints; full health for a part that never had joints.
    void UpdateHealth();
    /// N: the blow a contact deals to the part, from its relative speed and the two masses.
    float BlowOf(const Platform::Contact& contact) const;
    /// Lets go of the joints still holding, then breaks as any part does: broken by other means (a wreck sheds
    /// it), it must not stay hung on joints that no load can break.
    void Break() override;

protected:
    void OnCreate() override;
    void OnJointBreak(float force) override;
    void OnContactBegin(const Platform::Contact& contact) override;

private:
    int jointsLeft = 0;
    int totalJoints = 0;
};

/// The description of a door hinge in a template, from which the car's damage builds the real joint.
class HingePlaceholder : public Platform::Component {
public:
    /// Degrees.
    struct JointLimitsPlaceholder {
        float Min = 0.0f;
        float Max = 110.0f;
        float MinBounce = 0.1f;
        float MaxBounce = 1.0f;

        static void Describe(Platform::Fields<JointLimitsPlaceholder>& fields);
        /// Min and Max, with the mean of the two bounces as the bounciness.
        Platform::JointLimits ToJointLimits() const;
    };

    Platform::Vector3 Anchor{0.0f};  ///< m, in the part's local space
    Platform::Vector3 Axis{0.0f};    ///< in the part's local space
    bool UseLimits = true;
    JointLimitsPlaceholder Limits;

    static void Describe(Platform::Fields<HingePlaceholder>& fields);
};

}  // namespace TessaroEngine::Vehicles
