/*
 * Writes a car's tuning values by blending two presets, one part at a time. CarPreset::Apply
 * passes the same car, ends and levels to seven static part functions, and each picks the
 * normalised level that governs its values and uses it as the blend factor. The parts write
 * straight into the car's setup structures, wheel colliders and damage component, and keep no
 * state of their own. Applying again starts from the presets and not from the car's current
 * values, so repeated tuning does not accumulate.
 */
#include "game/cars/CarPreset.h"

#include "engine/vehicles/damage/AdvancedCarDamage.h"
#include "game/cars/DerbyCar.h"
#include "game/cars/DerbyCarDamage.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"

using Platform::Math::LerpUnclamped;

namespace Velmora::Cars {

void WheelsPreset::Describe(Platform::Fields<WheelsPreset>& fields) {
    fields.Add("FrontWheels", &WheelsPreset::FrontWheels).Add("RearWheels", &WheelsPreset::RearWheels);
}

// Walks the car's wheels and blends each collider between the matching records of the two ends.
// Front is blended only with front and rear with rear, so the axles can react differently to the
// same Handling level.
void WheelsPreset::Apply(DerbyCar& car, const WheelsPreset& from, const WheelsPreset& to,
                         const UpgradeLevels& upgradeLevels) {
    const float t = upgradeLevels.HandlingNormalized();
    for (auto& wheel : car.WheelData()) {
        Platform::WheelCollider* collider = wheel.Collider.Get();
        if (!collider) {
            Platform::Log::Warning(Platform::Format("Wheel {0} of car \"{1}\" has no wheel collider to tune.",
                                                    wheel.Index, car.Owner().Name));
            // One wheel without a collider does not stop the others from being tuned.
            continue;
        }
        // The axle is decided by the wheel's stored Index, not by its place in the list: indices 0
        // and 1 are front, 2 and above are rear.
        const bool front = wheel.Index < 2;
        WheelColliderPreset::Apply(*collider, front ? from.FrontWheels : from.RearWheels,
                                   front ? to.FrontWheels : to.RearWheels, t);
    }
}

void SteeringPreset::Describe(Platform::Fields<SteeringPreset>& fields) {
    fields.Add("SteeringSetup", &SteeringPreset::SteeringSetup);
}

void SteeringPreset::Apply(DerbyCar& car, const SteeringPreset& from, const SteeringPreset& to,
                           const UpgradeLevels& upgradeLevels) {
    const float t = upgradeLevels.HandlingNormalized();
    auto& setup = car.SteeringSetup;
    // These three are copied, not blended, so the low end's values for them have no effect: a car
    // at level 0 already steers with the high end's curve and ranges. Only the two rates below
    // change with the level.
    setup.SpeedToAngleCurve = to.SteeringSetup.SpeedToAngleCurve;
    setup.SpeedRangeKmh = to.SteeringSetup.SpeedRangeKmh;
    setup.AngleRange = to.SteeringSetup.AngleRange;
    setup.SteeringFallRate = LerpUnclamped(from.SteeringSetup.SteeringFallRate, to.SteeringSetup.SteeringFallRate, t);
    setup.SteeringRiseRate = LerpUnclamped(from.SteeringSetup.SteeringRiseRate, to.SteeringSetup.SteeringRiseRate, t);
}

void PhysicsPreset::Describe(Platform::Fields<PhysicsPreset>& fields) {
    fields.Add("PhysicsSetup", &PhysicsPreset::PhysicsSetup);
}

// Two upgrades act on one setup, each with its own factor. With Handling at its top and Engine at
// 0, the car gets the high end's mass, drag and downforce but the low end's speed limits.
void PhysicsPreset::Apply(DerbyCar& car, const PhysicsPreset& from, const PhysicsPreset& to,
                          const UpgradeLevels& upgradeLevels) {
    const auto& low = from.PhysicsSetup;
    const auto& high = to.PhysicsSetup;
    auto& setup = car.PhysicsSetup;
    const float handling = upgradeLevels.HandlingNormalized();
    setup.Mass = LerpUnclamped(low.Mass, high.Mass, handling);
    setup.Drag = LerpUnclamped(low.Drag, high.Drag, handling);
    setup.DownforcePerMs = LerpUnclamped(low.DownforcePerMs, high.DownforcePerMs, handling);
    const float engine = upgradeLevels.EngineNormalized();
    setup.MaxSpeedKmh = LerpUnclamped(low.MaxSpeedKmh, high.MaxSpeedKmh, engine);
    setup.MaxReverseSpeedKmh = LerpUnclamped(low.MaxReverseSpeedKmh, high.MaxReverseSpeedKmh, engine);
}

void HandlingSystemPreset::Describe(Platform::Fields<HandlingSystemPreset>& fields) {
    fields.Add("HandlingSystemSetup", &HandlingSystemPreset::HandlingSystemSetup);
}

void HandlingSystemPreset::Apply(DerbyCar& car, const HandlingSystemPreset& from, const HandlingSystemPreset& to,
                                 const UpgradeLevels& upgradeLevels) {
    // Only the steering helper is written; whatever else the car's HandlingSystems holds keeps its
    // value.
    car.HandlingSystems.SteeringHelper =
        LerpUnclamped(from.HandlingSystemSetup.SteeringHelper, to.HandlingSystemSetup.SteeringHelper,
                      upgradeLevels.HandlingNormalized());
}

void EnginePreset::Describe(Platform::Fields<EnginePreset>& fields) {
    fields.Add("EngineSetup", &EnginePreset::EngineSetup);
}

void EnginePreset::Apply(DerbyCar& car, const EnginePreset& from, const EnginePreset& to,
                         const UpgradeLevels& upgradeLevels) {
    const float t = upgradeLevels.EngineNormalized();
    const auto& low = from.EngineSetup;
    const auto& high = to.EngineSetup;
    // Forward and reverse torque share one factor but have their own ends. With ends of 1000 and
    // 2000, a factor of 0.4 gives 1400, and a factor of 1.2 gives 2200 because nothing clamps it.
    car.EngineSetup.AccelerationTorque = LerpUnclamped(low.AccelerationTorque, high.AccelerationTorque, t);
    car.EngineSetup.ReverseAccelerationTorque =
        LerpUnclamped(low.ReverseAccelerationTorque, high.ReverseAccelerationTorque, t);
}

void BrakePreset::Describe(Platform::Fields<BrakePreset>& fields) {
    fields.Add("BrakeSetup", &BrakePreset::BrakeSetup);
}

void BrakePreset::Apply(DerbyCar& car, const BrakePreset& from, const BrakePreset& to,
                        const UpgradeLevels& upgradeLevels) {
    // One Brakes factor drives both torques, so the handbrake cannot be upgraded apart from the
    // foot brake.
    const float t = upgradeLevels.BrakesNormalized();
    car.BrakeSetup.BrakeTorque = LerpUnclamped(from.BrakeSetup.BrakeTorque, to.BrakeSetup.BrakeTorque, t);
    car.BrakeSetup.HandbrakeTorque = LerpUnclamped(from.BrakeSetup.HandbrakeTorque, to.BrakeSetup.HandbrakeTorque, t);
}

void MiscPreset::Describe(Platform::Fields<MiscPreset>& fields) {
    fields.Add("Health", &MiscPreset::Health)
        .Add("WheelHealth", &MiscPreset::WheelHealth)
        .Add("AttackDamageMultiplier", &MiscPreset::AttackDamageMultiplier)
        .Add("MaxDamagePerHit", &MiscPreset::MaxDamagePerHit)
        .Add("Nitro", &MiscPreset::Nitro)
        .Add("NitroTorqueRatio", &MiscPreset::NitroTorqueRatio);
}

// Armor governs the health half, which needs a damage component; Engine governs the nitro half,
// which is written even when that component is absent.
void MiscPreset::Apply(DerbyCar& car, const MiscPreset& from, const MiscPreset& to,
                       const UpgradeLevels& upgradeLevels) {
    const float armor = upgradeLevels.ArmorNormalized();
    if (DerbyCarDamage* damage = car.VehicleDamage()) {
        // The whole-number healths are converted before blending, so fractions survive: 100 and
        // 125 at a factor of 0.5 give 112.5.
        damage->SetMaxHealth(LerpUnclamped(static_cast<float>(from.Health), static_cast<float>(to.Health), armor));
        const float wheelHealth =
            LerpUnclamped(static_cast<float>(from.WheelHealth), static_cast<float>(to.WheelHealth), armor);
        // The damage component and the wheel parts below receive the same figure, so the two
        // places agree on a wheel's health.
        damage->WheelHealth = wheelHealth;
        for (auto& wheel : car.WheelData()) {
            Platform::WheelCollider* collider = wheel.Collider.Get();
            // The wheel part is looked up on the collider's own object. A wheel lacking either is
            // passed over silently here; in a full preset application WheelsPreset has already
            // warned about a missing collider.
            auto* part = collider ? collider->Owner().GetComponent<TessaroEngine::Vehicles::WheelPart>() : nullptr;
            if (part) part->SetMaxHealth(wheelHealth);
        }
    } else {
        Platform::Log::Warning(
            Platform::Format("Car \"{0}\" has no derby damage; its health is not tuned.", car.Owner().Name));
    }
    const float engine = upgradeLevels.EngineNormalized();
    // Sets the nitro maximum only; this function does not write how much nitro is left.
    car.NitroTimeMax = LerpUnclamped(from.Nitro, to.Nitro, engine);
    // The ratio multiplies an acceleration torque that also grows with Engine, so the gains
    // compound: torque going from 1000 to 2000 and ratio from 1.5 to 2 take nitro torque from 1500
    // to 4000.
    car.NitroTorqueRatio = LerpUnclamped(from.NitroTorqueRatio, to.NitroTorqueRatio, engine);
}

void CarPreset::Describe(Platform::Fields<CarPreset>& fields) {
    fields.Add("WheelsPreset", &CarPreset::WheelsPreset)
        .Add("SteeringPreset", &CarPreset::SteeringPreset)
        .Add("PhysicsPreset", &CarPreset::PhysicsPreset)
        .Add("HandlingSystemPreset", &CarPreset::HandlingSystemPreset)
        .Add("EnginePreset", &CarPreset::EnginePreset)
        .Add("BrakePreset", &CarPreset::BrakePreset)
        .Add("MiscPreset", &CarPreset::MiscPreset);
}

void CarPreset::Apply(DerbyCar& car, const CarPreset& from, const CarPreset& to, const UpgradeLevels& upgradeLevels) {
    // The Cars:: prefix is needed because CarPreset has members with the same names as these
    // types, and inside the class those members hide them.
    Cars::WheelsPreset::Apply(car, from.WheelsPreset, to.WheelsPreset, upgradeLevels);
    Cars::SteeringPreset::Apply(car, from.SteeringPreset, to.SteeringPreset, upgradeLevels);
    Cars::PhysicsPreset::Apply(car, from.PhysicsPreset, to.PhysicsPreset, upgradeLevels);
    Cars::HandlingSystemPreset::Apply(car, from.HandlingSystemPreset, to.HandlingSystemPreset, upgradeLevels);
    Cars::EnginePreset::Apply(car, from.EnginePreset, to.EnginePreset, upgradeLevels);
    Cars::BrakePreset::Apply(car, from.BrakePreset, to.BrakePreset, upgradeLevels);
    Cars::MiscPreset::Apply(car, from.MiscPreset, to.MiscPreset, upgradeLevels);
}

}  // namespace Velmora::Cars
