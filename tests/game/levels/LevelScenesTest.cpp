// Every level scene loads clean and is wired for play; every derby's starting places and every race's grid and
// checkpoints hold a car on the floor inside the walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/camera/CameraManager.h"
#include "engine/gameplay/GameMode.h"
#include "engine/gameplay/WorldManager.h"
#include "engine/vehicles/AdvancedCar.h"
#include "game/ai/AIManager.h"
#include "game/ai/DriverDatabase.h"
#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/EffectManager.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "game/gameplay/modes/DerbyRaceGameMode.h"
#include "game/gameplay/track/TrackLayout.h"
#include "game/gameplay/track/TrackLine.h"
#include "game/levels/LevelFixture.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace Velmora::Testing {
namespace {

using Platform::Vector3;

// Load replaces the log capture each time, so a test that walks several scenes has to read
// Complaints before it loads the next one, or the earlier scene's warnings are lost.
class LevelScenesTest : public LevelFixture {
protected:
    /// The career's missions that use a mode template, the one with the most opponents of each.
    std::map<std::string, Gameplay::DerbyMission*> FullestMissionPerMode() {
        // Keyed by the name of the object that holds the mission's mode component, so missions
        // built on the same template compete for one entry.
        std::map<std::string, Gameplay::DerbyMission*> fullest;
        for (Gameplay::DerbyMission* mission : Career()) {
            // A mission without a mode has no name to file it under, and the next line
            // dereferences the mode, so it is left out.
            if (!mission->GameMode) continue;
            std::string mode = mission->GameMode->Owner().Name;
            // Looking up a new name creates a null entry, which the first mission of that mode
            // fills. After that only a larger field replaces it: with 3, 5 and 5 opponents in map
            // order, the second mission is kept.
            auto& slot = fullest[mode];
            if (!slot || mission->Opponents > slot->Opponents) slot = mission;
        }
        return fullest;
    }

