/*
 * Plays destruction matches with several computer cars to check what a lone driver cannot show:
 * grudges that grow with time, giving up a target that cannot be reached and the endless driver
 * that hunts only the player. Match sets up the mission and the mode, starts it and runs one
 * frame; the spawned cars then come with the computer cars first and the player last. Short tests
 * set the grudges by hand, while the long one lets the cars fight and watches for any that stops
 * moving.
 */
#include <algorithm>
#include <map>
#include <vector>

#include "../gameplay/MatchFixture.h"
#include "engine/vehicles/damage/VehicleDamage.h"
#include "game/ai/agents/derby/ApproachState.h"
#include "game/ai/agents/derby/destruction/DestructionDerbyCarAI.h"
#include "game/ai/agents/derby/endless/AttackState.h"
#include "game/ai/agents/derby/endless/DerbyEndlessCarAI.h"
#include "game/cars/DerbyCar.h"
#include "game/gameplay/modes/DestructionDerbyGameMode.h"

namespace Velmora::Testing {
namespace {

using AI::Agents::Derby::Destruction::DestructionDerbyCarAI;
using AI::Agents::Derby::Endless::DerbyEndlessCarAI;
using Gameplay::DestructionDerbyGameMode;
using TessaroEngine::Vehicles::AdvancedCar;

class DestructionMatchTest : public MatchFixture {
protected:
    /// Computer cars of the first car at the difficulty, and the player's car, idle, last.
    DestructionDerbyGameMode& Match(int opponents, float difficulty) {
        // One spawn point more than there are opponents, for the player's car.
        AddSpawnPoints(opponents + 1);
        AddDrivers(std::vector<std::string>(static_cast<std::size_t>(opponents), FirstCar));
        // The difficulty and the countdown are set before StartMode, so that they are in place
        // when the mode starts. Without a countdown the cars are free to drive at once.
        UseMission(opponents).AIDifficulty = difficulty;
        ModeTemplate<DestructionDerbyGameMode>().UseCountdown = false;
        DestructionDerbyGameMode& mode = StartMode<DestructionDerbyGameMode>();
        Frames(1);
        return mode;
    }

