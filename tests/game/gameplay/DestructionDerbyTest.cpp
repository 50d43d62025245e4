/*
 * Checks when a destruction derby ends, how its cars are ranked, and what the counter and the
 * contact timers show. FiveCarMatch starts four computer cars and the player without a countdown.
 * The tests take a list from Spawned before the first wreck, so an index stands for the same car
 * throughout, and RankedIndices turns the rankings back into those indices. Wreck breaks a car
 * through its damage component, and a frame is run before the mode's verdict is read.
 */
#include "game/gameplay/modes/DestructionDerbyGameMode.h"

#include <string>
#include <vector>

#include "MatchFixture.h"
#include "engine/vehicles/damage/VehicleDamage.h"

namespace Velmora::Testing {
namespace {

using Gameplay::DestructionDerbyGameMode;
using Gameplay::GameOverCause;
using TessaroEngine::Vehicles::AdvancedCar;

class DestructionDerbyTest : public MatchFixture {
protected:
    /// Four computer cars (A, B, C, D in spawn order) and the player, without a countdown.
    DestructionDerbyGameMode& FiveCarMatch() {
        AddSpawnPoints(5);
        AddDrivers({FirstCar, FirstCar, FirstCar, FirstCar});
        UseMission(4);
        ModeTemplate<DestructionDerbyGameMode>().UseCountdown = false;
        DestructionDerbyGameMode& mode = StartMode<DestructionDerbyGameMode>();
        Frames(1);
        return mode;
    }

    static AdvancedCar& Car(DestructionDerbyGameMode& mode, std::size_t index) {
        return *mode.SpawnedCars().at(index).Get();
    }
    static void Wreck(AdvancedCar& car) { car.Vehicle::VehicleDamage()->Break(); }

    /// The rankings as spawn indices (the player is 4).
    static std::vector<int> RankedIndices(DestructionDerbyGameMode& mode, const std::vector<AdvancedCar*>& spawned) {
        std::vector<int> indices;
        // A ranked car that is not in the list would appear as 5, one past the last index, and so
        // fail the comparison.
        for (const auto& car : mode.Rankings())
            indices.push_back(static_cast<int>(std::find(spawned.begin(), spawned.end(), car.Get()) - spawned.begin()));
        return indices;
    }
    static std::vector<AdvancedCar*> Spawned(DestructionDerbyGameMode& mode) {
        std::vector<AdvancedCar*> cars;
        for (const auto& car : mode.SpawnedCars()) cars.push_back(car.Get());
        return cars;
    }
};

TEST_F(DestructionDerbyTest, TheLastCarRunningWinsAndTheRestRankByLastWreckFirst) {
    DestructionDerbyGameMode& mode = FiveCarMatch();
    std::vector<AdvancedCar*> spawned = Spawned(mode);
    ASSERT_EQ(spawned.size(), 5u);
    ASSERT_EQ(spawned[4], mode.PlayerCar());

    // B, then D: the match goes on with three cars left.
    Wreck(*spawned[1]);
    // Both wrecks fall into the same frame, and still the order of the calls decides: D ranks
    // ahead of B because it broke later.
    Wreck(*spawned[3]);
    Frames(1);
    EXPECT_FALSE(mode.HasFinished());
    Wreck(*spawned[2]);
    Frames(1);
    EXPECT_FALSE(mode.HasFinished()) << "two cars left: the match goes on";
    Wreck(*spawned[0]);
    Frames(1);
    ASSERT_TRUE(mode.HasFinished());
    // The cars broke in the order 1, 3, 2, 0. Read backwards behind the winner, that gives 4, 0,
    // 2, 3, 1.
    EXPECT_EQ(RankedIndices(mode, spawned), (std::vector<int>{4, 0, 2, 3, 1}));
    EXPECT_EQ(mode.FindPositionInRankings(mode.PlayerCar()), 1);
    EXPECT_EQ(mode.GameOverCause(), GameOverCause::None);
}

TEST_F(DestructionDerbyTest, ThePlayersWreckEndsTheMatchAtOnceAheadOfEarlierWrecks) {
    DestructionDerbyGameMode& mode = FiveCarMatch();
    std::vector<AdvancedCar*> spawned = Spawned(mode);
    Wreck(*spawned[1]);
    Wreck(*spawned[3]);
    Frames(1);
    Wreck(*spawned[4]);
    Frames(1);
    ASSERT_TRUE(mode.HasFinished());
    // The two cars still running come first, then the player as the latest wreck, then 3 and 1.
    EXPECT_EQ(RankedIndices(mode, spawned), (std::vector<int>{2, 0, 4, 3, 1}));
    EXPECT_EQ(mode.FindPositionInRankings(mode.PlayerCar()), 3);
    EXPECT_EQ(mode.GameOverCause(), GameOverCause::PlayerWrecked);
    // A second wreck event of the same car is ignored; a wreck after the finish changes nothing.
    Wreck(*spawned[0]);
    Frames(1);
    // Five entries for five cars: the late wreck has not been added a second time.
    EXPECT_EQ(mode.Rankings().size(), 5u);
}

TEST_F(DestructionDerbyTest, TheCounterShowsTheCarsLeftAndTheTimersCountSinceTheLastLiveContact) {
    DestructionDerbyGameMode& mode = FiveCarMatch();
    std::vector<AdvancedCar*> spawned = Spawned(mode);
    EXPECT_EQ(mode.HudDerby()->TextDestructionPosition->Text, "5");
    Wreck(*spawned[0]);
    Frames(1);
    EXPECT_EQ(mode.HudDerby()->TextDestructionPosition->Text, "4");

    Simulate(1.0f);
    EXPECT_NEAR(mode.GetContactTime(*spawned[2]), 1.0f, 0.1f);
    // A contact from a live car resets the receiver's timer; from the wrecked car or a wall it does not.
    auto contact = [&](AdvancedCar& receiver, AdvancedCar* other) {
        TessaroEngine::Vehicles::DamageInformation info;
        info.Receiver = Platform::Ref<TessaroEngine::Vehicles::Vehicle>(&receiver);
        // Without another car the body stays empty, which stands for a wall.
        if (other) info.Collision.OtherBody = Platform::Ref<Platform::Rigidbody>(other->Rigidbody());
        receiver.Vehicle::VehicleDamage()->OnVehicleContact.Raise(info);
    };
    contact(*spawned[2], spawned[0]);
    contact(*spawned[2], nullptr);
    // The timer still stands near one second, so neither contact has reset it.
    EXPECT_GT(mode.GetContactTime(*spawned[2]), 0.9f);
    contact(*spawned[2], spawned[3]);
    // Exactly zero, because no frame runs between the event and the check.
    EXPECT_EQ(mode.GetContactTime(*spawned[2]), 0.0f);
}

}  // namespace
}  // namespace Velmora::Testing
