// The derby rules every mode shares, on a destruction derby: spawning, the countdown, the HUD, respawning, crash
// money and the disqualification for lost rear wheels.

#include <cmath>
#include <string>

#include "MatchFixture.h"
#include "engine/core/TessaroCore.h"
#include "engine/vehicles/damage/VehicleDamage.h"
#include "game/gameplay/CollisionFeedbackSettings.h"
#include "game/gameplay/modes/DestructionDerbyGameMode.h"
#include "game/management/PlayerProfile.h"
#include "platform/physics/Rigidbody.h"

namespace Velmora::Testing {
namespace {

using Gameplay::DestructionDerbyGameMode;
using Gameplay::GameOverCause;
using Platform::LogLevel;
using TessaroEngine::Vehicles::AdvancedCar;
using TessaroEngine::Vehicles::DamageInformation;

// Fixture for derby matches in which damage events are raised by hand, so a reward can be tested
// against an exact damage number instead of whatever a simulated crash would give. Match has to
// run first, because the two event helpers take the inflicter from the started mode's player car.
class DerbyGameModeTest : public MatchFixture {
protected:
    /// `bots` computer cars and the player on as many spawn points (and one more), with or without a countdown.
    DestructionDerbyGameMode& Match(int bots, bool countdown) {
        // One point more than there are bots, since the player needs one too. With a point less
        // the mode would cut the number of bots and log a warning, as the spawn cases below show.
        AddSpawnPoints(bots + 1);
        AddDrivers(std::vector<std::string>(static_cast<std::size_t>(bots), FirstCar));
        UseMission(bots);
        // Set on the template before StartMode, so that the started mode already has the flag when
        // it decides about its countdown.
        ModeTemplate<DestructionDerbyGameMode>().UseCountdown = countdown;
        DestructionDerbyGameMode& mode = StartMode<DestructionDerbyGameMode>();
        Frames(1);
        return mode;
    }

    /// A hit of the player's car on the computer car, as its damage component reports it.
    static void PlayerHits(DestructionDerbyGameMode& mode, AdvancedCar& receiver, float damage,
                           const std::string& zone = "Front") {
        DamageInformation info;
        info.Damage = damage;
        info.Receiver = Platform::Ref<TessaroEngine::Vehicles::Vehicle>(&receiver);
        info.Inflicter = Platform::Ref<TessaroEngine::Vehicles::Vehicle>(mode.PlayerCar());
        // The section has to be given a value first, because the next line writes the name through
        // it.
        info.BoxColliderSection = TessaroEngine::Vehicles::BoxColliderSplitter::BoxColliderSection{};
        info.BoxColliderSection->Name = zone;
        // The qualified call picks Vehicle's own accessor, even where a derived car declares a
        // VehicleDamage that returns a more specific type. Raising the event reaches its
        // subscribers directly, without a collision.
        receiver.Vehicle::VehicleDamage()->OnDamagedByVehicle.Raise(info);
    }

    // Reports the receiver as wrecked by the player without breaking it: OnBroken is raised, but
    // Break is not called. Damage and collider section keep their defaults, so what the mode pays
    // here is for the wreck alone.
    static void PlayerWrecks(DestructionDerbyGameMode& mode, AdvancedCar& receiver) {
        DamageInformation info;
        info.Receiver = Platform::Ref<TessaroEngine::Vehicles::Vehicle>(&receiver);
        info.Inflicter = Platform::Ref<TessaroEngine::Vehicles::Vehicle>(mode.PlayerCar());
        receiver.Vehicle::VehicleDamage()->OnBroken.Raise(info);
    }
};

// One row: what the scene, the mission and the driver list offer, then what should come of it.
// Bots leaves out the player, so the mode must hold Bots + 1 cars, and an empty Warning means that
// no warning may be logged.
struct SpawnCase {
    int SpawnPoints;
    int BotsWanted;
    int Profiles;
    std::size_t Bots;
    const char* Warning;
};

class SpawnChecksTest : public DerbyGameModeTest, public testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnChecksTest, WarnAndSpawnWhatTheSceneAllows) {
    const SpawnCase& c = GetParam();
    AddSpawnPoints(c.SpawnPoints);
    AddDrivers(std::vector<std::string>(static_cast<std::size_t>(c.Profiles), FirstCar));
    UseMission(c.BotsWanted);
    ModeTemplate<DestructionDerbyGameMode>();
    // Created after the scene is set up and just before the start, so that the count below takes
    // in the warnings of StartMode and not those of the setup.
    LogCapture log;
    DestructionDerbyGameMode& mode = StartMode<DestructionDerbyGameMode>();
    // Has to stop the test on failure, because the lines below call back() and index the list up
    // to Bots.
    ASSERT_EQ(mode.SpawnedCars().size(), c.Bots + 1);
    EXPECT_EQ(mode.SpawnedCars().back().Get(), mode.PlayerCar());
    // Points are handed out in order: the computer cars first, then the player's car.
    for (std::size_t i = 0; i <= c.Bots; ++i)
        EXPECT_LT(glm::distance(mode.SpawnedCars()[i]->Owner().Position(), spawnPoints[i]->Position()), 0.5f);
    std::string warning = c.Warning;
    // The count is exact, so a second warning fails the case even if the expected text is there as
    // well.
    EXPECT_EQ(log.Count(LogLevel::Warning), warning.empty() ? 0 : 1);
    if (!warning.empty()) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, warning));
    }
}

