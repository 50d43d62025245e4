/*
 * Runs derby races on a generated circular course and checks how laps, progress, rankings, rewards
 * and respawns follow from the checkpoints a car passes. Race builds the course, spawn points,
 * drivers and mission, fills in the mode template and then starts the mode. Pass reports
 * checkpoints straight to the mode, asking the car's race info for the next one each time, so
 * whole laps take no simulated time. Simulate is used where clocks, fades or physics matter. The
 * last test lets a car reach a gate by falling through it.
 */
#include "game/gameplay/modes/DerbyRaceGameMode.h"

#include <cmath>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "engine/vehicles/damage/VehicleDamage.h"
#include "game/ai/agents/derby/racing/DerbyRacingCarAI.h"
#include "game/ai/agents/derby/racing/Path.h"
#include "game/gameplay/Checkpoint.h"
#include "game/management/PlayerProfile.h"
#include "platform/physics/Collider.h"

namespace Velmora::Testing {
namespace {

using Gameplay::DerbyRaceGameMode;
using Platform::LogLevel;
using Platform::Vector3;
using TessaroEngine::Vehicles::AdvancedCar;

// The two pointers at the end are filled by AddCourse and handed to the mode template by Race, so
// the course has to be built before the template is filled in.
class DerbyRaceTest : public MatchFixture {
protected:
    static constexpr float CourseRadius = 60.0f;  ///< m

    /// Checkpoints on a circle; the last one, the finish line, sits where the circle starts. The racing line runs
    /// through them.
    void AddCourse(int checkpoints) {
        Platform::SceneObject& root = World().CreateObject("Checkpoints");
        Platform::SceneObject& line = World().CreateObject("Path");
        for (int i = 0; i < checkpoints; ++i) {
            // Counting from i + 1 leaves the start of the circle to the last checkpoint. With four
            // of them the angles are 90, 180, 270 and 360 degrees, which puts the gates at (60,
            // 60), (0, 120), (-60, 60) and (0, 0) in x and z.
            float angle = 2.0f * 3.14159265f * static_cast<float>(i + 1) / static_cast<float>(checkpoints);
            Vector3 at{CourseRadius * std::sin(angle), 1.0f, CourseRadius * (1.0f - std::cos(angle))};
            Platform::SceneObject& gate = World().CreateObject("Checkpoint" + std::to_string(i));
            gate.SetParent(&root);
            gate.SetPosition(at);
            gate.AddComponent<Platform::BoxCollider>().Size = {12.0f, 4.0f, 1.0f};
            gate.AddComponent<Gameplay::Checkpoint>();
            World().CreateObject("Node" + std::to_string(i)).SetParent(&line);
            // Each pass adds one node to the line, so the node just created is child i.
            line.Child(static_cast<std::size_t>(i)).SetPosition(at);
        }
        checkpointsRoot = &root;
        // Added once the nodes are in place, so the path has its full set of children from the
        // start.
        path = &line.AddComponent<AI::Agents::Derby::Racing::Path>();
    }

    /// `bots` computer cars and the player on a course of `checkpoints`, `laps` laps, held by the countdown.
    DerbyRaceGameMode& Race(int bots, int checkpoints, int laps = 3) {
        AddCourse(checkpoints);
        AddSpawnPoints(bots + 1);
        AddDrivers(std::vector<std::string>(static_cast<std::size_t>(bots), FirstCar));
        UseMission(bots, laps);
        DerbyRaceGameMode& tmpl = ModeTemplate<DerbyRaceGameMode>();
        // The references have to be on the template before StartMode, since the mode sets up its
        // checkpoints from them.
        tmpl.CheckpointsRoot = Platform::Ref<Platform::SceneObject>(checkpointsRoot);
        tmpl.Path = Platform::Ref<AI::Agents::Derby::Racing::Path>(path);
        DerbyRaceGameMode& mode = StartMode<DerbyRaceGameMode>();
        Frames(1);
        return mode;
    }

    /// The car passes the course's checkpoints from its next one, `count` of them.
    static void Pass(DerbyRaceGameMode& mode, AdvancedCar& car, int count) {
        for (int i = 0; i < count; ++i) {
            // Asked again for each step, because the mode moves the index on and wraps it to 0
            // after the finish line. From index 3 on a course of five, a count of 3 passes gates
            // 3, 4 and 0.
            int next = mode.GetRaceInfo(car)->Checkpoint;
            mode.OnCarEnteredCheckpoint(car, *mode.Checkpoints()[static_cast<std::size_t>(next)]);
        }
    }
    static void Laps(DerbyRaceGameMode& mode, AdvancedCar& car, int laps) {
        // Two laps of four checkpoints are eight events. The car ends at the index it started
        // from, so it stands at the line only if it began with checkpoint 0 next.
        Pass(mode, car, laps * static_cast<int>(mode.Checkpoints().size()));
    }
    static AdvancedCar& Car(DerbyRaceGameMode& mode, std::size_t index) { return *mode.SpawnedCars().at(index); }

