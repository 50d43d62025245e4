// The city in play on the shipped content: free drive waits for the tiles around its start, the streaming follows
// its target across the city and lets go of what it leaves, the tiles' roads keep the content's rules, and the
// traffic keeps to its lanes, one job a car, and goes back to its pools with the scene; the player can ram the
// traffic and knock the props over.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/Pooling.h"
#include "engine/gui/HudManager.h"
#include "engine/gui/MenuManager.h"
#include "engine/vehicles/Car.h"
#include "game/ai/agents/city/CivilianCarAI.h"
#include "game/cars/DerbyCar.h"
#include "game/cars/DerbyCarDamage.h"
#include "game/city/Chunk.h"
#include "game/city/ChunkStreamingManager.h"
#include "game/city/Intersection.h"
#include "game/city/Lane.h"
#include "game/city/TrafficManager.h"
#include "game/gameplay/modes/FreeDriveGameMode.h"
#include "game/gui/menus/VmPauseMenu.h"
#include "game/levels/LevelFixture.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Lightmaps.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Layers.h"

namespace Velmora::Testing {
namespace {

using City::Chunk;
using City::ChunkStreamingManager;
using City::TrafficManager;
using Platform::Vector2;
using Platform::Vector3;

// Tiles are squares of 100 m around their pivot, so a lane that ends on the border lies about 50 m
// from the centre along x or z. The lane check lets it stop up to 1 m short: an exit at offset (3,
// 0, 49.5) passes, as 49.5 is more than 49.
constexpr float kTileHalf = 50.0f;  ///< m

// Tests that need a running city call StartFreeDrive first, which fills in the streamer the other
// helper and the tests read. The baking test works without a city and never touches it.
class CityTest : public LevelFixture {
protected:
    /// Free drive in the city, played until its first tiles are there.
    void StartFreeDrive() {
        // The mission is a component on a template object, and Load takes it along with the scene
        // name. The ASSERT macros return from the function they stand in, so this helper has to
        // stay void.
        Platform::SceneObject* mission = app->Content().LoadTemplate("Missions/FreeDrive");
        ASSERT_NE(mission, nullptr);
        Load("TheCity", mission->GetComponent<Gameplay::DerbyMission>());
        // Looked up only after Load, because the manager arrives with the city scene.
        streamer = ChunkStreamingManager::Instance();
        ASSERT_NE(streamer, nullptr);
        // The condition is tested before each frame, so the wait ends with the first tiles and
        // gives up after 1000 frames. The assertion below tells the two outcomes apart.
        for (int i = 0; i < 20 * 50 && !streamer->InitialChunksLoaded(); ++i) Frames(1);
        ASSERT_TRUE(streamer->InitialChunksLoaded());
        // The player's car appears only after the first tiles are in, so whatever waits for them
        // gets two more frames.
        Frames(2);
    }

    /// Every visible cell has its tile, and no placeholder slab is left under a tile.
    void ExpectVisibleCellsLoaded(const std::string& where) {
        // The check runs one way for visibility: a visible cell must have a tile, but a tile out
        // of view is fine, since sleeping tiles are kept. The placeholder check covers both kinds.
        const City::ChunkLevel& level = *streamer->Level();
        for (int x = 0; x < static_cast<int>(level.LevelSize.x); ++x) {
            for (int y = 0; y < static_cast<int>(level.LevelSize.y); ++y) {
                Vector2 cell(x, y);
                if (streamer->IsVisible(cell)) {
                    EXPECT_TRUE(streamer->HasChunk(cell)) << where << ": " << x << "," << y;
                }
                if (streamer->HasChunk(cell)) {
                    EXPECT_FALSE(streamer->HasPlaceholder(cell)) << where;
                }
            }
        }
    }

