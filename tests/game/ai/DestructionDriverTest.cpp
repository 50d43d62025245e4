/*
 * Checks how a destruction driver picks its enemy and when it runs from a fight. Each driver keeps
 * a grudge, a number called Aggro, for the cars it knows; hits change the numbers and
 * PrioritizeRelationship turns them into a target. Most tests write grudges and hit records by
 * hand to get exact figures, then call the driver directly or raise the damage event. The last one
 * leaves everything to the physics: ram, back off, ram again.
 */
#include "DriverFixture.h"
#include "engine/vehicles/damage/VehicleDamage.h"
#include "game/ai/DriverProfile.h"
#include "game/ai/agents/derby/FleeState.h"
#include "game/ai/agents/derby/UnstuckState.h"
#include "game/ai/agents/derby/destruction/AttackState.h"
#include "game/ai/agents/derby/destruction/DestructionDerbyCarAI.h"
#include "game/cars/CarConfigurator.h"
#include "game/cars/DerbyCarDamage.h"

namespace Velmora::Testing {
namespace {

using AI::AggressivenessLevel;
using AI::Agents::Derby::FleeState;
using AI::Agents::Derby::UnstuckState;
using AI::Agents::Derby::Destruction::DestructionDerbyCarAI;
using AttackState = AI::Agents::Derby::Destruction::BehaviourStates::AttackState;
using TessaroEngine::Vehicles::DamageInformation;

class DestructionDriverTest : public DriverFixture {
protected:
    // Makes a new object in the world on every call, so each driver gets a profile of its own; the
    // world owns it.
    AI::DriverProfile& Profile(AggressivenessLevel aggressiveness) {
        auto& profile = World().CreateObject("Profile").AddComponent<AI::DriverProfile>();
        profile.Name = "Tester";
        profile.Aggressiveness = aggressiveness;
        return profile;
    }