// The expected bots are the smallest of points minus one, bots wanted and profiles. With 4 points,
// 5 wanted and 5 profiles that is min(3, 5, 5) = 3, and with 6, 5 and 2 it is min(5, 5, 2) = 2.
// Having no profiles still leaves the player, so one car is spawned.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpawnChecksTest,
    testing::Values(SpawnCase{6, 5, 5, 5, ""},
                    SpawnCase{4, 5, 5, 3,
                              "Not enough spawn points are available to spawn 5 bots and the player (found 4 spawn "
                              "points, required 6). Spawning the player and 3 bots."},
                    SpawnCase{6, 5, 2, 2,
                              "GameMode wants to spawn 5 bots, but only 2 AI driver profiles are available. Will only "
                              "spawn 2 bots."},
                    SpawnCase{6, 5, 0, 0, "No AI driver profiles found. Unable to spawn bots."}));

// A single point would have room for the player, yet the mode spawns no car at all and disables
// itself, since a derby needs an opponent.
TEST_F(DerbyGameModeTest, OneSpawnPointSpawnsNothingAndStopsTheMode) {
    AddSpawnPoints(1);
    AddDrivers({FirstCar});
    UseMission(1);
    ModeTemplate<DestructionDerbyGameMode>();
    LogCapture log;
    DestructionDerbyGameMode& mode = StartMode<DestructionDerbyGameMode>();
    EXPECT_TRUE(mode.SpawnedCars().empty());
    EXPECT_FALSE(mode.Enabled());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "A minimum of 2 spawn points is required"));
}

TEST_F(DerbyGameModeTest, TheCountdownHoldsTheCarsForThreeSecondsAndShowsGoForOne) {
    DestructionDerbyGameMode& mode = Match(2, true);
    auto* player = TessaroEngine::Gameplay::WorldManager::Instance()->MainPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(mode.IsCountdownStarted());
    EXPECT_FALSE(player->ProcessInput);
    // The computer car is held by a full brake, while the player is held by input that is not
    // processed.
    EXPECT_EQ(mode.SpawnedCars()[0]->BrakeInput(), 1.0f);
    mode.StartCountdown();  // a second call changes nothing
    Simulate(2.9f);
    EXPECT_FALSE(mode.IsCountdownFinished());
    EXPECT_FALSE(player->ProcessInput);
    // 2.9 s plus 0.2 s makes 3.1 s, so the two checks lie 0.1 s on either side of the three-second
    // mark and leave room for the frame that Match has already run.
    Simulate(0.2f);
    EXPECT_TRUE(mode.IsCountdownFinished());
    EXPECT_TRUE(player->ProcessInput);
    EXPECT_TRUE(mode.HudCountdown()->Owner().ActiveSelf()) << "GO stays for a second";
    // Now 4.1 s in, just past the one second that GO stays after the countdown.
    Simulate(1.0f);
    EXPECT_FALSE(mode.HudCountdown()->Owner().ActiveSelf());
    // The player's controller clears the held brake from the first frame of play.
    EXPECT_EQ(mode.PlayerCar()->BrakeInput(), 0.0f);
}