    // The car must be a computer car: the component is dereferenced without a test.
    static DestructionDerbyCarAI& DriverOf(AdvancedCar& car) { return *car.GetComponent<DestructionDerbyCarAI>(); }
};

TEST_F(DestructionMatchTest, GrudgesGrowWithTimeUntouchedAndDamageAndDropForAWreck) {
    DestructionDerbyGameMode& mode = Match(3, 0.5f);
    std::vector<AdvancedCar*> cars;
    for (const auto& car : mode.SpawnedCars()) cars.push_back(car.Get());
    // With the drivers off no car touches another, so the contact time simply grows with the
    // clock. The player's car has no such driver, hence the test for null.
    for (AdvancedCar* car : cars) {
        if (auto* driver = car->GetComponent<DestructionDerbyCarAI>()) driver->SetEnabled(false);
    }
    Simulate(3.0f);
    DestructionDerbyCarAI& driver = DriverOf(*cars[0]);
    AdvancedCar& other = *cars[1];
    auto* damage = other.Vehicle::VehicleDamage();
    damage->SetHealth(damage->MaxHealth() * 0.5f);
    float untouched = mode.GetContactTime(other);
    EXPECT_NEAR(untouched, 3.0f + 0.05f, 0.1f);
    auto relationship = driver.FindRelationship(other);
    ASSERT_NE(relationship, nullptr) << "the mode set up a grudge against every other car";
    relationship->Aggro = 10.0f;
    // Two points for each second without contact and 1 for the half of the health that is gone:
    // about 10 + 2 x 3.05 + 1 = 17.1.
    driver.UpdateAggro(other, mode);
    EXPECT_NEAR(relationship->Aggro, 10.0f + 2.0f * untouched + 1.0f, 1e-3f) << "3 s alone at half health: about 7";

    // A wreck drops to 0 whatever its grudge was, so that drivers do not go on chasing it.
    damage->Break();
    driver.UpdateAggro(other, mode);
    EXPECT_EQ(relationship->Aggro, 0.0f);
}

TEST_F(DestructionMatchTest, StuckAgainWhereItWasStuckBeforeADriverGivesUpItsTarget) {
    DestructionDerbyGameMode& mode = Match(3, 0.5f);
    std::vector<AdvancedCar*> cars;  // three computer cars, then the player's
    for (const auto& car : mode.SpawnedCars()) cars.push_back(car.Get());
    DestructionDerbyCarAI& driver = DriverOf(*cars[0]);
    driver.FindRelationship(*cars[1])->Aggro = 40.0f;
    driver.FindRelationship(*cars[2])->Aggro = 20.0f;
    driver.FindRelationship(*cars[3])->Aggro = 30.0f;
    driver.PrioritizeRelationship(driver.FindRelationship(*cars[1]));
    ASSERT_EQ(driver.Target.Get(), &cars[1]->Owner());
    // Held here: the state machine lets go of a state two changes later.
    std::shared_ptr<AI::Agents::Derby::DerbyCarAI::DerbyState> held = driver.StateMachine->CurrentState;
    auto* attack = dynamic_cast<AI::Agents::Derby::ApproachState*>(held.get());
    ASSERT_NE(attack, nullptr);
    // Raised after the target was chosen, this is now the highest grudge of all, but its car is
    // wrecked next. A choice by number alone would pick it over the player's car with 30.
    driver.FindRelationship(*cars[2])->Aggro = 50.0f;
    cars[2]->Vehicle::VehicleDamage()->Break();

    // The car does not move between the two calls, so the second one reports the same spot. The
    // first leaves the target alone, because one failed run may be bad luck.
    attack->OnStuck();
    EXPECT_EQ(driver.Target.Get(), &cars[1]->Owner()) << "stuck once, it backs off and tries again";
    attack->OnStuck();
    EXPECT_EQ(driver.Target.Get(), &cars[3]->Owner()) << "stuck on the same spot: the strongest other grudge, no wreck";
    EXPECT_EQ(driver.FindRelationship(*cars[1])->Aggro, 0.0f);
}

TEST_F(DestructionMatchTest, AnEndlessDriverOnlyEverGoesForThePlayer) {
    DestructionDerbyGameMode& mode = Match(2, 0.5f);
    AdvancedCar& rival = *mode.SpawnedCars().at(0);
    // Spawned beside the match and not by it, so the component is added and the relationships are
    // set up by hand.
    Cars::DerbyCar& car = Spawn(FirstCar, {}, {0, 0, -30});
    auto& endless = car.Owner().AddComponent<DerbyEndlessCarAI>();
    Frames(1);
    endless.SetupRelationships();
    ASSERT_NE(endless.PlayerCar(), nullptr);
    EXPECT_EQ(endless.Target.Get(), &endless.PlayerCar()->Owner());
    EXPECT_EQ(endless.FindRelationship(rival)->Aggro, 0.0f);

    TessaroEngine::Vehicles::DamageInformation hit;
    hit.Receiver = Platform::Ref<TessaroEngine::Vehicles::Vehicle>(&car);
    hit.Inflicter = Platform::Ref<TessaroEngine::Vehicles::Vehicle>(&rival);
    // A heavy hit, which would give an ordinary destruction driver a grudge against the rival.
    // Here the grudge must stay at 0, also after the update below.
    hit.Damage = 500.0f;
    endless.OnDamagedByVehicle(hit);
    endless.UpdateRelationships();
    EXPECT_EQ(endless.FindRelationship(rival)->Aggro, 0.0f) << "another computer car is never a grudge";
    EXPECT_EQ(endless.Target.Get(), &endless.PlayerCar()->Owner());
}

TEST_F(DestructionMatchTest, IdleOpponentsWreckOneAnotherWithinMinutesAndNoneStalls) {
    DestructionDerbyGameMode& mode = Match(4, 0.5f);
    // The idle player cannot be wrecked, so the match runs on while the computer cars wreck one another.
    mode.PlayerCar()->Vehicle::VehicleDamage()->IsInvincible = true;
    std::vector<AdvancedCar*> cars;
    for (const auto& car : mode.SpawnedCars()) cars.push_back(car.Get());
    std::map<TessaroEngine::Vehicles::Vehicle*, int> hitsOnPlayer;
    mode.PlayerCar()->Vehicle::VehicleDamage()->OnVehicleContact.Subscribe(
        [&](const TessaroEngine::Vehicles::DamageInformation& hit) {
            // A hit without an inflicter has no car to be counted for. The map is keyed by car, so
            // its size is the number of different cars that hit the player.
            if (hit.Inflicter) ++hitsOnPlayer[hit.Inflicter.Get()];
        });
    // For each car, the place where it last counted as moved and the time of it. A stall is the
    // time since then.
    std::map<AdvancedCar*, Platform::Vector3> lastMoved;
    std::map<AdvancedCar*, float> stillSince;
    float longestStall = 0.0f;
    // Counts over all the cars, the player's included, but that one cannot break. Three wrecks
    // therefore mean that one of the four computer cars is left.
    auto wrecked = [&] {
        return std::count_if(cars.begin(), cars.end(),
                             [](AdvancedCar* car) { return car->Vehicle::VehicleDamage()->IsBroken(); });
    };
    float t = 0.0f;
    // Simulated seconds, not real ones; it ends the loop if the cars never finish one another.
    constexpr float Limit = 240.0f;
    // Down to the last computer car, which has only the player left to go for.
    while (t < Limit && wrecked() < 3) {
        Simulate(1.0f);
        t += 1.0f;
        for (AdvancedCar* car : cars) {
            if (car == mode.PlayerCar() || car->Vehicle::VehicleDamage()->IsBroken()) continue;
            Platform::Vector3 position = car->Transform().Position();
            // A car on its side or roof stays there (only the player is flipped back): that is no stall of the driver.
            if (car->Transform().Up().y < 0.5f) stillSince[car] = t;
            // The distance is taken from the last noted place, not from the second before. A slow
            // car thus counts as moving once its way adds up to 2 m, while one that rocks to and
            // fro on the spot does not. The first look at a car only notes its place.
            if (!lastMoved.contains(car) || Platform::Math::Distance(position, lastMoved[car]) > 2.0f) {
                lastMoved[car] = position;
                stillSince[car] = t;
            }
            // A car last noted at 10 s and still within 2 m of that place at 18 s has stalled for
            // 8 s.
            longestStall = std::max(longestStall, t - stillSince[car]);
        }
    }
    EXPECT_GE(wrecked(), 3) << "after " << t << " s";
    EXPECT_GE(hitsOnPlayer.size(), 1u) << "and they go for the player too";
    EXPECT_LE(longestStall, 15.0f) << "a computer car stood within 2 m for that long";
}

TEST_F(DestructionMatchTest, AnEndlessDriverSwervesAroundAPillarAndStraightensAfterIt) {
    Cars::DerbyCar& car = Spawn(FirstCar, {}, {0, 0, 0});
    auto& endless = car.Owner().AddComponent<DerbyEndlessCarAI>();
    Frames(1);
    auto* attack =
        dynamic_cast<AI::Agents::Derby::Endless::States::AttackState*>(endless.StateMachine->CurrentState.get());
    ASSERT_NE(attack, nullptr);
    Platform::SceneObject& player = World().CreateObject("Player");
    player.SetPosition({0, 0, 30});
    // A bare object is enough as a target here, since only its position is needed to drive at it.
    endless.Target = Platform::Ref<Platform::SceneObject>(&player);
    // The near face is 7.5 m ahead, right on the line to the target, so the driver may pass it on
    // either side.
    Platform::BoxCollider& pillar = Wall({0, 1, 8}, {1, 3, 1});
    Frames(1);
    float side = car.SteerInput();
    EXPECT_EQ(std::fabs(side), 1.0f) << "full lock to a side";
    // The car is put back in front of the pillar, so that it is still in the way during the next
    // frames.
    endless.Owner().SetPosition({0, 0, 0});
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        EXPECT_EQ(car.SteerInput(), side) << "the side holds while the pillar is in the way";
    }
    World().Destroy(pillar.Owner());
    // The swerve must outlast the pillar by 5 frames but be over after 15. Straightening at once
    // would turn the car's tail into a pillar that it has only just passed with its nose.
    Frames(5);
    EXPECT_TRUE(attack->ExtendedAvoidEnabled) << "the swerve is held a little past the pillar";
    EXPECT_EQ(car.SteerInput(), side);
    Frames(10);
    EXPECT_FALSE(attack->ExtendedAvoidEnabled);
    // The side is forgotten as well, so the next obstacle is not met with the choice made for this
    // one.
    EXPECT_EQ(attack->AvoidSteerInput, 0.0f);
}

}  // namespace
}  // namespace Velmora::Testing
