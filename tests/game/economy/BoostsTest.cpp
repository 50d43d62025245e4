// Boosts change the freshly spawned car they are applied to, and only it.
#include <gtest/gtest.h>

#include "game/cars/DerbyCarFixture.h"
#include "game/gameplay/CarBoost.h"

using Velmora::Cars::UpgradeLevels;

namespace {

// Applies a row of boosts to one spawned car and reads the sum of their effects. The attack and
// stats boosts come twice, to tell a value that is set from one that adds up.
class BoostsTest : public Velmora::Testing::DerbyCarFixture {};

TEST_F(BoostsTest, EachBoostChangesItsOneAspectOfTheCar) {
    Velmora::Cars::DerbyCar& car = SpawnCar({0, 0, 0});
    auto& damage = *car.VehicleDamage();
    // Set before the armour boost, whose 200 is a fifth of this maximum.
    damage.SetMaxHealth(1000.0f);
    auto& configurator = *car.Configurator();
    configurator.SetUpgradeLevels({0, 3, 12, 14});

    Velmora::Gameplay::ArmorBoost armor;
    Velmora::Gameplay::AttackBoost attack;
    Velmora::Gameplay::NitroBoost nitro;
    Velmora::Gameplay::StatsBoost stats;
    stats.UpgradeLevels = {1, 0, 5, 5};
    Velmora::Gameplay::WheelsBoost wheels;
    for (const Velmora::Gameplay::CarBoost* boost : std::initializer_list<const Velmora::Gameplay::CarBoost*>{
             &armor, &attack, &attack, &nitro, &stats, &stats, &wheels}) {
        boost->ApplyToCar(car);
    }
    EXPECT_FLOAT_EQ(damage.Armor, 200.0f);
    EXPECT_FLOAT_EQ(damage.MaxArmor, 200.0f);
    EXPECT_FLOAT_EQ(damage.AttackDamageMultiplier, 1.2f);  // set, not multiplied
    EXPECT_TRUE(car.HasNitro);
    // {0, 3, 12, 14} plus twice {1, 0, 5, 5} would be {2, 3, 22, 24}, and the last two are held at
    // 15.
    EXPECT_EQ(configurator.UpgradeLevels(), (UpgradeLevels{2, 3, 15, 15}));  // two stats boosts add up, held at 15
    EXPECT_TRUE(damage.AreWheelsInvulnerable);
}

}  // namespace