TEST_F(DerbyGameModeTest, ACarIsAddedOnce) {
    DestructionDerbyGameMode& mode = Match(1, false);
    LogCapture log;
    mode.AddCar(*mode.PlayerCar());
    // The bot and the player make two; a car added again would make three.
    EXPECT_EQ(mode.SpawnedCars().size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Not adding car \"Player\" because it has already been added."));
    // Its events are bound once: one hit pays once.
    PlayerHits(mode, *mode.SpawnedCars()[0], 10.0f);
    // Handlers bound a second time would pay 20 for this hit of 10.
    EXPECT_EQ(mode.Rewards().CrashMoney, 10);
}

// The sum runs 0 for the hit of 5, 6 for 5.6, 0 for 2.5, then 100 for each of the two wrecks: 6,
// 106, 206. The small hits are dropped and not saved up towards a later payment.
TEST_F(DerbyGameModeTest, CrashMoneyPaysHitsAboveFiveAndWrecksUntilTheFinish) {
    DestructionDerbyGameMode& mode = Match(2, false);
    AdvancedCar& bot = *mode.SpawnedCars()[0];
    PlayerHits(mode, bot, 5.0f);
    EXPECT_EQ(mode.Rewards().CrashMoney, 0) << "exactly 5 pays nothing";
    PlayerHits(mode, bot, 5.6f);
    EXPECT_EQ(mode.Rewards().CrashMoney, 6);
    PlayerHits(mode, bot, 2.5f);
    EXPECT_EQ(mode.Rewards().CrashMoney, 6);
    PlayerWrecks(mode, bot);
    EXPECT_EQ(mode.Rewards().CrashMoney, 106);
    // The last opponent wrecked by the player ends the match; hits after it pay nothing more.
    AdvancedCar& last = *mode.SpawnedCars()[1];
    // Neither bot has really been broken. The two OnBroken events are enough for the mode to count
    // both out and end the match.
    PlayerWrecks(mode, last);
    ASSERT_TRUE(mode.HasFinished());
    EXPECT_EQ(mode.Rewards().CrashMoney, 206);
    // Read after the finish, when the match has already been paid out, so a difference further
    // down could come only from the late hit.
    int coins = Management::PlayerProfile::Instance()->Dollars();
    PlayerHits(mode, last, 50.0f);
    EXPECT_EQ(mode.Rewards().CrashMoney, 206);
    EXPECT_EQ(Management::PlayerProfile::Instance()->Dollars(), coins);
}

TEST_F(DerbyGameModeTest, TheHudShowsHealthArmourAndNitroEveryFrame) {
    DestructionDerbyGameMode& mode = Match(1, false);
    Cars::DerbyCar& car = *mode.PlayerCar();
    Cars::DerbyCarDamage& damage = *car.VehicleDamage();
    damage.MaxArmor = 40.0f;
    damage.Armor = 40.0f;
    // The HUD is brought up to date as a frame runs, so a changed value has to be followed by a
    // frame before it is read.
    Frames(1);
    EXPECT_EQ(mode.HudDerby()->ArmorBar->TargetProgress(), 1.0f);
    // The text shows health rounded to the nearest whole number. A plain cast would cut the
    // fraction off and show 99 for 99.6.
    EXPECT_EQ(mode.HudDerby()->HealthText->Text, std::to_string(static_cast<int>(std::nearbyint(damage.Health()))));
    // A loss that the armour takes whole leaves the health alone, and the armour bar still drops.
    damage.SetHealth(damage.Health() - 10.0f);
    Frames(1);
    // 10 of the 40 points of armour are gone, which leaves 30 / 40 = 0.75.
    EXPECT_FLOAT_EQ(mode.HudDerby()->ArmorBar->TargetProgress(), 0.75f);

    car.NitroTimeMax = 0.0f;
    car.NitroTime = 0.0f;
    Frames(1);
    EXPECT_EQ(mode.HudCar()->NitroFillImage->FillAmount, 0.0f) << "no budget reads empty, not 0 / 0";
    car.NitroTimeMax = 4.0f;
    car.NitroTime = 1.0f;
    Frames(1);
    // NitroTime is the time already used, so the bar shows what is left: 1 - 1 / 4 = 0.75.
    EXPECT_FLOAT_EQ(mode.HudCar()->NitroFillImage->FillAmount, 0.75f);
}

