#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/vehicles/VehicleComponent.h"
#include "engine/vehicles/damage/BoxColliderSplitter.h"
#include "platform/base/Event.h"
#include "platform/physics/Contact.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Vehicles {

class Vehicle;
class VehiclePart;

/// What one contact did to a vehicle.
struct DamageInformation {
    Platform::Contact Collision;
    /// The hull section hit, when the chosen point lies inside a splitter's box.
    std::optional<BoxColliderSplitter::BoxColliderSection> BoxColliderSection;
    bool HasContactPoint = false;
    Platform::ContactPoint ContactPoint;
    Platform::Vector3 ContactForce{0.0f};  ///< the relative velocity × 0.1
    float Damage = 0.0f;
    Platform::Ref<Vehicles::Vehicle> Receiver;
    Platform::Ref<Vehicles::Vehicle> Inflicter;  ///< empty unless another vehicle counts as the cause

    /// "Damage: 4.00, receiver: Car, inflicter: <N/A>".
    std::string ToString() const;
};

/// Gives a vehicle health and turns the contacts of its body into damage, hull sections hit and events; keeps the
/// registry of breakable parts, forwards hits on their colliders to them and disposes of them when they break.
class VehicleDamage : public VehicleComponent {
public:
    static constexpr float DamageThreshold = 1.0f;      ///< a contact must do more than this to count
    static constexpr float ContactForceScale = 0.1f;    ///< contact force per m/s of relative velocity
    static constexpr float VehicleDamageScale = 0.08f;  ///< damage per (m/s)² of the vehicle term
    static constexpr float PartDestroyDelay = 5.0f;     ///< s from breaking to the part's removal

    bool IsInvincible = false;                                  ///< while set, SetHealth ignores every change
    float AttackDamageMultiplier = 1.0f;                        ///< scales the damage this vehicle deals to others
    std::vector<Platform::Ref<BoxColliderSplitter>> Colliders;  ///< the hull's splitters

    Platform::Event<const DamageInformation&> OnVehicleContact;
    Platform::Event<const DamageInformation&> OnDamaged;
    Platform::Event<const DamageInformation&> OnDamagedByVehicle;
    Platform::Event<const DamageInformation&> OnBroken;
    Platform::Event<VehiclePart&, Vehicles::Vehicle&> OnPartBroken;
    Platform::Event<float> OnHealthChanged;

    static void Describe(Platform::Fields<VehicleDamage>& fields);

    float MaxHealth() const { return maxHealth; }
    /// Stores the maximum, then SetHealth(value).
    void SetMaxHealth(float value);
    float Health() const { return health; }
    /// Nothing while invincible; else stores the value clamped to 0..MaxHealth and raises OnHealthChanged.
    virtual void SetHealth(float value);
    bool IsBroken() const { return health <= 0.0f; }
    void ResetHealth() { SetHealth(maxHealth); }
    /// Wrecks the vehicle: health 0 whatever a subclass's health rule keeps back (invincibility aside), then
    /// OnBroken with only the receiver set, also while invincible.
    void Break();

    virtual void ProcessDamage(const Platform::Contact& contact);
    DamageInformation GetDamageInformation(const Platform::Contact& contact) const;
    /// The body velocity of one physics step before the latest.
    Platform::Vector3 GetCollisionVelocity() const { return velocityHistory[1]; }

    /// Registers a breakable part (health −1 keeps the part's own default); null with a warning for a null target
    /// or one without a collider on it or its direct children.
    VehiclePart* AddPart(Platform::SceneObject* target, bool hasJoints, bool useMeshDeformation);
    VehiclePart* AddPart(Platform::SceneObject* target, float health, bool hasJoints, bool useMeshDeformation);
    /// Sets the health of every registered part to 0.
    void BreakAllParts();
    /// Passes a jointed part's contact to the vehicle's collision events; no damage.
    virtual void OnPartCollision(VehiclePart& part, const Platform::Contact& contact);
    /// Every part registered by AddPart calls it when it breaks: OnPartBroke(part, true).
    virtual void OnPartBroke(VehiclePart& part) { OnPartBroke(part, true); }
    /// Unregisters the part, destroys it later when asked, raises OnPartBroken.
    virtual void OnPartBroke(VehiclePart& part, bool autoDestroy);
    /// The registered part on a collider; null when none.
    VehiclePart* FindPart(const Platform::Collider& collider) const;
    /// The registered parts by collider.
    const std::map<Platform::Ref<Platform::Collider>, Platform::Ref<VehiclePart>>& Parts() const { return parts; }
    /// Enters a part under a collider, replacing an earlier one there.
    void RegisterPart(Platform::Collider& collider, VehiclePart& part);
    void UnregisterPart(const Platform::Collider& collider);

    /// Developer aids: lose a quarter of the maximum; back to full.
    void TestInflictDamage();
    void TestRestoreHealth();

protected:
    void OnVehicleSet() override;
    void OnPhysicsStep() override;
    void OnContactBegin(const Platform::Contact& contact) override;

    int PropsLayer() const { return propsLayer; }
    int VehicleLayer() const { return vehicleLayer; }
    int IgnoreDamageLayer() const { return ignoreDamageLayer; }
    int FloorLayer() const { return floorLayer; }

private:
    /// The health rule of this class, without any subclass's additions.
    void StoreHealth(float value);
    void OnPartBrokeHandler(VehiclePart& part);
    /// The first splitter listed with a box, the hull's by convention; null for none.
    BoxColliderSplitter* HullSplitter() const;

    float maxHealth = 100.0f;
    float health = 0.0f;
    std::array<Platform::Vector3, 2> velocityHistory{};  ///< m/s: latest step, the one before
    std::map<Platform::Ref<Platform::Collider>, Platform::Ref<BoxColliderSplitter>> splitters;
    std::map<Platform::Ref<Platform::Collider>, Platform::Ref<VehiclePart>> parts;
    int propsLayer = -1;
    int vehicleLayer = -1;
    int ignoreDamageLayer = -1;
    int floorLayer = -1;
};

}  // namespace TessaroEngine::Vehicles
