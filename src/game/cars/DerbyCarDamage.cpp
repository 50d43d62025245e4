/*
 * Turns the car's body pieces into breakable parts and decides what happens as damage reaches
 * them. Set-up stores the car and the layer for loose parts, lets the base set-up run, and then
 * listens for the car's own break, which breaks all parts. Health changes pass through SetHealth,
 * where armour absorbs losses before the base class sees them. The part and wheel handlers run the
 * base reaction first and then add the layer change or the axle collapse.
 */
#include "game/cars/DerbyCarDamage.h"

#include <algorithm>
#include <cmath>

#include "engine/vehicles/AdvancedCar.h"
#include "engine/vehicles/damage/VehiclePart.h"
#include "game/cars/DerbyCar.h"
#include "game/cars/DerbyCarVisuals.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Layers.h"

using namespace Platform;
using TessaroEngine::Vehicles::AdvancedCarDamage;
using TessaroEngine::Vehicles::HingePlaceholder;
using TessaroEngine::Vehicles::VehiclePart;
using TessaroEngine::Vehicles::WheelData;

namespace Velmora::Cars {

void DerbyCarDamage::Describe(Fields<DerbyCarDamage>& fields) {
    fields.Add("DoorHingeBreakForce", &DerbyCarDamage::DoorHingeBreakForce)
        .Add("DoorHingeBreakTorque", &DerbyCarDamage::DoorHingeBreakTorque)
        .Add("DoorLockBreakForce", &DerbyCarDamage::DoorLockBreakForce)
        .Add("BumperHealth", &DerbyCarDamage::BumperHealth)
        .Add("HoodBreakForce", &DerbyCarDamage::HoodBreakForce)
        .Add("HoodHealth", &DerbyCarDamage::HoodHealth)
        .Add("BootHealth", &DerbyCarDamage::BootHealth)
        .Add("ExhaustHealth", &DerbyCarDamage::ExhaustHealth)
        .Add("RoofNumberPlateHealth", &DerbyCarDamage::RoofNumberPlateHealth)
        .Add("Doors", &DerbyCarDamage::Doors)
        .Add("Exhausts", &DerbyCarDamage::Exhausts)
        .Add("BumperFront", &DerbyCarDamage::BumperFront)
        .Add("BumperRear", &DerbyCarDamage::BumperRear)
        .Add("Hood", &DerbyCarDamage::Hood)
        .Add("Boot", &DerbyCarDamage::Boot)
        .Add("MaxArmor", &DerbyCarDamage::MaxArmor)
        .Add("Armor", &DerbyCarDamage::Armor);
}

// ---- Set-up --------------------------------------------------------------------------------------------------

void DerbyCarDamage::OnVehicleSet() {
    // Set before the base set-up, because ConfigureRoofNumberPlates reaches the visuals through
    // it. A vehicle of another type leaves it null, and the roof plate is then not made a part.
    derbyCar = dynamic_cast<DerbyCar*>(Vehicle());
    // Known before the parts are made, in case one breaks while they are.
    vehicleIgnoreLayer = Layers::NameToLayer("VehicleIgnore");
    AdvancedCarDamage::OnVehicleSet();
    OnBroken.Subscribe(this, &DerbyCarDamage::OnCarBroken);
}

void DerbyCarDamage::ConfigureParts() {
    AdvancedCarDamage::ConfigureParts();
    ConfigureDoors();
    ConfigureExhausts();
    ConfigureBumper(BumperFront.Get());
    ConfigureBumper(BumperRear.Get());
    ConfigureHood();
    ConfigureBoot();
    ConfigureRoofNumberPlates();
    // Done last, once the base parts and all the derby parts have been configured.
    if (auto* vehicle = Vehicle()) vehicle->ResetCenterOfMass();
}

// Each door hangs on two joints to the car body. The fixed lock holds it shut until a force above
// DoorLockBreakForce snaps it; the hinge then lets it swing until its own force or torque limit is
// passed. With the defaults, 50 N opens the door but leaves the hinge whole, while 900 N is enough
// for both.
void DerbyCarDamage::ConfigureDoors() {
    auto* carBody = GetComponent<Rigidbody>();
    for (const Ref<SceneObject>& doorRef : Doors) {
        SceneObject* door = doorRef.Get();
        // An unusable door is logged and skipped, so one bad entry does not stop the remaining
        // doors from being set up.
        if (!door) {
            Log::Warning(Format("A door of car \"{0}\" is not set. Skipping it.", Owner().Name));
            continue;
        }
        auto* placeholder = door->GetComponent<HingePlaceholder>();
        if (!placeholder) {
            Log::Warning(
                Format("Door \"{0}\" of car \"{1}\" has no hinge placeholder. Skipping it.", door->Name, Owner().Name));
            continue;
        }
        auto& hinge = door->AddComponent<HingeJoint>();
        hinge.BreakForce = DoorHingeBreakForce;
        hinge.BreakTorque = DoorHingeBreakTorque;
        // The placeholder carries the hinge geometry set on the door; only the break limits come
        // from this class.
        hinge.Anchor = placeholder->Anchor;
        hinge.Axis = placeholder->Axis;
        hinge.Limits = placeholder->Limits.ToJointLimits();
        hinge.UseLimits = placeholder->UseLimits;
        hinge.ConnectedBody = carBody;
        auto& lock = door->AddComponent<FixedJoint>();
        lock.BreakForce = DoorLockBreakForce;
        // With no torque limit, twisting alone cannot open the lock; only DoorLockBreakForce
        // counts.
        lock.BreakTorque = Math::Infinity;
        lock.ConnectedBody = carBody;
        // No health is passed here, so a door keeps the default part health, just as the hood
        // does.
        AddPart(door, true, true);
    }
}

void DerbyCarDamage::ConfigureExhausts() {
    for (const Ref<SceneObject>& exhaust : Exhausts) AddPart(exhaust.Get(), ExhaustHealth, false, false);
}

void DerbyCarDamage::ConfigureBumper(SceneObject* bumper) {
    if (!bumper) {
        Log::Info("Bumper not set for car " + Owner().Name + ".");
        return;
    }
    AddPart(bumper, BumperHealth, false, true);
}

void DerbyCarDamage::ConfigureHood() { AddPart(Hood.Get(), false, true); }

void DerbyCarDamage::ConfigureBoot() {
    if (!Boot) {
        Log::Warning("Boot not set for car " + Owner().Name + ".");
        return;
    }
    AddPart(Boot.Get(), BootHealth, false, true);
}

// The plate object belongs to the visuals, so it is fetched from there. A car without derby
// visuals or without a plate is normal and is passed over without a log entry.
void DerbyCarDamage::ConfigureRoofNumberPlates() {
    DerbyCarVisuals* visuals = derbyCar ? derbyCar->VehicleVisuals() : nullptr;
    if (!visuals || !visuals->RoofNumberPlateRoot) return;
    AddPart(visuals->RoofNumberPlateRoot.Get(), RoofNumberPlateHealth, false, false);
}

// ---- Health and armour ---------------------------------------------------------------------------------------

void DerbyCarDamage::SetHealth(float health) {
    // With health 100, armour 30 and a request for 50, the loss is 50 and the rest is 30 - 50 =
    // -20. Armour drops to 0 and the base is asked for 100 - 20 = 80. With armour 60 the rest is
    // 10, which stays as armour, and the health is not touched.
    const float loss = Health() - health;
    if (loss > 0.0f) {
        const float rest = Armor - loss;
        Armor = std::clamp(rest, 0.0f, Armor);
        // A rest of exactly 0 also ends here: the armour is used up but has covered the whole
        // loss.
        if (rest >= 0.0f) return;
        health = Health() - std::fabs(rest);
    }
    AdvancedCarDamage::SetHealth(health);
}

void DerbyCarDamage::OnCarBroken(const TessaroEngine::Vehicles::DamageInformation&) { BreakAllParts(); }

// ---- Parts and wheels ----------------------------------------------------------------------------------------

void DerbyCarDamage::OnPartBroke(VehiclePart& part, bool autoDestroy) {
    AdvancedCarDamage::OnPartBroke(part, autoDestroy);
    SceneObject& object = part.Owner();
    // A part that still has a parent has not come loose and keeps its layer, unless it is marked
    // for automatic destruction.
    if (object.Parent() && !autoDestroy) return;
    // A loose part keeps falling with the world but no longer meets cars.
    object.Layer = vehicleIgnoreLayer;
    // The collider may sit on a different object with a layer of its own, which must change too or
    // the part would still hit cars.
    if (Collider* collider = part.Collider.Get(); collider && &collider->Owner() != &object)
        collider->Owner().Layer = vehicleIgnoreLayer;
}

void DerbyCarDamage::OnWheelBroke(WheelData& wheelData) {
    AdvancedCarDamage::OnWheelBroke(wheelData);
    auto* car = Car();
    if (!car) return;
    const int index = wheelData.Index;
    // Wheels are paired by index, 0 with 1 and 2 with 3. An index beyond these has no partner, so
    // it gives -1 and no axle collapses.
    const int partner = index == 0 ? 1 : index == 1 ? 0 : index == 2 ? 3 : index == 3 ? 2 : -1;
    auto& wheels = car->WheelData();
    if (partner < 0 || partner >= static_cast<int>(wheels.size())) return;
    WheelData& other = wheels[static_cast<std::size_t>(partner)];
    // The first wheel lost on an axle stops here; losing the second one shrinks the colliders of
    // both.
    if (!other.IsBroken) return;
    for (WheelData* wheel : {&wheelData, &other}) {
        if (WheelCollider* collider = wheel->Collider.Get())
            collider->Owner().SetLocalScale(Vector3(CollapsedAxleScale));
    }
}

}  // namespace Velmora::Cars
