/*
 * Turns physics contacts into lost health, for the vehicle as a whole and for its breakable parts.
 * OnContactBegin first lets the touched parts take their hits, then ProcessDamage works out the
 * vehicle's own damage through GetDamageInformation and raises the events. OnVehicleSet must have
 * run before, since it fills the layer numbers and splitters that the calculation reads. The parts
 * map, keyed by collider, links a contact to its part and shrinks as parts break.
 */
#include "engine/vehicles/damage/VehicleDamage.h"

#include <algorithm>
#include <limits>

#include "engine/vehicles/Vehicle.h"
#include "engine/vehicles/damage/MeshDeformer.h"
#include "engine/vehicles/damage/VehiclePart.h"
#include "engine/vehicles/presentation/VehicleVisuals.h"
#include "platform/base/Log.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Vehicles {

namespace {

std::string NameOf(const Platform::Ref<Vehicle>& vehicle) {
    return vehicle ? vehicle->Owner().Name : std::string("<N/A>");
}

/// The vehicle on the other side of a contact, when that side is a body with one.
Vehicle* OtherVehicle(const Platform::Contact& contact) {
    Platform::Rigidbody* other = contact.OtherBody.Get();
    return other ? other->GetComponent<Vehicle>() : nullptr;
}

}  // namespace

std::string DamageInformation::ToString() const {
    return Platform::Format("Damage: {0:0.00}, receiver: {1}, inflicter: {2}", Damage, NameOf(Receiver),
                            NameOf(Inflicter));
}

void VehicleDamage::Describe(Platform::Fields<VehicleDamage>& fields) {
    // Bound through the setter, so writing this field also refills health.
    fields.Property("MaxHealth", &VehicleDamage::MaxHealth, &VehicleDamage::SetMaxHealth);
    fields.Add("IsInvincible", &VehicleDamage::IsInvincible);
    fields.Add("AttackDamageMultiplier", &VehicleDamage::AttackDamageMultiplier);
    fields.Add("Colliders", &VehicleDamage::Colliders);
}

// ---- Health --------------------------------------------------------------------------------------------------

void VehicleDamage::SetMaxHealth(float value) {
    // The new maximum is stored first because StoreHealth clamps against it; the other way round,
    // a raised maximum would leave health at the old limit.
    maxHealth = value;
    SetHealth(value);
}

void VehicleDamage::SetHealth(float value) { StoreHealth(value); }

void VehicleDamage::StoreHealth(float value) {
    // Invincibility blocks refills as well as losses, and no event is raised.
    if (IsInvincible) return;
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed.
    health = std::clamp(value, 0.0f, std::max(maxHealth, 0.0f));
    OnHealthChanged.Raise(health);
}

void VehicleDamage::Break() {
    SetHealth(0.0f);
    // A subclass's rule (armour) may keep some of the loss back; a retired vehicle is wrecked all the same.
    if (health > 0.0f) StoreHealth(0.0f);
    // No contact caused this, so only the receiver is filled in.
    DamageInformation info;
    info.Receiver = Vehicle();
    OnBroken.Raise(info);
}

// Takes a quarter of the maximum, not of what is left: 60 of 100 becomes 35.
void VehicleDamage::TestInflictDamage() { SetHealth(health - 0.25f * maxHealth); }

void VehicleDamage::TestRestoreHealth() { SetHealth(maxHealth); }

// ---- Binding and steps ---------------------------------------------------------------------------------------

void VehicleDamage::OnVehicleSet() {
    // Names are resolved once here so that each contact point costs only integer comparisons.
    propsLayer = Platform::Layers::NameToLayer("Props");
    vehicleLayer = Platform::Layers::NameToLayer("Vehicles");
    ignoreDamageLayer = Platform::Layers::NameToLayer("IgnoreDamage");
    floorLayer = Platform::Layers::NameToLayer("Floor");
    // Binding again rebuilds the map instead of keeping entries from the earlier binding.
    splitters.clear();
    for (const auto& splitter : Colliders) {
        if (!splitter) {
            Platform::Log::WarningFormat("Missing collider splitter on {0}; skipped.", Owner().Path());
            continue;
        }
        splitter->Initialize();
        // Keyed by the box, because a contact names the collider that was touched. A splitter
        // without a box is left out.
        if (Platform::BoxCollider* box = splitter->BoxCollider())
            splitters[Platform::Ref<Platform::Collider>(box)] = splitter;
    }
    SetHealth(maxHealth);
}

