/*
 * Makes the wheels of an advanced car breakable and repairable. On binding, each wheel collider
 * gets a WheelPart that filters hits and, when it breaks, marks its wheel and raises an event the
 * damage component subscribes to. Breaking shrinks the collider, throws off a loose copy of the
 * model and hides the original; repairing shows the original again and restores the collider's
 * scale and the part's health. The parts and the damage component share the car's wheel records,
 * which must have their colliders before binding.
 */
#include "engine/vehicles/damage/AdvancedCarDamage.h"

#include <algorithm>
#include <cmath>

#include "engine/vehicles/AdvancedCar.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

using namespace Platform;

namespace TessaroEngine::Vehicles {

namespace {
// Absolute values let a mirrored axis count by its size: (-2, 1, 1) gives 2.
float LargestAxis(const Vector3& scale) {
    return std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}
}  // namespace

void AdvancedCarDamage::Describe(Fields<AdvancedCarDamage>& fields) {
    fields.Add("AreWheelsInvulnerable", &AdvancedCarDamage::AreWheelsInvulnerable);
    fields.Add("WheelHealth", &AdvancedCarDamage::WheelHealth);
}

AdvancedCar* AdvancedCarDamage::Car() const { return car.Get(); }

void AdvancedCarDamage::OnVehicleSet() {
    CarDamage::OnVehicleSet();
    car = dynamic_cast<AdvancedCar*>(Vehicle());
    if (!car) {
        Log::Warning(Format("The car damage on \"{0}\" belongs on an advanced car; its wheels are not breakable.",
                            Owner().Path()));
        return;
    }
    ConfigureParts();
}

void AdvancedCarDamage::ConfigureParts() { ConfigureWheels(); }

void AdvancedCarDamage::ConfigureWheels() {
    if (!car) return;
    // Car::SetupWheels fills in only the index and the anchor, so the colliders have to be set
    // between that and the binding of components; a wheel still without one is skipped with a
    // warning.
    for (Vehicles::WheelData& wheel : car->WheelData()) AddWheelPart(wheel);
}

WheelPart* AdvancedCarDamage::AddWheelPart(Vehicles::WheelData& wheelData) {
    WheelCollider* collider = wheelData.Collider.Get();
    if (!collider || !car) {
        Log::Warning(
            Format("Wheel {0} of \"{1}\" has no wheel collider to break. Skipping.", wheelData.Index, Owner().Path()));
        return nullptr;
    }
    auto& part = collider->Owner().AddComponent<WheelPart>();
    part.SetHealth(WheelHealth);
    part.SetWheelData(*car, wheelData);
    // WheelPart::Break marks the wheel as broken only if this event has a subscriber, so the
    // breaking of a wheel depends on this line.
    part.OnWheelBroke.Subscribe(this, &AdvancedCarDamage::OnWheelBrokeHandler);
    part.SetOwner(Vehicle());
    part.Collider = collider;
    RegisterPart(*collider, part);
    return &part;
}

void AdvancedCarDamage::OnWheelBroke(Vehicles::WheelData& wheelData) {
    WheelCollider* collider = wheelData.Collider.Get();
    if (!collider || !car) return;
    SceneObject& colliderObject = collider->Owner();
    // The tyre's radius in the world, taken before the collider shrinks.
    const float tyreRadius = collider->Radius * LargestAxis(colliderObject.LossyScale());
    colliderObject.SetLocalScale(Vector3(BrokenWheelScale));

    // The model flies off as a loose copy with the car's velocity; the anchor itself stays, hidden, for a repair.
    if (SceneObject* anchor = wheelData.ModelAnchor.Get()) {
        World* world = GetWorld();
        SceneObject& loose = world->Instantiate(*anchor, anchor->Position(), anchor->Rotation());
        loose.Name = anchor->Name + " (loose)";
        // Hidden only after the copy is made, so the copy is taken from an anchor that is still
        // shown.
        anchor->SetActive(false);
        // Instantiate is given no parent, so the anchor's world scale becomes the copy's local
        // scale to keep the visible size.
        loose.SetLocalScale(anchor->LossyScale());
        auto& body = loose.AddComponent<Rigidbody>();
        body.Mass = collider->Mass;
        if (const Platform::Rigidbody* carBody = car->Rigidbody()) body.SetVelocity(carBody->Velocity());
        // A sphere's radius is scaled by its object's largest axis: the loose wheel rolls on its tyre.
        const float looseScale = LargestAxis(loose.LossyScale());
        // Dividing cancels the object's scale: a tyre of 0.35 on a copy scaled by 0.5 gets radius
        // 0.7, which is 0.35 in the world. A zero scale skips the division.
        loose.AddComponent<SphereCollider>().Radius = looseScale > 0.0f ? tyreRadius / looseScale : tyreRadius;
        world->Destroy(loose, LooseWheelLifetime);
    } else {
        Log::Warning(Format("Wheel {0} of \"{1}\" has no model anchor to throw off.", wheelData.Index, Owner().Path()));
    }

    VehiclePart* part = FindPart(*collider);
    if (part) OnPartBroke(*part, false);
    // Raised last, so listeners find the collider shrunk and the model already thrown off. Without
    // a registered wheel part the cast gives null and nothing is raised.
    if (auto* wheelPart = dynamic_cast<WheelPart*>(part)) OnWheelBroken.Raise(*wheelPart, *car);
}

void AdvancedCarDamage::RepairWheel(int index) {
    if (!car || index < 0 || index >= static_cast<int>(car->WheelData().size())) {
        Log::Warning(Format("There is no wheel {0} to repair on \"{1}\".", index, Owner().Path()));
        return;
    }
    RepairWheel(car->WheelData()[static_cast<std::size_t>(index)]);
}

// A loose copy from the break is not touched; it goes when its own lifetime ends.
void AdvancedCarDamage::RepairWheel(Vehicles::WheelData& wheelData) {
    // Comes before the collider check, so a wheel without a collider still gets its model back.
    if (SceneObject* anchor = wheelData.ModelAnchor.Get()) anchor->SetActive(true);
    WheelCollider* collider = wheelData.Collider.Get();
    if (!collider) return;
    // The stored scale starts as zero, so it must have been recorded at set-up, or the repaired
    // collider would have no size.
    collider->Owner().SetLocalScale(wheelData.ColliderStartingScale);
    wheelData.IsBroken = false;
    if (auto* part = collider->Owner().GetComponent<WheelPart>()) {
        part->SetHealth(part->MaxHealth());
        RegisterPart(*collider, *part);
    }
}

void AdvancedCarDamage::RepairWheels() {
    if (!car) return;
    for (std::size_t i = 0; i < car->WheelData().size(); ++i) RepairWheel(static_cast<int>(i));
}

void WheelPart::Describe(Fields<WheelPart>&) {}

void WheelPart::OnCreate() {
    StaticVehiclePart::OnCreate();
    // A broken wheel stays where it is, with its shrunken collider.
    AttachRigidbodyOnBreak = false;
    AutoDetach = false;
}

AdvancedCar* WheelPart::Car() const { return car.Get(); }

// Looks the wheel up by index each time, because rebuilding the wheel list would leave a stored
// pointer dangling. For the same reason callers should not keep the result across SetupWheels.
Vehicles::WheelData* WheelPart::WheelData() const {
    Vehicles::Car* owner = wheelCar.Get();
    if (!owner || wheelIndex < 0 || wheelIndex >= static_cast<int>(owner->WheelData().size())) return nullptr;
    return &owner->WheelData()[static_cast<std::size_t>(wheelIndex)];
}

void WheelPart::SetWheelData(Vehicles::Car& owner, const Vehicles::WheelData& wheel) {
    wheelCar = &owner;
    wheelIndex = wheel.Index;
}

void WheelPart::SetOwner(Vehicles::Vehicle* vehicle) {
    StaticVehiclePart::SetOwner(vehicle);
    // Separate from wheelCar, which finds the wheel record: this reference leads to the damage
    // settings and is null for any other kind of vehicle.
    car = dynamic_cast<AdvancedCar*>(vehicle);
}

void WheelPart::OnHit(const Contact& contact, const ContactPoint& contactPoint) {
    const AdvancedCar* owner = car.Get();
    const AdvancedCarDamage* damage = owner ? owner->VehicleDamage() : nullptr;
    // Ends the hit before the base class sees it. Without an advanced car or its damage component,
    // the hit goes on to the checks below.
    if (damage && damage->AreWheelsInvulnerable) return;
    const Platform::Collider* other = contactPoint.OtherCollider.Get();
    if (!other) return;
    // Only vehicles hurt a wheel: walls, props and the ground never do.
    const Vehicles::Vehicle* vehicle = OwnerVehicle();
    if (!vehicle || other->Owner().Layer != vehicle->VehicleLayer()) return;
    StaticVehiclePart::OnHit(contact, contactPoint);
}

void WheelPart::Break() {
    StaticVehiclePart::Break();
    if (!OnWheelBroke.HasSubscribers()) return;
    Vehicles::WheelData* wheel = WheelData();
    if (!wheel) return;
    // Set before the event, so its handlers already see the wheel as broken.
    wheel->IsBroken = true;
    OnWheelBroke.Raise(*wheel);
}

}  // namespace TessaroEngine::Vehicles
