/*
 * Puts health and armour on a lone damage component and checks how a loss is split between them,
 * with no crash involved. A test's rounds share one component and one event counter, so Start has
 * to run before each round to clear what the last one left. SetHealth, SetMaxHealth and Break are
 * then held to different rules about armour.
 */
#include <gtest/gtest.h>

#include "game/cars/DerbyCarDamage.h"
#include "support/WorldFixture.h"

using Velmora::Cars::DerbyCarDamage;

namespace {

class ArmourTest : public Velmora::Testing::WorldFixture {
protected:
    ArmourTest() : damage(world.CreateObject("Car").AddComponent<DerbyCarDamage>()) {
        damage.SetMaxHealth(100.0f);
        damage.OnHealthChanged.Subscribe([this](float) { ++healthEvents; });
    }
    /// Health and armour as a case starts them, with no event counted.
    void Start(float health, float armor) {
        // Armour is cleared first because SetHealth spends it on a loss. With the 400 left by the
        // fifth case still there, the next Start(50, 20) would take its 50 from the armour and
        // leave the health at 100.
        damage.Armor = 0.0f;
        damage.SetHealth(health);
        damage.Armor = armor;
        healthEvents = 0;
    }

    DerbyCarDamage& damage;
    int healthEvents = 0;
};

TEST_F(ArmourTest, ArmourTakesLossesFirstAndOnlyLosses) {
    struct Case {
        // Requested is the health passed to SetHealth, not the size of the hit: 100 to 70 is a
        // loss of 30, so 20 armour leaves 10 for the health, which ends at 90.
        float Health, Armor, Requested;
        float ArmorAfter, HealthAfter;
        bool HealthEvent;
    };
    const Case cases[] = {
        {100, 20, 90, 10, 100, false},                                  // the armour takes the whole loss: no event
        {100, 20, 80, 0, 100, false},                                   // exactly all of it
        {100, 20, 70, 0, 90, true},                                     // the rest reaches the health
        {100, 0, 70, 0, 70, true},     {100, 500, 0, 400, 100, false},  // any one hit, however hard, while armour lasts
        {50, 20, 80, 20, 80, true},                                     // a gain never touches the armour
        {100, 20, 100, 20, 100, true},                                  // no change is still a change of health
    };
    for (const Case& c : cases) {
        Start(c.Health, c.Armor);
        damage.SetHealth(c.Requested);
        EXPECT_FLOAT_EQ(damage.Armor, c.ArmorAfter) << c.Health << " -> " << c.Requested << " with " << c.Armor;
        EXPECT_FLOAT_EQ(damage.Health(), c.HealthAfter) << c.Health << " -> " << c.Requested << " with " << c.Armor;
        EXPECT_EQ(healthEvents > 0, c.HealthEvent) << c.Health << " -> " << c.Requested << " with " << c.Armor;
    }
}

TEST_F(ArmourTest, LoweringTheMaximumSpendsArmourAndMayLeaveHealthAboveIt) {
    Start(100, 20);
    damage.SetMaxHealth(90.0f);
    EXPECT_FLOAT_EQ(damage.Armor, 10.0f);
    EXPECT_FLOAT_EQ(damage.Health(), 100.0f);
}

TEST_F(ArmourTest, InvincibilityKeepsTheHealthButNotTheArmour) {
    Start(100, 20);
    damage.IsInvincible = true;
    // A loss of 40 uses up the 20 armour; invincibility drops only the other 20.
    damage.SetHealth(60.0f);
    EXPECT_FLOAT_EQ(damage.Armor, 0.0f);
    EXPECT_FLOAT_EQ(damage.Health(), 100.0f);
}

TEST_F(ArmourTest, BreakWrecksWhateverTheArmour) {
    for (float armor : {0.0f, 20.0f, 100.0f, 10000.0f}) {
        Start(100, armor);
        int broken = 0;
        auto token = damage.OnBroken.Subscribe([&](const auto&) { ++broken; });
        damage.Break();
        EXPECT_EQ(damage.Health(), 0.0f) << "armour " << armor;
        EXPECT_TRUE(damage.IsBroken()) << "armour " << armor;
        EXPECT_EQ(broken, 1) << "armour " << armor;
        // The handler refers to this round's counter, which ends with the round while the
        // component lives on.
        damage.OnBroken.Unsubscribe(token);
    }
}

}  // namespace