TEST_F(DerbyGameModeTest, TheRespawnButtonShowsAfterThreeSecondsStillAndPutsTheCarOnASpawnPoint) {
    DestructionDerbyGameMode& mode = Match(1, false);
    Cars::DerbyCar& car = *mode.PlayerCar();
    // The car is left standing, and the wait ends in the first frame that offers the button. The
    // six seconds are a limit, so a button that does not come fails the next line instead of
    // hanging the test.
    SimulateUntil([&] { return mode.ShowRespawnButton(); }, 6.0f);
    ASSERT_TRUE(mode.ShowRespawnButton()) << "at the start the interval counts as passed";
    EXPECT_GT(mode.CurrentRespawnStationaryTime(), 3.0f);
    EXPECT_LT(mode.CurrentRespawnStationaryTime(), 3.03f) << "the first frame after three seconds";
    Frames(1);
    EXPECT_TRUE(mode.HudCar()->IsRespawnButtonEnabled());
    // Moved away first, so that ending up at a spawn point can only be the work of the respawn.
    car.Transform().SetPosition({100.0f, 0.5f, 100.0f});
    mode.OnButtonRespawnClicked();
    EXPECT_FALSE(mode.ShowRespawnButton());
    bool onAPoint = false;
    // Any of the points will do. The car is set down one metre off the point on each axis, which
    // is why the same offset is added before the distance is taken.
    for (const auto& point : spawnPoints)
        onAPoint =
            onAPoint || glm::distance(car.Owner().Position(), point->Position() + Platform::Vector3(1.0f)) < 1e-3f;
    EXPECT_TRUE(onAPoint);
    // A respawned car must not carry on with the speed it had before.
    EXPECT_EQ(glm::length(car.Rigidbody()->Velocity()), 0.0f);
    // Not again within ten seconds.
    Simulate(5.0f);
    // Five seconds are more than the three of standing still but less than the ten between
    // respawns, so it is the interval that holds the button back here.
    EXPECT_FALSE(mode.ShowRespawnButton());
}

TEST_F(DerbyGameModeTest, ACarThatFallsOffIsBroughtBackInTheSameFrame) {
    DestructionDerbyGameMode& mode = Match(1, false);
    AdvancedCar& bot = *mode.SpawnedCars()[0];
    // A computer car is dropped instead of the player's, so the rescue is shown to work without a
    // button or any input. A single frame has to lift it from -150 to above zero.
    bot.Transform().SetPosition({0.0f, -150.0f, 0.0f});
    Frames(1);
    EXPECT_GT(bot.Owner().Position().y, 0.0f);
}

TEST_F(DerbyGameModeTest, ACarOnItsRoofIsTurnedBackOnItsWheelsAfterTwoSeconds) {
    DestructionDerbyGameMode& mode = Match(1, false);
    Cars::DerbyCar& car = *mode.PlayerCar();
    // The roll of 180 degrees lays the car on its roof, and the yaw of 90 points its nose along
    // +x. That is why moving back shows up below as a smaller x.
    car.Transform().SetPose({20.0f, 1.5f, 20.0f}, Platform::Math::Euler(0.0f, 90.0f, 180.0f));
    // Returns the time it took, so a result of 5 means that the limit ran out. The wait matters
    // because the two seconds are counted from the moment the car is taken for flipped, not from
    // when it was placed.
    float settled = SimulateUntil([&] { return mode.IsCarFlipped(car); }, 5.0f);
    ASSERT_LT(settled, 5.0f) << "the car never came to rest on its roof";
    Platform::Vector3 before = car.Owner().Position();
    Simulate(2.1f);
    Platform::Vector3 after = car.Owner().Position();
    EXPECT_GT(after.y, before.y + 1.0f);
    EXPECT_GT(car.Owner().Up().y, 0.9f) << "upright";
    EXPECT_NEAR(car.Owner().EulerAngles().y, 90.0f, 2.0f) << "heading kept";
    EXPECT_LT(after.x, before.x - 1.5f) << "moved back, away from its nose";
}