    // Null until StartFreeDrive, or a test that loads the city itself, sets it.
    ChunkStreamingManager* streamer = nullptr;
};

// Loads the city by hand instead of through StartFreeDrive, because the state before the first
// tiles are in is half of what it checks.
TEST_F(CityTest, FreeDriveSpawnsTheCarOnceTheTilesAroundTheStartAreThere) {
    Platform::SceneObject* mission = app->Content().LoadTemplate("Missions/FreeDrive");
    Load("TheCity", mission->GetComponent<Gameplay::DerbyMission>());
    auto* modes = TessaroEngine::Gameplay::GameModeManager::Instance();
    // A missing manager ends up as a null mode, so the assertion below reports it instead of the
    // test crashing here.
    auto* mode = modes ? modes->GetGameMode<Gameplay::FreeDriveGameMode>() : nullptr;
    ASSERT_NE(mode, nullptr);
    // No frame has been run since Load, so neither car nor HUD may be there yet; both are expected
    // once the wait below is over.
    EXPECT_EQ(mode->PlayerCar(), nullptr);
    EXPECT_FALSE(TessaroEngine::Gui::HudManager::Instance()->IsHudEnabled());

    streamer = ChunkStreamingManager::Instance();
    for (int i = 0; i < 20 * 50 && !streamer->InitialChunksLoaded(); ++i) Frames(1);
    Frames(2);
    ASSERT_NE(mode->PlayerCar(), nullptr);
    Vector3 at = mode->PlayerCar()->Owner().Position();
    // The car's position is turned into a cell first, so this holds wherever the start point lies,
    // as long as its own tile is loaded.
    EXPECT_TRUE(streamer->HasChunk(streamer->Level()->GetRasterPosition(at)));
    EXPECT_TRUE(TessaroEngine::Gui::HudManager::Instance()->IsHudEnabled());
    EXPECT_EQ(World().Find("LoadingOverlay"), nullptr);
    ExpectVisibleCellsLoaded("at the start");
    // Three seconds are ample for a car without ground under it to show: free fall would take it
    // some 44 m down, far past the 0.3 m allowed for settling.
    Play(3.0f);
    EXPECT_GT(mode->PlayerCar()->Owner().Position().y, -0.3f) << "the car fell through the road";
    // The message is only streamed when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(Complaints().empty()) << Complaints().front();
}

TEST_F(CityTest, ThePauseMenuRestartsFreeDriveAndOffersNoRetiring) {
    StartFreeDrive();
    auto* menus = TessaroEngine::Gui::MenuManager::Instance();
    ASSERT_NE(menus, nullptr);
    menus->ActivatePauseMenu();
    Frames(2);
    // The cast gives null both when no menu is open and when another kind of menu is, so one
    // assertion covers both.
    auto* pause = dynamic_cast<Gui::VmPauseMenu*>(menus->ActiveMenu());
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->RetireButton);
    // The button has to exist and be hidden; the assertion before it keeps a missing button from
    // passing as a hidden one.
    EXPECT_FALSE(pause->RetireButton->Owner().ActiveInHierarchy());
    pause->OnRestartClicked();
    // The restart is given up to 1500 frames and ends early once a player car exists in the scene
    // named TheCity.
    for (int i = 0; i < 30 * 50; ++i) {
        Frames(1);
        // Manager and mode are fetched afresh in each frame, since a pointer kept from before the
        // restart need not survive the reload, and either may be absent for a while.
        auto* modes = TessaroEngine::Gameplay::GameModeManager::Instance();
        auto* mode = modes ? modes->GetGameMode<Gameplay::FreeDriveGameMode>() : nullptr;
        if (mode && mode->PlayerCar() && World().ActiveScene().Name() == "TheCity") break;
    }
    // The loop's own pointers end with its body, and it may also have run out of frames, so the
    // mode is looked up and checked once more.
    auto* mode = TessaroEngine::Gameplay::GameModeManager::Instance()->GetGameMode<Gameplay::FreeDriveGameMode>();
    ASSERT_NE(mode, nullptr);
    EXPECT_NE(mode->PlayerCar(), nullptr);
}

TEST_F(CityTest, StreamingFollowsItsTargetAndLetsGoOfWhatItLeaves) {
    StartFreeDrive();
    // Without this the streamer would follow the player's car rather than the object placed by the
    // test.
    streamer->TargetPlayer = false;
    Platform::SceneObject& target = World().CreateObject("Target");
    // Straight north along the street of column 4, then east along row 1, in steps of half a tile: the heading
    // stays the same for the first jump, into a cell three rows away.
    target.SetPosition(streamer->Level()->GetWorldPosition({4, 2}));
    streamer->SetTarget(&target);
    Play(4.0f);
    EXPECT_TRUE(streamer->HasChunk({4, 2})) << "a new target in another cell, same heading, loads nothing";
    ExpectVisibleCellsLoaded("after the jump");

    // The highest count during the drive shows scenes piling up on the way, even if they were all
    // gone again by the end.
    std::size_t mostScenes = 0;
    // Nine stops from x = 400 to x = 800, 50 m apart and 2.5 s each, which is 20 m/s on average.
    // With 100 m tiles, every second stop is the centre of the next column.
    for (float x = 400.0f; x <= 800.0f; x += 50.0f) {
        // z = -100 is the centre line of row 1, as rows count southwards, and a yaw of 90 degrees
        // faces east, along the way the target moves.
        target.SetPose({x, 0, -100}, Platform::Math::Euler(0, 90, 0));
        Play(2.5f);
        mostScenes = std::max(mostScenes, World().Scenes().size());
        // The tile under the target must be there by the end of each stop, not only when the drive
        // is over.
        EXPECT_TRUE(streamer->HasChunk(streamer->Level()->GetRasterPosition(target.Position()))) << x;
    }
    Play(3.0f);
    ExpectVisibleCellsLoaded("at the end");
    // Tiles left behind are destroyed with their scenes; the lightmaps of repeated tiles are shared.
    std::size_t tiles = streamer->ActiveChunkCount() + streamer->SleepingChunkCount();
    // Each tile brings one scene, and three more are allowed for the rest of the game. With 6
    // tiles held at the end, up to 9 scenes may be loaded.
    EXPECT_LE(World().Scenes().size(), tiles + 3);
    // The peak gets more room, because scenes of tiles coming in and going out overlap while the
    // target moves. With the same 6 tiles, 14 scenes would still pass.
    EXPECT_LE(mostScenes, tiles + 8);
    EXPECT_LE(Platform::Lightmaps::List().size(), 8u);
    for (const auto& scene : World().Scenes()) {
        // Other scenes carry no tile and are skipped; the name prefix is what tells a tile's scene
        // apart.
        if (!scene->Name().starts_with("Chunk")) continue;
        bool holdsTile = false;
        // One root with a Chunk is enough, whatever else lies in the scene.
        for (const auto& root : scene->Roots()) holdsTile = holdsTile || root->GetComponent<Chunk>();
        EXPECT_TRUE(holdsTile) << "an emptied tile scene stays loaded";
    }
    EXPECT_TRUE(Complaints().empty()) << Complaints().front();
}

TEST_F(CityTest, TurningWithinACellShowsTheRoadAheadAndPutsWhatLeftTheViewToSleep) {
    StartFreeDrive();
    streamer->TargetPlayer = false;
    // The crossing at (4, 4): straight streets run two tiles and more each way.
    Platform::SceneObject& target = World().CreateObject("Target");
    // Headings snap to the nearest quarter turn, so the switch from north to east lies at 45
    // degrees. 40 still counts as north, and the 50 used below counts as east.
    target.SetPose(streamer->Level()->GetWorldPosition({4, 4}), Platform::Math::Euler(0, 40, 0));
    streamer->SetTarget(&target);
    Play(8.0f);
    // Collects the visible cells as a set, so that the comparisons below catch a cell too many as
    // well as one too few, in whatever order they are found.
    auto visible = [&] {
        std::set<std::pair<int, int>> cells;
        for (int x = 0; x < 10; ++x) {
            for (int y = 0; y < 10; ++y) {
                if (streamer->IsVisible({x, y})) cells.insert({x, y});
            }
        }
        return cells;
    };
    using Cells = std::set<std::pair<int, int>>;
    // Facing north: two tiles ahead, one to each side and one behind.
    EXPECT_EQ(streamer->Heading(), 0);
    // Row numbers fall towards the north: (4, 3) and (4, 2) are ahead, and (4, 5) is behind.
    EXPECT_EQ(visible(), (Cells{{4, 4}, {4, 3}, {4, 2}, {5, 4}, {3, 4}, {4, 5}}));
    // The reference is kept over both turns. It shows that the tile outlives being out of view,
    // and later that the very same object comes back.
    Platform::Ref<Chunk> ahead(streamer->GetChunk({4, 2}));
    ASSERT_TRUE(ahead);

    // Only the rotation changes; the target stays in its cell, so whatever the streamer does now
    // comes from the heading alone.
    target.SetRotation(Platform::Math::Euler(0, 50, 0));
    Frames(2);
    EXPECT_EQ(streamer->Heading(), 90);
    // Compared with the view to the north, just one cell leaves, (4, 2), and one joins, (6, 4).
    // The other five are the same.
    EXPECT_EQ(visible(), (Cells{{4, 4}, {5, 4}, {6, 4}, {4, 5}, {4, 3}, {3, 4}})) << "east is ahead now";
    EXPECT_TRUE(streamer->IsChunkSleeping({4, 2}));
    ASSERT_TRUE(ahead) << "a tile out of view sleeps, two cells away it is kept";
    for (const auto& renderer : ahead->Renderers) {
        // The list may hold references that are no longer set, and those have nothing to switch
        // off.
        if (!renderer) continue;
        EXPECT_FALSE(renderer->Enabled()) << renderer->Owner().Path();
    }

    // 315 degrees turns as north does, and counts as a new heading.
    target.SetRotation(Platform::Math::Euler(0, 315, 0));
    Play(3.0f);
    // 315 / 90 is 3.5, which rounds up to 4 quarter turns, so the heading reads 360 and not 0. It
    // looks the same way as 0 but is a different number.
    EXPECT_EQ(streamer->Heading(), 360);
    EXPECT_EQ(visible(), (Cells{{4, 4}, {4, 3}, {4, 2}, {5, 4}, {3, 4}, {4, 5}}));
    EXPECT_EQ(streamer->GetChunk({4, 2}), ahead.Get()) << "the sleeping tile is woken, not loaded again";
    EXPECT_TRUE(Complaints().empty()) << Complaints().front();
}

TEST_F(CityTest, TileRoadsFollowTheContentRules) {
    StartFreeDrive();
    int lanes = 0;
    const City::ChunkLevel& level = *streamer->Level();
    for (int x = 0; x < static_cast<int>(level.LevelSize.x); ++x) {
        for (int y = 0; y < static_cast<int>(level.LevelSize.y); ++y) {
            Chunk* chunk = streamer->GetChunk({x, y});
            // Just the tiles around the start are loaded, so most lookups may come back null; the
            // lane count at the end makes sure enough was examined.
            if (!chunk) continue;
            Vector3 centre = level.GetWorldPosition({x, y});
            for (const auto& lane : chunk->Lanes) {
                ASSERT_TRUE(lane);
                ++lanes;
                // A lane needs a start and an end. With fewer than two nodes the spacing loop
                // below would have nothing to compare and would pass.
                ASSERT_GE(lane->NodeCount(), 2) << lane->Owner().Path();
                // Compares each node with the one before it. The 10 m spacing gets a millimetre of
                // slack for rounding in world coordinates.
                for (int i = 1; i < lane->NodeCount(); ++i)
                    EXPECT_GE(Platform::Math::Distance(lane->GetNode(i - 1)->Position(), lane->GetNode(i)->Position()),
                              10.0f - 1e-3f)
                        << lane->Owner().Path();
                // A lane that leads into a crossing may end inside the tile. The others have to
                // reach the border, where the next tile's lanes take over.
                if (lane->ConnectedIntersection) continue;
                Vector3 exit = lane->GetExitNode()->Position() - centre;
                // The larger of the two offsets counts, since a lane leaves through one side and
                // may be anywhere along it: (49.8, 2) passes, while (30, 30) does not.
                EXPECT_GT(std::max(std::fabs(exit.x), std::fabs(exit.z)), kTileHalf - 1.0f) << lane->Owner().Path();
            }
        }
    }
    EXPECT_GT(lanes, 10);
}

TEST_F(CityTest, TrafficKeepsToItsLanesListsEachCarOnceAndGoesBackWithTheScene) {
    StartFreeDrive();
    Play(20.0f);
    TrafficManager* traffic = TrafficManager::Instance();
    ASSERT_NE(traffic, nullptr);
    ASSERT_FALSE(traffic->SpawnedCars().empty());
    // The lengths of all job lists must add up to the number of cars, and below each car must be
    // in the list of its own job. Together this rules out a car listed by two jobs, as it would
    // push the sum above the total.
    std::size_t listed = 0;
    for (const auto& job : traffic->SpawnJobs()) listed += job->SpawnedCars().size();
    EXPECT_EQ(listed, traffic->SpawnedCars().size());
    for (const auto& [car, job] : traffic->SpawnedCars()) {
        ASSERT_TRUE(car);
        EXPECT_TRUE(job->SpawnedCars().contains(car));
        auto* driver = car->Owner().GetComponent<AI::Agents::City::CivilianCarAI>();
        // Cars without an active driver or between two lanes have no lane node to be compared
        // with.
        if (!driver || !driver->Enabled() || !driver->Lane) continue;
        // The driver heads for a node of the lane it follows.
        EXPECT_EQ(driver->Target.Get(), driver->Lane->GetNode(driver->LaneNodeIndex())) << car->Owner().Name;
    }

    // A driver that finds no lane lets go of the throttle and coasts.
    for (const auto& [car, job] : traffic->SpawnedCars()) {
        auto* driver = car->Owner().GetComponent<AI::Agents::City::CivilianCarAI>();
        if (!driver || !driver->Enabled()) continue;
        // Full throttle is set first, so that the zero read afterwards can only come from
        // SelectNewLane.
        car->SetMotorInput(1.0f);
        driver->Lane = Platform::Ref<City::Lane>();
        // This spot is far to the north-west of cell (0, 0), off the grid, so there is no lane
        // near it to pick. Clearing the old lane above keeps the driver from simply carrying on.
        car->Owner().SetPosition({-500, 0.5f, 500});
        driver->SelectNewLane();
        EXPECT_FALSE(driver->Enabled());
        EXPECT_EQ(car->MotorInput(), 0.0f);
        // One car is enough to show it, and the rest of the traffic stays undisturbed for the pool
        // check.
        break;
    }

    // Pooled cars outlast the scene under their pools: leaving the city gives every one of them back.
    Load("DirtBowlDay");
    auto* pooling = TessaroEngine::Core::PoolingManager::Instance();
    ASSERT_NE(pooling, nullptr);
    for (const char* name : {"City/Traffic/Sedan", "City/Traffic/Estate", "City/Traffic/Van", "City/Traffic/Police"}) {
        // Pools are looked up by the template their objects are made from, so each kind of traffic
        // car has its own count to bring back to zero.
        auto* pool = pooling->GetPool(*app->Content().LoadTemplate(name));
        ASSERT_NE(pool, nullptr) << name;
        EXPECT_EQ(pool->OccupiedCount(), 0u) << name;
    }
}

TEST_F(CityTest, TrafficCrossesOneCarAtATimeAndQueuesBehindTheCarAhead) {
    StartFreeDrive();
    const City::ChunkLevel& level = *streamer->Level();
    int crossing = 0, together = 0, touching = 0;  // frames: a car crossing, two in one crossing, two touching
    for (int frame = 0; frame < 90 * 50; ++frame) {
        Frames(1);
        // Gathered anew in each frame because tiles come and go with the player's view. A set,
        // since several lanes can lead into the same crossing and it should be examined once.
        std::set<const City::Intersection*> crossings;
        for (int x = 0; x < static_cast<int>(level.LevelSize.x); ++x) {
            for (int y = 0; y < static_cast<int>(level.LevelSize.y); ++y) {
                Chunk* chunk = streamer->GetChunk(Vector2(x, y));
                if (!chunk) continue;
                for (const auto& lane : chunk->Lanes) {
                    if (lane && lane->ConnectedIntersection) crossings.insert(lane->ConnectedIntersection.Get());
                }
            }
        }
        std::vector<const Platform::SceneObject*> driven;
        for (const auto& [car, job] : TrafficManager::Instance()->SpawnedCars()) {
            auto* driver = car->Owner().GetComponent<AI::Agents::City::CivilianCarAI>();
            if (!driver || !driver->Enabled()) continue;
            // Only cars with an active driver are compared; one that was switched off may stand
            // anywhere.
            driven.push_back(&car->Owner());
            crossing += driver->HeldCrossing() != nullptr;
        }
        // Two driven cars in the middle of one crossing at once would meet there.
        for (const City::Intersection* junction : crossings) {
            // Counts the driven cars within 8 m of the crossing's centre. One is normal; from two
            // on, the frame adds one to the total for this crossing.
            int inside = 0;
            for (const Platform::SceneObject* car : driven)
                inside += Platform::Math::Distance(car->Position(), junction->Owner().Position()) < 8.0f;
            together += inside > 1;
        }
        // Nose to tail, a queue keeps its gap (cars are under 5 m long).
        for (std::size_t i = 0; i < driven.size(); ++i) {
            // Starting at i + 1 visits each pair once and never a car with itself: three cars give
            // (0, 1), (0, 2) and (1, 2).
            for (std::size_t j = i + 1; j < driven.size(); ++j) {
                // A dot product above 0.7 means headings within about 45 degrees of each other, so
                // oncoming cars passing close by in the next lane are not taken for a queue.
                touching += Platform::Math::Dot(driven[i]->Forward(), driven[j]->Forward()) > 0.7f &&
                            Platform::Math::Distance(driven[i]->Position(), driven[j]->Position()) < 5.0f;
            }
        }
    }
    // Guards the two zeros below: without any car in a crossing they would hold for empty streets
    // as well.
    EXPECT_GT(crossing, 0);
    EXPECT_EQ(together, 0);
    EXPECT_EQ(touching, 0);
}

TEST_F(CityTest, ThePlayerRamsTheTrafficAndKnocksPropsOver) {
    StartFreeDrive();
    Play(10.0f);
    auto* mode = TessaroEngine::Gameplay::GameModeManager::Instance()->GetGameMode<Gameplay::FreeDriveGameMode>();
    ASSERT_NE(mode, nullptr);
    ASSERT_NE(mode->PlayerCar(), nullptr);
    Platform::SceneObject& player = mode->PlayerCar()->Owner();
    auto* playerBody = player.GetComponent<Platform::Rigidbody>();
    ASSERT_NE(playerBody, nullptr);
    // Puts the player's car a few metres from a point, nose towards it, rolling at it.
    auto launchAt = [&](const Vector3& target, const Vector3& from, const Vector3& carried, float speed) {
        // Starts 0.4 m above the target's height, so the car drops onto its wheels rather than
        // being placed inside the road.
        Vector3 start(from.x, target.y + 0.4f, from.z);
        player.SetPosition(start);
        // Looking at a point of the car's own height keeps the nose level, so Forward() and the
        // launch velocity stay horizontal.
        player.LookAt(Vector3(target.x, start.y, target.z));
        playerBody->SetAngularVelocity(Vector3(0.0f));
        // The target's own velocity is added so that speed is the closing speed. Behind a car
        // doing 10 m/s the player leaves at 24 m/s and still closes the 9 m gap in about 0.65 s.
        playerBody->SetVelocity(carried + player.Forward() * speed);
    };

    // The traffic car nearest to the player, rammed from behind.
    Platform::SceneObject* victim = nullptr;
    for (const auto& [car, job] : TrafficManager::Instance()->SpawnedCars()) {
        auto* driver = car->Owner().GetComponent<AI::Agents::City::CivilianCarAI>();
        if (!driver || !driver->Enabled()) continue;
        if (!victim || Platform::Math::Distance(car->Owner().Position(), player.Position()) <
                           Platform::Math::Distance(victim->Position(), player.Position()))
            victim = &car->Owner();
    }
    ASSERT_NE(victim, nullptr);
    // Held as a reference that can turn empty, because a hard enough hit takes the car out of play
    // during the two seconds that follow.
    const Platform::Ref<Cars::DerbyCarDamage> damage(victim->GetComponent<Cars::DerbyCarDamage>());
    ASSERT_TRUE(damage);
    // Name and health are copied before the crash, as the car may not be there to ask afterwards.
    const std::string victimName = victim->Name;
    const float healthBefore = damage->Health();
    Vector3 victimVelocity = victim->GetComponent<Platform::Rigidbody>()->Velocity();
    launchAt(victim->Position(), victim->Position() - victim->Forward() * 9.0f, victimVelocity, 14.0f);
    Play(2.0f);
    // A car wrecked outright goes back to its pool.
    EXPECT_TRUE(!damage || damage->Health() < healthBefore) << victimName << " took no damage";

    // The nearest prop of the player's tile, approached from the road side.
    Chunk* chunk = streamer->GetChunk(streamer->Level()->GetRasterPosition(player.Position()));
    ASSERT_NE(chunk, nullptr);
    Platform::Rigidbody* prop = nullptr;
    for (const auto& body : chunk->Props) {
        // Kinematic bodies do not react to a hit, so they cannot be the prop to knock over.
        if (!body || body->IsKinematic) continue;
        if (!prop || Platform::Math::Distance(body->Owner().Position(), player.Position()) <
                         Platform::Math::Distance(prop->Owner().Position(), player.Position()))
            prop = body.Get();
    }
    ASSERT_NE(prop, nullptr) << "the player's tile has no physical props";
    const Platform::Ref<Platform::SceneObject> propObject(&prop->Owner());
    const std::string propName = propObject->Name;
    const Vector3 propAt = propObject->Position();
    // Points from the prop to where the player stands, flattened to the ground. For a prop at (20,
    // 0, 0) and a player at (8, 1, 0) it is (-12, 0, 0), so the run starts 7 m to the west, at x =
    // 13.
    Vector3 away = player.Position() - propAt;
    away.y = 0.0f;
    launchAt(propAt, propAt + Platform::Math::Normalized(away) * 7.0f, Vector3(0.0f), 10.0f);
    Play(2.0f);
    // A prop that breaks is gone; one that stands moved or tipped over.
    const bool knocked = !propObject || Platform::Math::Distance(propObject->Position(), propAt) > 0.5f ||
                         Platform::Math::Dot(propObject->Up(), Vector3(0, 1, 0)) < 0.8f;
    // The test for a vanished prop comes first in the condition and keeps the others from reading
    // it. An up vector below 0.8 means a tilt of more than about 37 degrees.
    EXPECT_TRUE(knocked) << propName << " stood its ground";
    EXPECT_TRUE(Complaints().empty()) << Complaints().front();
}

TEST_F(CityTest, BakingSortsATileAndEveryColliderOfAPropComesBack) {
    Load("DirtBowlDay");
    Platform::World& world = World();
    Platform::SceneObject& root = world.CreateObject("Tile");
    // Kept inactive while the tree is built, because activation is what starts the bake, and the
    // bake needs all children and the Floor reference in place.
    root.SetActive(false);
    Platform::SceneObject& floor = world.CreateObject("Floor", &root);
    floor.IsStatic = true;
    floor.SetLocalPosition({0, -0.5f, 0});
    floor.AddComponent<Platform::MeshFilter>();
    auto& floorRenderer = floor.AddComponent<Platform::MeshRenderer>();
    Platform::SceneObject& wall = world.CreateObject("Wall", &root);
    wall.IsStatic = true;
    wall.AddComponent<Platform::BoxCollider>();
    Platform::SceneObject& bin = world.CreateObject("Bin", &root);
    bin.AddComponent<Platform::BoxCollider>();
    // A second collider of another type, so that switching the prop's physics has to reach each
    // collider and not just the first.
    bin.AddComponent<Platform::SphereCollider>();
    Platform::SceneObject& stop = world.CreateObject("Prop_BusStop", &root);
    // Static like the wall, yet expected among the props: here the object's name decides, not the
    // flag.
    stop.IsStatic = true;
    stop.AddComponent<Platform::BoxCollider>();
    auto& chunk = root.AddComponent<Chunk>();
    chunk.Floor = &floorRenderer;
    // Has to exist before the activation below, which is when the warning is logged.
    LogCapture expected;  // no streaming manager here
    root.SetActive(true);
    EXPECT_TRUE(expected.Contains(Platform::LogLevel::Warning, "Unable to register chunk"));

    // The tile bakes itself even though it could not be registered.
    ASSERT_TRUE(chunk.Baked);
    EXPECT_EQ(wall.Parent(), chunk.EnvironmentCollidersRoot.Get());
    EXPECT_EQ(bin.Parent(), chunk.PropsRoot.Get());
    EXPECT_EQ(stop.Parent(), chunk.PropsRoot.Get());
    EXPECT_EQ(floor.Parent(), chunk.EnvironmentCollidersRoot.Get());
    EXPECT_EQ(bin.Layer, Platform::Layers::NameToLayer("Props"));
    EXPECT_EQ(chunk.Props.size(), 2u);
    EXPECT_NEAR(floor.Position().y, 0.0f, 1e-4f) << "the floor's centre is the tile's pivot";
    // The test adds no Rigidbody to any object, so this one was added by the bake.
    EXPECT_TRUE(stop.GetComponent<Platform::Rigidbody>()->UseGravity);
    // A freshly baked tile starts asleep, with its renderers and prop colliders off until they are
    // switched on.
    EXPECT_FALSE(floorRenderer.Enabled());
    for (auto* collider : bin.GetComponents<Platform::Collider>()) EXPECT_FALSE(collider->Enabled());

    chunk.SetPropPhysicsEnabled(true);
    for (auto* collider : bin.GetComponents<Platform::Collider>()) EXPECT_TRUE(collider->Enabled());
    // Enabling makes the body dynamic along with its colliders, and disabling turns it kinematic
    // again.
    EXPECT_FALSE(bin.GetComponent<Platform::Rigidbody>()->IsKinematic);
    chunk.SetPropPhysicsEnabled(false);
    EXPECT_TRUE(bin.GetComponent<Platform::Rigidbody>()->IsKinematic);

    // Moving the chunk has to carry the roots the bake sorted its children under. The bin sits at
    // the tile's pivot, so its x becomes 300 as well.
    chunk.SetPosition({300, 0, -200});
    EXPECT_EQ(chunk.EnvironmentMiscRoot->Position(), Vector3(300, 0, -200));
    EXPECT_EQ(chunk.EnvironmentCollidersRoot->Position(), Vector3(300, 0, -200));
    EXPECT_NEAR(bin.Position().x, 300.0f, 1e-3f);
}

}  // namespace
}  // namespace Velmora::Testing