    // Only describes a hit: neither car loses health by it, so a test can choose the damage and
    // the health independently.
    static DamageInformation HitBy(Cars::DerbyCar& receiver, Cars::DerbyCar& inflicter, float damage) {
        DamageInformation information;
        information.Receiver = Platform::Ref<TessaroEngine::Vehicles::Vehicle>(&receiver);
        information.Inflicter = Platform::Ref<TessaroEngine::Vehicles::Vehicle>(&inflicter);
        information.Damage = damage;
        return information;
    }
};

TEST_F(DestructionDriverTest, TheHighestGrudgeIsTheTargetAndTiesKeepTheCurrentOne) {
    auto& driver = SpawnDriver<DestructionDerbyCarAI>({0, 0, 0});
    Cars::DerbyCar& b = Spawn(FirstCar, {}, {20, 0, 0});
    Cars::DerbyCar& c = Spawn(FirstCar, {}, {-20, 0, 0});
    driver.AddCarRelationship(b, 30.0f);
    driver.AddCarRelationship(c, 30.0f);
    // With no target yet, the first grudge put forward becomes the target. The order matters,
    // since the equal grudge of the second car then comes too late.
    driver.PrioritizeRelationship(driver.FindRelationship(b));
    EXPECT_EQ(driver.Target.Get(), &b.Owner());
    driver.PrioritizeRelationship(driver.FindRelationship(c));
    EXPECT_EQ(driver.Target.Get(), &b.Owner()) << "a tie keeps the current target";
    // Only a strictly higher grudge takes over, and only when it is the one put forward: 30.01
    // against 30 changes nothing until the call for that car.
    driver.FindRelationship(c)->Aggro = 30.01f;
    driver.PrioritizeRelationship(driver.FindRelationship(b));
    EXPECT_EQ(driver.Target.Get(), &b.Owner()) << "revising the target itself never switches away";
    driver.PrioritizeRelationship(driver.FindRelationship(c));
    EXPECT_EQ(driver.Target.Get(), &c.Owner());
}

TEST_F(DestructionDriverTest, HitsRaiseTheGrudgeAgainstOthersAndSoftenItAgainstTheTarget) {
    auto& driver = SpawnDriver<DestructionDerbyCarAI>({0, 0, 0});
    // A hit counts by its share of the maximum health, so 100 makes the damage figures read as
    // percent.
    driver.Car->VehicleDamage()->SetMaxHealth(100.0f);
    Cars::DerbyCar& target = Spawn(FirstCar, {}, {20, 0, 0});
    Cars::DerbyCar& other = Spawn(FirstCar, {}, {-20, 0, 0});
    driver.AddCarRelationship(target, 40.0f);
    driver.PrioritizeRelationship(driver.FindRelationship(target));

    // The target's grudge falls from 40 to 40 x 0.75 = 30, so two cars that keep hitting each
    // other lose interest in time.
    driver.OnDamagedByVehicle(HitBy(*driver.Car, target, 20.0f));
    EXPECT_FLOAT_EQ(driver.FindRelationship(target)->Aggro, 30.0f) << "the target hitting back: a quarter off";
    // This car has no grudge yet, so one is created during the hit. Its value of 1 is far below 30
    // and the target stays.
    driver.OnDamagedByVehicle(HitBy(*driver.Car, other, 20.0f));
    ASSERT_NE(driver.FindRelationship(other), nullptr) << "a car without a grudge gets one";
    EXPECT_FLOAT_EQ(driver.FindRelationship(other)->Aggro, 1.0f) << "5 x 20 / 100";
    EXPECT_EQ(driver.Target.Get(), &target.Owner());
}

TEST_F(DestructionDriverTest, DifficultySetsHealthAndNeverLeavesNone) {
    // The maximum health is 200 times the difficulty, so 1.5 gives 300. At difficulty 0 the
    // product would be 0, and the floor of 1 keeps the car from starting as a wreck.
    const std::pair<float, float> cases[] = {{0.0f, 1.0f}, {0.5f, 100.0f}, {1.0f, 200.0f}, {1.5f, 300.0f}};
    // Every driver stays in the world until the test ends, so they are spawned 10 m apart.
    float x = 0.0f;
    for (auto [difficulty, health] : cases) {
        auto& driver = SpawnDriver<DestructionDerbyCarAI>({x, 0, 0});
        x += 10.0f;
        driver.SetDifficulty(difficulty);
        auto* damage = driver.Car->VehicleDamage();
        EXPECT_FLOAT_EQ(damage->MaxHealth(), health) << difficulty;
        EXPECT_FLOAT_EQ(damage->Health(), health) << difficulty;
        EXPECT_FALSE(damage->IsBroken()) << "an opponent at difficulty " << difficulty << " starts whole";
        Frames(1);
        EXPECT_FLOAT_EQ(damage->MaxHealth(), health) << "the next frame's tuning keeps it";
    }
}

TEST_F(DestructionDriverTest, HurtByAnotherCarAtCriticalHealthItFlees) {
    struct Case {
        AggressivenessLevel aggressiveness;
        float health;  // of 100
        bool byTarget;
        bool flees;
    };
    // The pairs sit on either side of each limit: 80 percent for a mild driver, 50 for a normal
    // one. An aggressive driver stays even at 1 percent, and a hit from the driver's own target
    // does not make it flee.
    const Case cases[] = {
        {AggressivenessLevel::Mild, 79, false, true},    {AggressivenessLevel::Mild, 81, false, false},
        {AggressivenessLevel::Mild, 79, true, false},    {AggressivenessLevel::Normal, 49, false, true},
        {AggressivenessLevel::Normal, 51, false, false}, {AggressivenessLevel::Aggressive, 1, false, false}};
    Cars::DerbyCar& target = Spawn(FirstCar, {}, {0, 0, 40});
    Cars::DerbyCar& other = Spawn(FirstCar, {}, {0, 0, -40});
    float x = 10.0f;
    for (const Case& c : cases) {
        auto& driver = SpawnDriver<DestructionDerbyCarAI>({x, 0, 0});
        x += 10.0f;
        driver.SetDriverProfile(Profile(c.aggressiveness));
        Frames(1);
        ASSERT_NE(StateOf<AttackState>(driver), nullptr);
        driver.AddCarRelationship(target, 10.0f);
        driver.PrioritizeRelationship(driver.FindRelationship(target));
        auto* damage = driver.Car->VehicleDamage();
        damage->SetMaxHealth(100.0f);
        damage->SetHealth(c.health);
        // Raising the event checks that the driver is subscribed to it, not just its handler. The
        // damage is 0, so the health set above is what gets judged.
        damage->OnDamagedByVehicle.Raise(HitBy(*driver.Car, c.byTarget ? target : other, 0.0f));
        EXPECT_EQ(StateOf<FleeState>(driver) != nullptr, c.flees)
            << static_cast<int>(c.aggressiveness) << " at " << c.health << (c.byTarget ? " by its target" : "");
    }
}

TEST_F(DestructionDriverTest, RamsAParkedTargetAndBacksOff) {
    auto& driver = SpawnDriver<DestructionDerbyCarAI>({0, 0, 0});
    // Turned by 90 degrees, the parked car shows its side to the driver. It is 3 m off the line,
    // so the driver has to steer to hit it.
    Cars::DerbyCar& parked = Spawn(FirstCar, {}, {3, 0, 30}, Platform::Math::Euler(0, 90, 0));
    driver.AddCarRelationship(parked, 10.0f);
    driver.PrioritizeRelationship(driver.FindRelationship(parked));
    float health = parked.VehicleDamage()->Health();

    float rammed = SimulateUntil([&] { return StateOf<UnstuckState>(driver) != nullptr; }, 10.0f);
    ASSERT_NE(StateOf<UnstuckState>(driver), nullptr) << "no contact in " << rammed << " s";
    EXPECT_LT(parked.VehicleDamage()->Health(), health) << "the ram did damage";
    float backedOff = SimulateUntil([&] { return StateOf<AttackState>(driver) != nullptr; }, 4.0f);
    // 3 s is the longest back-off; the rest allows for the steps in which the change is noticed.
    EXPECT_LE(backedOff, 3.05f);
    // Either ending is right, since the physics decide which comes first: 10 m of distance or the
    // full 3 s.
    EXPECT_TRUE(driver.DistanceToTarget >= 10.0f || backedOff >= 2.95f)
        << "it backs off until 10 m away or for 3 s; " << driver.DistanceToTarget << " m after " << backedOff << " s";
    float again = SimulateUntil([&] { return StateOf<UnstuckState>(driver) != nullptr; }, 10.0f);
    EXPECT_NE(StateOf<UnstuckState>(driver), nullptr) << "and comes back for more; waited " << again << " s";
}

}  // namespace
}  // namespace Velmora::Testing
