/*
 * Writes a boost's effect straight into the car it is given: damage-related boosts go through
 * DamageOf, the stats boost through the configurator, and nitro is a flag on the car itself. When
 * the component a boost needs is absent, a warning is logged and the car stays unchanged.
 */
#include "game/gameplay/CarBoost.h"

#include "game/cars/CarConfigurator.h"
#include "game/cars/DerbyCar.h"
#include "game/cars/DerbyCarDamage.h"
#include "platform/base/Log.h"

namespace Velmora::Gameplay {

namespace {

Cars::DerbyCarDamage* DamageOf(Cars::DerbyCar& car, const CarBoost& boost) {
    Cars::DerbyCarDamage* damage = car.VehicleDamage();
    if (!damage) Platform::Log::Warning("Boost \"" + boost.Name + "\" needs the car's derby damage. Skipping.");
    return damage;
}

}  // namespace

void CarBoost::Describe(Platform::Fields<CarBoost>& fields) { fields.Add("Description", &CarBoost::Description); }

void ArmorBoost::ApplyToCar(Cars::DerbyCar& car) const {
    if (Cars::DerbyCarDamage* damage = DamageOf(car, *this)) {
        // The share is taken of the maximum health as it stands now, so 500 gives 100 armour. Both
        // fields get the same value, so the armour starts full and a second application resets it
        // instead of stacking.
        float armor = ArmorShare * damage->MaxHealth();
        damage->Armor = armor;
        damage->MaxArmor = armor;
    }
}

void AttackBoost::Describe(Platform::Fields<AttackBoost>& fields) {
    fields.Add("AttackMultiplier", &AttackBoost::AttackMultiplier);
}

void AttackBoost::ApplyToCar(Cars::DerbyCar& car) const {
    if (Cars::DerbyCarDamage* damage = DamageOf(car, *this)) damage->AttackDamageMultiplier = AttackMultiplier;
}

void NitroBoost::ApplyToCar(Cars::DerbyCar& car) const { car.HasNitro = true; }

void StatsBoost::Describe(Platform::Fields<StatsBoost>& fields) {
    fields.Add("UpgradeLevels", &StatsBoost::UpgradeLevels);
}

void StatsBoost::ApplyToCar(Cars::DerbyCar& car) const {
    Cars::CarConfigurator* configurator = car.Configurator();
    if (!configurator) {
        Platform::Log::Warning("Boost \"" + Name + "\" needs the car's configurator. Skipping.");
        return;
    }
    // Builds on the levels the car already has, so applying this boost twice counts twice, within
    // the clamp.
    configurator->SetUpgradeLevels(configurator->UpgradeLevels() + UpgradeLevels);
}

void WheelsBoost::ApplyToCar(Cars::DerbyCar& car) const {
    if (Cars::DerbyCarDamage* damage = DamageOf(car, *this)) damage->AreWheelsInvulnerable = true;
}

void CarBoostDatabase::Describe(Platform::Fields<CarBoostDatabase>& fields) {
    fields.Add("Boosts", &CarBoostDatabase::Boosts);
}

}  // namespace Velmora::Gameplay
