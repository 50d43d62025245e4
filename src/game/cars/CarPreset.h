#pragma once

#include "engine/vehicles/CarSetups.h"
#include "game/cars/UpgradeLevels.h"
#include "game/cars/WheelColliderPreset.h"
#include "platform/base/Object.h"
#include "platform/scene/Fields.h"

namespace Velmora::Cars {

class DerbyCar;

// The seven parts of a car preset. Each one's Apply sets the car's values between a low-end (from) and a high-end
// (to) record by the normalised level of the upgrade that governs them, without clamping: a level outside 0..15
// extrapolates beyond the two ends.

/// Handling: wheels 0 and 1 take the front pair, every other wheel the rear pair.
struct WheelsPreset {
    WheelColliderPreset FrontWheels;
    WheelColliderPreset RearWheels;

    static void Describe(Platform::Fields<WheelsPreset>& fields);
    static void Apply(DerbyCar& car, const WheelsPreset& from, const WheelsPreset& to,
                      const UpgradeLevels& upgradeLevels);
};

/// Handling: the steering rates. The speed curve and both ranges always come from the high end.
struct SteeringPreset {
    TessaroEngine::Vehicles::SteeringSetup SteeringSetup;

    static void Describe(Platform::Fields<SteeringPreset>& fields);
    static void Apply(DerbyCar& car, const SteeringPreset& from, const SteeringPreset& to,
                      const UpgradeLevels& upgradeLevels);
};

/// Handling: mass, drag and downforce; Engine: the speed limits. Mass and drag reach the body only when the car
/// starts, so only a preset applied before that changes how heavy the car is.
struct PhysicsPreset {
    TessaroEngine::Vehicles::PhysicsSetup PhysicsSetup;

    static void Describe(Platform::Fields<PhysicsPreset>& fields);
    static void Apply(DerbyCar& car, const PhysicsPreset& from, const PhysicsPreset& to,
                      const UpgradeLevels& upgradeLevels);
};

/// Handling: the steering helper.
struct HandlingSystemPreset {
    TessaroEngine::Vehicles::HandlingSystemSetup HandlingSystemSetup;

    static void Describe(Platform::Fields<HandlingSystemPreset>& fields);
    static void Apply(DerbyCar& car, const HandlingSystemPreset& from, const HandlingSystemPreset& to,
                      const UpgradeLevels& upgradeLevels);
};

/// Engine: forward and reverse torque.
struct EnginePreset {
    TessaroEngine::Vehicles::EngineSetup EngineSetup;

    static void Describe(Platform::Fields<EnginePreset>& fields);
    static void Apply(DerbyCar& car, const EnginePreset& from, const EnginePreset& to,
                      const UpgradeLevels& upgradeLevels);
};

/// Brakes: brake and handbrake torque.
struct BrakePreset {
    TessaroEngine::Vehicles::BrakeSetup BrakeSetup;

    static void Describe(Platform::Fields<BrakePreset>& fields);
    static void Apply(DerbyCar& car, const BrakePreset& from, const BrakePreset& to,
                      const UpgradeLevels& upgradeLevels);
};

/// Armor: the car's and its wheels' health; Engine: the nitro budget and its torque. AttackDamageMultiplier and
/// MaxDamagePerHit are kept with the preset but reach no car.
struct MiscPreset {
    int Health = 100;
    int WheelHealth = 20;
    float AttackDamageMultiplier = 1.0f;
    float MaxDamagePerHit = 25.0f;
    float Nitro = 15.0f;             ///< seconds of nitro
    float NitroTorqueRatio = 1.75f;  ///< nitro torque as a multiple of the acceleration torque

    static void Describe(Platform::Fields<MiscPreset>& fields);
    static void Apply(DerbyCar& car, const MiscPreset& from, const MiscPreset& to, const UpgradeLevels& upgradeLevels);
};

/// One end of a car's tuning range: what the car is at level 0 or at level 15 of every upgrade.
class CarPreset : public Platform::Object {
public:
    Cars::WheelsPreset WheelsPreset;
    Cars::SteeringPreset SteeringPreset;
    Cars::PhysicsPreset PhysicsPreset;
    Cars::HandlingSystemPreset HandlingSystemPreset;
    Cars::EnginePreset EnginePreset;
    Cars::BrakePreset BrakePreset;
    Cars::MiscPreset MiscPreset;

    static void Describe(Platform::Fields<CarPreset>& fields);

    /// Wheels, steering, physics, handling system, engine, brakes, misc: each between its two ends.
    static void Apply(DerbyCar& car, const CarPreset& from, const CarPreset& to, const UpgradeLevels& upgradeLevels);
};

}  // namespace Velmora::Cars