void VehicleDamage::OnPhysicsStep() {
    // The older sample has to move before the new one is read, or both slots would hold the same
    // velocity. After steps at 10 and then 4 m/s the history is 4, 10.
    velocityHistory[1] = velocityHistory[0];
    const Platform::Rigidbody* body = GetComponent<Platform::Rigidbody>();
    velocityHistory[0] = body ? body->Velocity() : Platform::Vector3(0.0f);
}

// ---- Contacts ------------------------------------------------------------------------------------------------

void VehicleDamage::OnContactBegin(const Platform::Contact& contact) {
    if (!parts.empty()) {
        // One hit per part and contact, at the part's first point: a face that touches at four points is still one
        // hit at the contact's speed.
        std::vector<const Platform::Collider*> hit;
        for (const Platform::ContactPoint& point : contact.Points) {
            Platform::Collider* own = point.ThisCollider.Get();
            if (!own || std::find(hit.begin(), hit.end(), own) != hit.end()) continue;
            VehiclePart* part = FindPart(*own);
            if (!part) continue;
            hit.push_back(own);
            part->OnHit(contact, point);
            // The part may have broken and unregistered itself already; what is left at 0 goes now.
            if (part->Health() == 0.0f) UnregisterPart(*own);
        }
    }
    // Runs even when parts were hit: a part's loss does not stand in for the vehicle's own.
    ProcessDamage(contact);
}

void VehicleDamage::ProcessDamage(const Platform::Contact& contact) {
    Vehicles::Vehicle* self = Vehicle();
    if (!self) return;
    // A repeated contact with the same vehicle ends here, without damage or events.
    if (Vehicles::Vehicle* other = OtherVehicle(contact); other && self->HasRecentCollision(*other)) return;

    const DamageInformation info = GetDamageInformation(contact);
    Vehicles::Vehicle* inflicter = info.Inflicter.Get();
    if (info.Damage > DamageThreshold) {
        // Registered only after the damage is known, because GetDamageInformation zeroes it for a
        // pair that already counts as recent.
        if (inflicter) self->RegisterCollision(*inflicter);
        // A vehicle already at 0 loses nothing more and does not raise OnBroken again, but the
        // damage events below still go out.
        if (health > 0.0f) {
            SetHealth(std::clamp(health - info.Damage, 0.0f, std::numeric_limits<float>::max()));
            // Reads health back instead of trusting the subtraction, since SetHealth may keep some
            // of the loss away.
            if (health <= 0.0f) OnBroken.Raise(info);
        }
        OnDamaged.Raise(info);
        if (inflicter) OnDamagedByVehicle.Raise(info);
    }
    // Reported for touches below the threshold as well, as long as an inflicter was found.
    if (inflicter) OnVehicleContact.Raise(info);
}