    /// Where the car can be: on the floor (standing on its wheels, not sunk, not lifted) and inside the walls of
    /// the level's ground (for a track, within its barriers).
    void ExpectStandsOnTheFloor(const TessaroEngine::Vehicles::AdvancedCar& car, const std::string& where) {
        const Platform::SceneObject& object = car.Owner();
        Vector3 at = object.Position();
        // The y of the up vector is the cosine of the car's tilt, so 0.9 allows a lean of about 26
        // degrees, while a car on its side (0) or roof (-1) fails.
        EXPECT_GT(object.Up().y, 0.9f) << where << ": " << object.Name << " is not on its wheels";
        // The two height limits are absolute world heights of the car's origin, so they hold only
        // for levels whose floor lies near y = 0.
        EXPECT_GT(at.y, -0.3f) << where << ": " << object.Name << " fell through the floor";
        EXPECT_LT(at.y, 2.5f) << where << ": " << object.Name << " hangs in the air";
        // A car without a rigidbody skips the speed check. The limit is above zero because a car
        // that is still settling on its wheels moves a little.
        if (auto* body = object.GetComponent<Platform::Rigidbody>()) {
            EXPECT_LT(Platform::Math::Magnitude(body->Velocity()), 1.5f) << where << ": " << object.Name << " moves";
        }
        auto* world = TessaroEngine::Gameplay::WorldManager::Instance();
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // car or checkpoint.
        ASSERT_TRUE(world && world->Ground);
        Platform::Bounds ground = world->Ground->Bounds();
        // Extents are half sizes, so the car must stay 2 m inside the edge of the ground's box: on
        // ground 80 m wide, its x may be up to 38 m from the centre.
        EXPECT_LT(std::abs(at.x - ground.Center.x), ground.Extents.x - 2.0f) << where << ": " << object.Name;
        EXPECT_LT(std::abs(at.z - ground.Center.z), ground.Extents.z - 2.0f) << where << ": " << object.Name;
    }
};

// No mission is passed, so Load clears any chosen one and each scene has to come up complete by
// itself.
TEST_F(LevelScenesTest, EveryLevelLoadsCleanWithItsManagers) {
    for (const std::string& scene : kLevelScenes) {
        SCOPED_TRACE(scene);
        Load(scene);
        EXPECT_EQ(World().ActiveScene().Name(), scene);
        // The message is only built when the check fails, so front() is never called on an empty
        // list.
        EXPECT_TRUE(Complaints().empty()) << Complaints().front();
        auto* world = TessaroEngine::Gameplay::WorldManager::Instance();
        // The ASSERT checks guard pointers used just below and end the whole test, leaving the
        // remaining scenes unvisited; the EXPECT checks record a failure and go on.
        ASSERT_NE(world, nullptr);
        EXPECT_TRUE(world->IsGameplayScene);
        ASSERT_TRUE(world->Ground);
        EXPECT_GE(world->Ground->Bounds().Size().x, 80.0f) << "the ground the map shows";
        EXPECT_NE(world->DirectionalLight.Get(), nullptr);
        auto* ai = AI::AIManager::Instance();
        ASSERT_NE(ai, nullptr);
        ASSERT_TRUE(ai->DriverDatabase);
        EXPECT_GE(ai->DriverDatabase->DriverProfiles.size(), 7u) << "drivers for the fullest field";
        EXPECT_TRUE(ai->RaceCarAISettingsDatabase);
        auto* effects = Gameplay::EffectManager::Instance();
        ASSERT_NE(effects, nullptr);
        EXPECT_EQ(effects->WoodBreakingSounds.size(), 2u);
        EXPECT_TRUE(effects->WoodBreakEffect);
        EXPECT_TRUE(effects->PropHitSound);
    }
}

TEST_F(LevelScenesTest, AScreenThatTurnsRefitsTheLevelCameraToTheSafeArea) {
    Load("DirtBowlDay");
    auto* cameras = TessaroEngine::Cameras::CameraManager::Instance();
    ASSERT_TRUE(cameras && cameras->CameraInterface());
    Platform::Camera* camera = cameras->CameraInterface()->Camera();
    ASSERT_NE(camera, nullptr);
    // A notch at each side: the shipped settings clip the picture there and let it run to the top and bottom.
    app->Canvas().SetScreen({1000, 500}, {50.0f, 20.0f, 900.0f, 460.0f});
    Frames(2);
    // The viewport is in fractions of the screen: the safe area starts 50 of 1000 pixels in,
    // giving 0.05, and is 900 pixels wide, giving 0.9.
    EXPECT_NEAR(camera->Viewport.X, 0.05f, 1e-6f);
    // The safe area also leaves 20 of 500 pixels free at the top and bottom. Clipping there too
    // would give 0.04 and a height of 0.92, so 0 and 1 show that the vertical inset is ignored.
    EXPECT_NEAR(camera->Viewport.Y, 0.0f, 1e-6f);
    EXPECT_NEAR(camera->Viewport.Width, 0.9f, 1e-6f);
    EXPECT_NEAR(camera->Viewport.Height, 1.0f, 1e-6f);
    // The turned screen is safe all over, so the viewport must return to the full picture and keep
    // nothing of the earlier side insets.
    app->Canvas().SetScreen({500, 1000}, {0.0f, 0.0f, 500.0f, 1000.0f});
    Frames(2);
    EXPECT_EQ(camera->Viewport, (Platform::Rect{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(Complaints().empty()) << Complaints().front();
}

TEST_F(LevelScenesTest, EveryModeSpawnsItsFullFieldOnTheFloorInsideTheWalls) {
    auto missions = FullestMissionPerMode();
    // Career returns an empty list when there is no mission database, and the loop below would
    // then check nothing. The count turns that, or a mode lost from the career, into a failure.
    EXPECT_EQ(missions.size(), 6u) << "three derbies and three races";
    for (const auto& [mode, mission] : missions) {
        SCOPED_TRACE(mode);
        Load(mission->LevelName, mission);
        auto* derby = Gameplay::DerbyGameMode::Instance();
        ASSERT_NE(derby, nullptr);
        // The countdown holds the cars; they settle on their starting places.
        Play(2.5f);
        EXPECT_TRUE(Complaints().empty()) << Complaints().front();
        // The player's car is spawned along with the opponents, so a mission with 5 opponents must
        // have 6 cars.
        ASSERT_EQ(derby->SpawnedCars().size(), static_cast<std::size_t>(mission->Opponents + 1));
        for (const auto& car : derby->SpawnedCars()) {
            ASSERT_TRUE(car);
            ExpectStandsOnTheFloor(*car, "at the start");
        }
    }
}

TEST_F(LevelScenesTest, ACarRespawnedAtAnyCheckpointStandsOnTheRoad) {
    for (const auto& [mode, mission] : FullestMissionPerMode()) {
        // Only missions with laps have a course with checkpoints; the others are derbies.
        if (mission->Laps == 0) continue;
        SCOPED_TRACE(mode);
        Load(mission->LevelName, mission);
        auto* race = dynamic_cast<Gameplay::DerbyRaceGameMode*>(Gameplay::DerbyGameMode::Instance());
        ASSERT_NE(race, nullptr);
        auto* layout = race->GetComponent<Gameplay::Track::TrackLayout>();
        ASSERT_TRUE(layout && layout->Line);
        const Gameplay::Track::TrackLine& line = *layout->Line;
        ASSERT_GE(race->Checkpoints().size(), 4u);
        // One car is reused for all the checkpoints. It is the last one spawned, the same car that
        // the lap test leaves out when it counts opponents.
        TessaroEngine::Vehicles::AdvancedCar& car = *race->SpawnedCars().back();
        auto* body = car.Owner().GetComponent<Platform::Rigidbody>();
        ASSERT_NE(body, nullptr);
        for (const auto& checkpoint : race->Checkpoints()) {
            const Platform::SceneObject& cp = checkpoint->Owner();
            // As the race respawns a car: a metre up and over from the checkpoint, facing along it, at rest.
            car.Owner().SetPose(cp.Position() + Vector3(1.0f), cp.Rotation());
            // Both velocities are cleared because the car still carries its motion from the
            // checkpoint before, which would throw it off its new place.
            body->SetVelocity(Vector3(0.0f));
            body->SetAngularVelocity(Vector3(0.0f));
            // Time to drop the metre and come to rest; checked at once, the car would still be
            // falling and could fail the speed limit.
            Play(1.5f);
            ExpectStandsOnTheFloor(car, cp.Name);
            Vector3 at = car.Owner().Position();
            // Starts far beyond any real distance, so the first curve point always replaces it.
            float off = 1e9f;
            // Height is left out, and the distance is taken to the curve's points rather than to
            // the stretches between them, so it can come out slightly larger than the true
            // distance to the line.
            for (const Vector3& p : line.Curve()) off = std::min(off, std::hypot(p.x - at.x, p.z - at.z));
            // Half the road plus the gap to the barrier: with a width of 12 and an offset of 1,
            // the car may be just under 7 m from the line.
            EXPECT_LT(off, line.Width * 0.5f + layout->BarrierOffset) << cp.Name << ": off the road";
        }
        EXPECT_TRUE(Complaints().empty()) << Complaints().front();
    }
}

TEST_F(LevelScenesTest, TheOpponentsLapEveryTrackWithinAMinuteAndAHalf) {
    for (const auto& [mode, mission] : FullestMissionPerMode()) {
        if (mission->Laps == 0) continue;
        SCOPED_TRACE(mode);
        Load(mission->LevelName, mission);
        auto* race = dynamic_cast<Gameplay::DerbyRaceGameMode*>(Gameplay::DerbyGameMode::Instance());
        ASSERT_NE(race, nullptr);
        // The racing line and the checkpoints agree: the drivers pass every checkpoint in order and come round.
        int lapped = 0;
        // Plays in steps of 5 s, at most 18 of them, and stops after the first step in which an
        // opponent has finished a lap, so a quick field does not cost the full 90 s.
        for (float t = 0.0f; t < 90.0f && lapped == 0; t += 5.0f) {
            Play(5.0f);
            for (const Gameplay::CarRaceInfo* info : race->RaceInfos()) {
                // The last spawned car is the player's, which nobody drives here, so its lap count
                // says nothing about the drivers and is left out.
                if (info->Car.Get() != race->SpawnedCars().back().Get() && info->Lap >= 1) ++lapped;
            }
        }
        EXPECT_GE(lapped, 1) << "no opponent came round in 90 s";
        EXPECT_TRUE(Complaints().empty()) << Complaints().front();
    }
}

}  // namespace
}  // namespace Velmora::Testing