    Platform::SceneObject* checkpointsRoot = nullptr;
    AI::Agents::Derby::Racing::Path* path = nullptr;
};

TEST_F(DerbyRaceTest, LapsCountAtTheFinishLineOnlyInOrderAndTheLastOneEndsThePlayersRace) {
    DerbyRaceGameMode& mode = Race(1, 5);
    AdvancedCar& player = *mode.PlayerCar();
    ASSERT_EQ(mode.Checkpoints().size(), 5u);
    Gui::DerbyHudPart& hud = *mode.HudDerby();
    EXPECT_EQ(hud.Lap(), 1);
    EXPECT_EQ(hud.TotalLaps(), 3);
    Simulate(3.5f);
    // 3.5 s less the three of the countdown.
    EXPECT_NEAR(mode.GetRaceInfo(player)->CurrentLapTime, 0.5f, 0.1f) << "lap times count from GO";
    EXPECT_TRUE(hud.IsActiveAndEnabled());

    // A checkpoint out of order does not count.
    mode.OnCarEnteredCheckpoint(player, *mode.Checkpoints()[2]);
    // Gate 2 was reported while gate 0 was next, so the index stays where it was. Accepting it
    // would let a car cut across the course.
    EXPECT_EQ(mode.GetRaceInfo(player)->Checkpoint, 0);
    Pass(mode, player, 3);
    // Time for the text to fade in, had it been switched on; without it an alpha of 0 would prove
    // little.
    Simulate(0.5f);
    EXPECT_EQ(hud.TextLapTime->Color.a, 0.0f);
    Pass(mode, player, 1);  // index 3, the one before the finish line: the running lap time shows
    Simulate(0.5f);
    EXPECT_EQ(hud.TextLapTime->Color.a, 1.0f);
    EXPECT_EQ(hud.TextLapTime->Text, Gui::DerbyHudPart::FormatLapTime(mode.GetRaceInfo(player)->CurrentLapTime));
    Pass(mode, player, 1);  // the finish line
    const Gameplay::CarRaceInfo& info = *mode.GetRaceInfo(player);
    EXPECT_EQ(info.Lap, 1);
    EXPECT_EQ(info.Checkpoint, 0);
    ASSERT_EQ(info.LapTimes.size(), 1u);
    // Three stretches of 0.5 s since GO, because reporting the checkpoints takes no time.
    EXPECT_NEAR(info.LapTimes[0], 1.5f, 0.1f);
    EXPECT_EQ(hud.Lap(), 2);

    Laps(mode, player, 1);
    // Two of the three laps are done. One more makes the third crossing of the finish line, which
    // ends the race.
    EXPECT_FALSE(mode.HasFinished());
    Laps(mode, player, 1);
    ASSERT_TRUE(mode.HasFinished());
    EXPECT_EQ(mode.FindPositionInRankings(&player), 1);
    EXPECT_NE(player.GetComponent<AI::Agents::Derby::Racing::DerbyRacingCarAI>(), nullptr)
        << "a racing driver takes the wheel after the finish";
}

TEST_F(DerbyRaceTest, ProgressIsLapsCheckpointsAndTheShareOfTheSegment) {
    DerbyRaceGameMode& mode = Race(1, 5);
    AdvancedCar& player = *mode.PlayerCar();
    Laps(mode, player, 1);
    Pass(mode, player, 2);
    // Halfway between checkpoints 1 and 2, and held there by the countdown.
    Vector3 middle = (mode.Checkpoints()[1]->Owner().Position() + mode.Checkpoints()[2]->Owner().Position()) * 0.5f;
    player.Transform().SetPosition(middle);
    Simulate(0.5f);
    const Gameplay::CarRaceInfo& info = *mode.GetRaceInfo(player);
    // One lap of five checkpoints, two more passed and half a segment: 5 + 2 + 0.5 = 7.5.
    EXPECT_NEAR(info.CheckpointProgress, 7.5f, 0.05f);
    ASSERT_EQ(mode.RaceInfos().size(), 2u);
    // The player was spawned after the computer car, so coming first here means the list is
    // ordered by progress and not by spawning.
    EXPECT_EQ(mode.RaceInfos()[0]->Car.Get(), &player);
    EXPECT_EQ(mode.HudDerby()->TextRacePosition->Text, "1");
}

TEST_F(DerbyRaceTest, ACheckpointOfNoLengthGivesNoProgressRatherThanNaN) {
    DerbyRaceGameMode& mode = Race(1, 3);
    // The second gate moved onto the first: the segment to it has no length.
    mode.Checkpoints()[1]->Owner().SetPosition(mode.Checkpoints()[0]->Owner().Position());
    // Has to run again after a gate has moved, so that the segments match the new positions.
    mode.ConfigureCheckpoints();
    AdvancedCar& player = *mode.PlayerCar();
    // With gate 0 passed, the car is on the segment from gate 0 to gate 1, the one without length.
    // Dividing by that length would give NaN, which compares false with everything and would upset
    // the ordering by progress.
    Pass(mode, player, 1);
    Simulate(0.5f);
    const Gameplay::CarRaceInfo& info = *mode.GetRaceInfo(player);
    EXPECT_FALSE(std::isnan(info.CheckpointProgress));
    EXPECT_EQ(info.CheckpointProgressCurrent, 0.0f);
    EXPECT_EQ(info.CheckpointProgress, 1.0f);
}

TEST_F(DerbyRaceTest, TwoComputerCarsAheadMakeThePlayerThirdWhateverTheOthersDo) {
    DerbyRaceGameMode& mode = Race(3, 4);
    int coins = Management::PlayerProfile::Instance()->Dollars();
    // Car 1 comes in before car 0, so the places follow the order of finishing and not that of
    // spawning.
    Laps(mode, Car(mode, 1), 3);
    Laps(mode, Car(mode, 0), 3);
    LogCapture log;
    // Reported a second time for a car already ranked. Were it taken in again, the player would
    // come fourth below.
    mode.OnCarFinished(Car(mode, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "even though said car has already finished. Ignoring."));
    Laps(mode, *mode.PlayerCar(), 3);
    ASSERT_TRUE(mode.HasFinished());
    EXPECT_EQ(mode.FindPositionInRankings(mode.PlayerCar()), 3);
    EXPECT_EQ(mode.Rewards().CompletionMoney, 300);
    EXPECT_EQ(mode.Rewards().XpGained, 150);
    // The whole completion money has reached the profile by the time the race ends, and once only.
    EXPECT_EQ(Management::PlayerProfile::Instance()->Dollars(), coins + 300);
    // The car still racing finishes later: it is ranked fourth, the player's place stands.
    Laps(mode, Car(mode, 2), 3);
    EXPECT_EQ(mode.FindPositionInRankings(&Car(mode, 2)), 4);
    EXPECT_EQ(mode.FindPositionInRankings(mode.PlayerCar()), 3);
}

TEST_F(DerbyRaceTest, AWreckedPlayerRanksBehindFinishersAndCarsStillRacingAheadOfEarlierWrecks) {
    DerbyRaceGameMode& mode = Race(5, 4);
    Laps(mode, Car(mode, 0), 3);
    Laps(mode, Car(mode, 1), 3);
    Car(mode, 2).Vehicle::VehicleDamage()->Break();
    // A frame between the two wrecks lets the mode deal with the computer car's before the
    // player's comes.
    Frames(1);
    EXPECT_FALSE(mode.HasFinished()) << "a computer car's wreck only takes it out of the race";
    mode.PlayerCar()->Vehicle::VehicleDamage()->Break();
    Frames(1);
    ASSERT_TRUE(mode.HasFinished());
    // Finishers 0 and 1 in their order, then 3 and 4, which are still racing, then the player, and
    // last car 2, wrecked before the player.
    std::vector<AdvancedCar*> expected{&Car(mode, 0), &Car(mode, 1),    &Car(mode, 3),
                                       &Car(mode, 4), mode.PlayerCar(), &Car(mode, 2)};
    std::vector<AdvancedCar*> rankings;
    for (const auto& car : mode.Rankings()) rankings.push_back(car.Get());
    EXPECT_EQ(rankings, expected);
    EXPECT_EQ(mode.FindPositionInRankings(mode.PlayerCar()), 5);
    EXPECT_EQ(mode.GameOverCause(), Gameplay::GameOverCause::PlayerWrecked);
    // The cars that were still racing finish later without a word.
    LogCapture log;
    Laps(mode, Car(mode, 3), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(DerbyRaceTest, ACarIsRespawnedAtTheLastCheckpointItPassed) {
    DerbyRaceGameMode& mode = Race(1, 4);
    AdvancedCar& player = *mode.PlayerCar();
    mode.RespawnCar(player);
    Vector3 finish = mode.Checkpoints().back()->Owner().Position();
    // The next index is still 0, and one step back from it wraps to the last checkpoint. The car
    // is set down one metre off the gate on each axis, as on a spawn point.
    EXPECT_LT(glm::distance(player.Owner().Position(), finish + Vector3(1.0f)), 1e-3f)
        << "before the first checkpoint, the finish line";
    // Passes gates 0 and 1, so gate 2 is next and the car belongs at index 1.
    Pass(mode, player, 2);
    mode.RespawnCar(player);
    EXPECT_LT(glm::distance(player.Owner().Position(), mode.Checkpoints()[1]->Owner().Position() + Vector3(1.0f)),
              1e-3f);
}

TEST_F(DerbyRaceTest, ACarDrivingThroughAGateIsCounted) {
    DerbyRaceGameMode& mode = Race(1, 4);
    AdvancedCar& player = *mode.PlayerCar();
    player.Transform().SetPosition(mode.Checkpoints()[0]->Owner().Position() + Vector3(0.0f, 5.0f, 0.0f));
    // The car starts five metres above the gate and falls through its collider, so the contact
    // comes from the physics and not from a direct call. The wait stops as soon as the index moves
    // on.
    SimulateUntil([&] { return mode.GetRaceInfo(player)->Checkpoint == 1; }, 2.0f);
    EXPECT_EQ(mode.GetRaceInfo(player)->Checkpoint, 1) << "a car dropped through the first gate passes it";
}

}  // namespace
}  // namespace Velmora::Testing