// Damage is the squared contact force, if any point qualifies, plus a term for the speeds when the
// other side is a vehicle. Nothing is changed here, so the result can be computed without applying
// it.
DamageInformation VehicleDamage::GetDamageInformation(const Platform::Contact& contact) const {
    DamageInformation info;
    info.Collision = contact;
    info.ContactForce = contact.RelativeVelocity * ContactForceScale;
    info.Receiver = Vehicle();
    // The first point serves as the place of the hit when the loop below accepts none.
    if (!contact.Points.empty()) {
        info.HasContactPoint = true;
        info.ContactPoint = contact.Points.front();
    }

    const float forceSquared = Platform::Math::SqrMagnitude(info.ContactForce);
    for (const Platform::ContactPoint& point : contact.Points) {
        // Points on the vehicle's own wheel colliders do not count towards its damage.
        if (dynamic_cast<const Platform::WheelCollider*>(point.ThisCollider.Get())) continue;
        if (const Platform::Collider* other = point.OtherCollider.Get()) {
            const int layer = other->Owner().Layer;
            if (layer == propsLayer || layer == ignoreDamageLayer || layer == floorLayer) continue;
        }
        // The force is the same for every point, so once one is accepted the rest fail this strict
        // comparison: four touching points do not multiply the damage.
        if (forceSquared > info.Damage) {
            info.ContactPoint = point;
            info.Damage = forceSquared;
        }
    }

    if (info.HasContactPoint) {
        if (const Platform::Collider* own = info.ContactPoint.ThisCollider.Get()) {
            auto found = splitters.find(Platform::Ref<Platform::Collider>(const_cast<Platform::Collider*>(own)));
            BoxColliderSplitter::BoxColliderSection section;
            const bool inSplitter = found != splitters.end() && found->second &&
                                    found->second->TryGetSection(info.ContactPoint.Point, section);
            // A hit on what no splitter covers (an exhaust, a bumper's very face, a box's end) still lands somewhere
            // along the car: it names the hull's section nearest to it.
            BoxColliderSplitter* hull = inSplitter ? nullptr : HullSplitter();
            if (inSplitter || (hull && hull->NearestSection(info.ContactPoint.Point, section)))
                info.BoxColliderSection = section;
        }
    }

    const Platform::Rigidbody* otherBody = contact.OtherBody.Get();
    // Bodies on other layers add no speed term and leave the inflicter unset.
    if (otherBody && otherBody->Owner().Layer == vehicleLayer) {
        Vehicles::Vehicle* other = otherBody->GetComponent<Vehicles::Vehicle>();
        VehicleDamage* otherDamage = other ? other->VehicleDamage() : nullptr;
        const Vehicles::Vehicle* self = Vehicle();
        if (otherDamage && self && !self->HasRecentCollision(*other)) {
            const Platform::Vector3 own = GetCollisionVelocity();
            const Platform::Vector3 theirs = otherDamage->GetCollisionVelocity();
            const float angle = Platform::Math::Angle(own, theirs);
            // 1 when both move the same way, 0.5 at 45 degrees, 0 from 90 degrees up.
            const float sameWay = 1.0f - Platform::Math::Clamp(angle / 90.0f, 0.0f, 1.0f);
            // The vehicle's own speed counts in its favour only as far as both move the same way.
            // Hit from behind at 20 while doing 10 gives 400 - 100 = 300; head-on gives the full
            // 400; for the faster one in the first case, 100 - 400 is cut to 0. The scale and the
            // other's multiplier then apply.
            const float term =
                std::max(Platform::Math::SqrMagnitude(theirs) - Platform::Math::SqrMagnitude(own) * sameWay, 0.0f) *
                VehicleDamageScale * otherDamage->AttackDamageMultiplier;
            info.Damage += term;
            info.Inflicter = other;
        } else {
            // Drops the contact force too: a pair that counts as recent, or a body on the vehicle
            // layer without a damage component, deals nothing.
            info.Damage = 0.0f;
        }
    }
    return info;
}

// The first usable entry in Colliders stands for the hull, so the order of that list matters.
BoxColliderSplitter* VehicleDamage::HullSplitter() const {
    for (const auto& splitter : Colliders) {
        if (splitter && splitter->BoxCollider()) return splitter.Get();
    }
    return nullptr;
}

// ---- Parts ---------------------------------------------------------------------------------------------------

VehiclePart* VehicleDamage::AddPart(Platform::SceneObject* target, bool hasJoints, bool useMeshDeformation) {
    // -1 means that the part keeps the health it was made with.
    return AddPart(target, -1.0f, hasJoints, useMeshDeformation);
}