TEST_F(DerbyGameModeTest, LosingBothRearWheelsDisqualifiesThePlayerWithoutAWreckReward) {
    DestructionDerbyGameMode& mode = Match(2, false);
    Cars::DerbyCar& car = *mode.PlayerCar();
    LogCapture log;
    std::vector<Platform::Ref<TessaroEngine::Vehicles::WheelPart>> rear;
    // Rear wheels are the wheel parts with an index of 2 or more. They are gathered here and
    // broken after the loop, so the parts do not change while they are being walked.
    for (const auto& [collider, part] : car.VehicleDamage()->Parts()) {
        auto* wheel = dynamic_cast<TessaroEngine::Vehicles::WheelPart*>(part.Get());
        if (wheel && wheel->WheelData() && wheel->WheelData()->Index >= 2) rear.emplace_back(wheel);
    }
    ASSERT_EQ(rear.size(), 2u);
    rear[0]->Break();
    Frames(1);
    EXPECT_FALSE(mode.HasFinished()) << "one rear wheel is not enough";
    rear[1]->Break();
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Player car immobilized, disqualifying."));
    EXPECT_EQ(mode.GameOverCause(), GameOverCause::PlayerRearWheelsGone);
    EXPECT_TRUE(mode.HasFinished());
    EXPECT_EQ(mode.Rewards().CrashMoney, 0);
    // Three cars started and both computer cars are still running, so they rank ahead and the
    // player comes last.
    EXPECT_EQ(mode.FindPositionInRankings(&car), 3);
}

TEST_F(DerbyGameModeTest, SlowMotionEasesDownHoldsAndReturnsToFullSpeed) {
    DestructionDerbyGameMode& mode = Match(1, false);
    Platform::Clock& clock = World().Time;
    bool called = false;
    mode.SlowDownTime(1.0f, 5.0f, [&] { called = true; });
    int frames = 0;
    // Counts the frames until the clock has almost reached its slow speed. The cap of 200 ends the
    // loop if the slow motion does not come, and the count then fails the check.
    while (clock.TimeScale() >= 0.315f && frames < 200) {
        Frames(1, 1.0 / 60.0);
        ++frames;
    }
    // 45 frames of 1/60 s are 0.75 s; the margin accepts 39 to 51.
    EXPECT_NEAR(frames, 45, 6);
    for (int i = 0; i < 240 && clock.TimeScale() < 1.0f; ++i) Frames(1, 1.0 / 60.0);
    EXPECT_TRUE(called);
    // Compared exactly, because a clock left at 0.999 would keep the game slightly slow from then
    // on.
    EXPECT_EQ(clock.TimeScale(), 1.0f);
}

TEST_F(DerbyGameModeTest, APauseDuringSlowMotionHoldsAndResumesAtFullSpeed) {
    DestructionDerbyGameMode& mode = Match(1, false);
    Platform::Clock& clock = World().Time;
    // Paused while easing down, then while easing back up.
    for (bool whileEasingUp : {false, true}) {
        SCOPED_TRACE(whileEasingUp ? "easing up" : "easing down");
        bool held = false;
        mode.SlowDownTime(0.5f, 5.0f, [&] { held = true; });
        if (whileEasingUp) {
            // The callback comes at the end of the slow stretch, so once it has fired the clock is
            // on its way back up.
            for (int i = 0; i < 600 && !held; ++i) Frames(1, 1.0 / 60.0);
            ASSERT_TRUE(held);
        }
        Frames(10, 1.0 / 60.0);
        // Makes sure that the pause falls inside the routine. At full speed the rest of the pass
        // would prove nothing.
        ASSERT_LT(clock.TimeScale(), 0.98f);
        TessaroEngine::Core::TessaroCore::SetPaused(true);
        // Five seconds of frames while paused, long enough for a routine that keeps writing the
        // time scale to show itself.
        Frames(300, 1.0 / 60.0);
        EXPECT_EQ(clock.TimeScale(), 0.0f) << "the game must not run on behind the pause menu";
        TessaroEngine::Core::TessaroCore::SetPaused(false);
        Frames(60, 1.0 / 60.0);
        EXPECT_EQ(clock.TimeScale(), 1.0f) << "the routine leaves the resumed game alone";
    }
}

TEST(CollisionFeedbackSettingsTest, ZonesShowTheirScreenNameOrTheirOwn) {
    Gameplay::CollisionFeedbackSettings settings;
    // "Front" is listed twice on purpose, to settle which of two pairs counts.
    settings.Settings = {{"Front", "Bonnet"}, {"Rear", "Boot"}, {"Front", "Nose"}};
    TessaroEngine::Vehicles::BoxColliderSplitter::BoxColliderSection section;
    section.Name = "Front";
    EXPECT_EQ(settings.GetScreenName(section), "Nose") << "a later pair wins";
    section.Name = "Roof";
    // A zone without a pair falls back to its own name, so a missing setting still gives the
    // player something to read.
    EXPECT_EQ(settings.GetScreenName(section), "Roof");
}

}  // namespace
}  // namespace Velmora::Testing