VehiclePart* VehicleDamage::AddPart(Platform::SceneObject* target, float partHealth, bool hasJoints,
                                    bool useMeshDeformation) {
    if (!target) {
        Platform::Log::Warning("Trying to add a null part. Ignoring.");
        return nullptr;
    }
    Platform::Collider* collider = target->GetComponent<Platform::Collider>();
    if (!collider) {
        // Only direct children are searched, and the first collider found wins.
        for (const auto& child : target->Children()) {
            collider = child->GetComponent<Platform::Collider>();
            if (collider) break;
        }
    }
    if (!collider) {
        Platform::Log::Warning("Trying to add part \"" + target->Name + "\" without a collider. Ignoring.");
        return nullptr;
    }
    Platform::World* world = GetWorld();
    // A part without joints gives up its joints and its own body; with joints it keeps both and
    // becomes a JointVehiclePart.
    if (!hasJoints) {
        auto joints = target->GetComponents<Platform::Joint>();
        for (auto it = joints.rbegin(); it != joints.rend(); ++it) {
            (*it)->ConnectedBody.Reset();
            (*it)->SetEnabled(false);
            if (world) world->Destroy(**it);
        }
        if (Platform::Rigidbody* body = target->GetComponent<Platform::Rigidbody>()) {
            // Leave the simulation now: the part is a piece of the vehicle's body from here on.
            body->SetEnabled(false);
            if (world) world->Destroy(*body);
        }
    }

    VehiclePart* part = hasJoints ? static_cast<VehiclePart*>(&target->AddComponent<JointVehiclePart>())
                                  : static_cast<VehiclePart*>(&target->AddComponent<StaticVehiclePart>());
    // Must be the same collider the part is registered under, because OnPartBroke uses it to find
    // the entry to remove.
    part->Collider = collider;

    const Vehicles::Vehicle* self = Vehicle();
    const VehicleVisuals* visuals = self ? self->VehicleVisuals() : nullptr;
    // Dents need both the caller's wish and visuals that have mesh deformation switched on.
    if (useMeshDeformation && visuals && visuals->DeformMeshes) visuals->AddDeformer(*target);

    if (partHealth != -1.0f) part->SetHealth(partHealth);
    part->SetOwner(Vehicle());
    RegisterPart(*collider, *part);
    part->OnPartBroke.Subscribe(this, &VehicleDamage::OnPartBrokeHandler);
    return part;
}

void VehicleDamage::OnPartBrokeHandler(VehiclePart& part) { OnPartBroke(part); }

void VehicleDamage::BreakAllParts() {
    std::vector<Platform::Ref<VehiclePart>> snapshot;
    snapshot.reserve(parts.size());
    // A breaking part erases its entry from the map through OnPartBroke, which would invalidate a
    // loop over the map itself.
    for (const auto& [collider, part] : parts) snapshot.push_back(part);
    for (const auto& part : snapshot) {
        // Breaking one part may have removed another from the world, so each reference is checked
        // again.
        if (part) part->SetHealth(0.0f);
    }
}

void VehicleDamage::OnPartCollision(VehiclePart&, const Platform::Contact& contact) {
    if (Vehicles::Vehicle* self = Vehicle()) self->ProcessCollision(contact);
}

void VehicleDamage::OnPartBroke(VehiclePart& part, bool autoDestroy) {
    // Unregistered before anything else: the object can stay in the world for PartDestroyDelay,
    // and contacts in that time must no longer count as hits on the part. Listeners of
    // OnPartBroken also find it already gone from the map.
    if (part.Collider) UnregisterPart(*part.Collider);
    if (autoDestroy) {
        if (Platform::World* world = GetWorld()) world->Destroy(part.Owner(), PartDestroyDelay);
    }
    if (Vehicles::Vehicle* self = Vehicle()) OnPartBroken.Raise(part, *self);
}

VehiclePart* VehicleDamage::FindPart(const Platform::Collider& collider) const {
    // The cast is needed only to build a key of the map's type; the collider is not modified.
    auto found = parts.find(Platform::Ref<Platform::Collider>(const_cast<Platform::Collider*>(&collider)));
    return found == parts.end() ? nullptr : found->second.Get();
}

void VehicleDamage::RegisterPart(Platform::Collider& collider, VehiclePart& part) {
    // Registering a collider again replaces its part, so a collider never maps to two.
    parts[Platform::Ref<Platform::Collider>(&collider)] = Platform::Ref<VehiclePart>(&part);
}

void VehicleDamage::UnregisterPart(const Platform::Collider& collider) {
    // Erasing an unknown collider does nothing, so OnContactBegin may unregister a part that
    // OnPartBroke has already removed.
    parts.erase(Platform::Ref<Platform::Collider>(const_cast<Platform::Collider*>(&collider)));
}

}  // namespace TessaroEngine::Vehicles
