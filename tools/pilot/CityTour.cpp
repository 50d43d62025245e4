/*
 * Drives the player's car through the streamed city and measures the run: the route picks lane
 * nodes, their bearing becomes key presses, and the state of the world becomes counts of holes,
 * escapes and stalled traffic. RunCityTour advances the application first, reads the new state,
 * then sets the keys that the next frame will see. CityRoute keeps its lane, node and random
 * generator between calls, so a choice depends on the calls before it. UseTestLayout rewrites the
 * layout asset in memory and has to run before the city is built from it.
 */
#include "CityTour.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/gameplay/GameMode.h"
#include "engine/gameplay/WorldManager.h"
#include "engine/gui/MenuManager.h"
#include "game/ai/CarAI.h"
#include "game/ai/agents/city/CivilianCarAI.h"
#include "game/cars/DerbyCar.h"
#include "game/city/Chunk.h"
#include "game/city/ChunkStreamingManager.h"
#include "game/city/ChunkTrafficManager.h"
#include "game/city/Intersection.h"
#include "game/city/Lane.h"
#include "game/city/Road.h"
#include "game/gameplay/modes/ChunkDefaultGameMode.h"
#include "game/gui/menus/VmPauseMenu.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"

namespace Velmora::Pilot {
namespace {

constexpr double kFirstMinutes = 5.0;  ///< the memory taken after these minutes is the baseline
constexpr double kMaxLoadSeconds = 60.0;
constexpr float kNodeReach = 8.0f;        ///< m: the pilot moves on to the next node nearer than this
constexpr int kSteerCycle = 6;            ///< frames of one steering tap
constexpr float kSteerDamping = 0.3f;     ///< s of the bearing's rate of change added to it
constexpr float kFullTapBearing = 30.0f;  ///< degrees off at which the steering key is held throughout
constexpr float kCruiseKmh = 45.0f;       ///< a town speed
constexpr float kTurnKmh = 25.0f;         ///< round a corner
constexpr float kGap = 22.0f;             ///< m kept behind a car ahead
constexpr float kStuckTime = 2.0f;        ///< s with a pedal down and hardly moving
constexpr float kProgressWindow = 8.0f;   ///< s
// Ten metres in a window of 8 s is an average of 4.5 km/h, well below the 25 km/h meant for
// corners, so slow but normal driving does not count as being stuck.
constexpr float kProgressDistance =
    10.0f;                             ///< m the car should cover in a window          ///< m kept behind a car ahead
// At the cruising speed of 45 km/h, which is 12.5 m/s, this asks for the tile about 3.2 s before
// the car gets there.
constexpr float kLookAhead = 40.0f;    ///< m ahead of the car where a tile must already lie
constexpr float kStallRadius = 3.0f;   ///< m
constexpr float kEscapeDepth = 3.0f;   ///< m under the ground
constexpr float kBoundsMargin = 5.0f;  ///< m beyond the underlay's edge

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Degrees from the car's nose to the target, positive to the right, which is the sign the steering
// keys rely on. Height is dropped from both vectors, so a slope or a raised node does not change
// the angle.
float Bearing(const Platform::SceneObject& car, const Platform::Vector3& target) {
    Platform::Vector3 to = target - car.Position();
    Platform::Vector3 forward = car.Forward();
    return Platform::Math::SignedAngle(Platform::Vector3(forward.x, 0.0f, forward.z),
                                       Platform::Vector3(to.x, 0.0f, to.z), Platform::Math::Up);
}

}  // namespace

// Searches the lanes of the one tile under the car, node by node, and returns the lane that owns
// the nearest suitable node. Null when the tile is not loaded or no node points the car's way; the
// caller then tries again on a later frame.
City::Lane* CityRoute::FindLane(const Platform::SceneObject& car) const {
    auto* streamer = City::ChunkStreamingManager::Instance();
    if (!streamer || !streamer->Level()) return nullptr;
    City::Chunk* chunk = streamer->GetChunk(streamer->Level()->GetRasterPosition(car.Position()));
    if (!chunk) return nullptr;
    City::Lane* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& candidate : chunk->Lanes) {
        if (!candidate) continue;
        for (int i = 0; i < candidate->NodeCount(); ++i) {
            Platform::SceneObject* n = candidate->GetNode(i);
            float d = Platform::Math::Distance(n->Position(), car.Position());
            // The heading test keeps the pilot out of oncoming traffic: an opposite lane's node 2
            // m away is turned 180 degrees and is passed over for one 3 m away that is turned by
            // 10.
            if (d < bestDistance && Platform::Math::Angle(n->Forward(), car.Forward()) < 60.0f) {
                bestDistance = d;
                best = candidate.Get();
            }
        }
    }
    return best;
}

// Chooses where to go from the end of a lane. At a crossing it draws one of the other roads and
// takes that road's lane facing the exit node; without a crossing it asks the traffic manager for
// a facing lane near the exit. Null means that the route has to start afresh from the car's
// position.
City::Lane* CityRoute::FollowingLane(const City::Lane& current) {
    Platform::SceneObject* exit = current.GetExitNode();
    if (!exit) return nullptr;
    if (current.ConnectedIntersection) {
        std::vector<City::Road*> roads;
        // The road just driven is left out, so the draw cannot send the car back the way it came.
        for (const auto& road : current.ConnectedIntersection->ConnectingRoads) {
            if (road && road.Get() != current.Road()) roads.push_back(road.Get());
        }
        // Needed before the draw: with no roads, size() - 1 would wrap round to a huge upper
        // bound.
        if (roads.empty()) return nullptr;
        City::Road* road = roads[std::uniform_int_distribution<std::size_t>(0, roads.size() - 1)(random)];
        return road->GetClosestFacingLane(*exit, 100.0f);
    }
    auto* traffic = City::TrafficManager::Instance();
    return traffic ? traffic->GetClosestFacingLane(*exit, 100.0f) : nullptr;
}

// Holds the current lane and node from call to call and moves on by at most one node a call. With
// no lane held, it finds one and picks a starting node; when a lane runs out, it asks
// FollowingLane for the next.
std::optional<Platform::Vector3> CityRoute::Next(const Platform::SceneObject& car) {
    if (!lane) {
        lane = FindLane(car);
        node = 0;
        if (!lane) return std::nullopt;
        // Start at the nearest node ahead.
        float best = std::numeric_limits<float>::max();
        for (int i = 0; i < lane->NodeCount(); ++i) {
            Platform::SceneObject* n = lane->GetNode(i);
            float d = Platform::Math::Distance(n->Position(), car.Position());
            // A node beside or behind the car, 90 degrees off or more, would make it turn round at
            // once. If no node lies ahead, the index stays at 0.
            if (d < best && std::fabs(Bearing(car, n->Position())) < 90.0f) {
                best = d;
                node = i;
            }
        }
    }
    Platform::SceneObject* target = lane->GetNode(node);
    if (target && Platform::Math::Distance(target->Position(), car.Position()) < kNodeReach) {
        if (node + 1 < lane->NodeCount()) {
            ++node;
        } else {
            // The lane is replaced even when nothing follows, so an empty result here makes the
            // next call search around the car again.
            lane = FollowingLane(*lane);
            node = 0;
            if (!lane) return std::nullopt;
        }
        target = lane->GetNode(node);
    }
    // A lane left far behind (after a crash) is looked for again.
    if (!target || Platform::Math::Distance(target->Position(), car.Position()) > 60.0f) {
        // Giving up the lane costs one call without a target; the next call searches from where
        // the car is now.
        lane = Platform::Ref<City::Lane>();
        return std::nullopt;
    }
    return target->Position();
}

// Splits the shipped layout into cells and writes a square of the wanted size back into the same
// asset, taking rows and columns in rotation. Returns false, with a failure in the report, when
// there is nothing to repeat.
bool UseTestLayout(Session& session, int size, Report& report) {
    auto* layout = session.App().Content().Load<Platform::TextAsset>("City/Layout");
    std::vector<std::vector<std::string>> shipped;
    std::string row;
    std::istringstream lines(layout ? layout->Text : std::string());
    while (std::getline(lines, row)) {
        if (row.empty()) continue;
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream split(row);
        while (std::getline(split, cell, ',')) cells.push_back(cell);
        shipped.push_back(cells);
    }
    // A missing asset was read as empty text and so ends here too, which is why the layout pointer
    // can be used without a test further down.
    if (shipped.empty() || shipped.front().empty()) {
        report.Fail("there is no city layout to repeat");
        return false;
    }
    std::string text;
    for (int y = 0; y < size; ++y) {
        // The remainder wraps round: with 3 shipped rows, row 7 of the new layout is shipped row
        // 1. Columns wrap by the length of their own row, so rows of unequal length still fill the
        // square.
        const auto& from = shipped[static_cast<std::size_t>(y) % shipped.size()];
        for (int x = 0; x < size; ++x) {
            if (x > 0) text += ',';
            text += from[static_cast<std::size_t>(x) % from.size()];
        }
        text += '\n';
    }
    layout->Text = text;
    report.Json()["layout"] = std::to_string(size) + " x " + std::to_string(size);
    return true;
}

int RunCityTour(Session& session, Report& report, std::uint64_t seed, const MatchOptions& match, bool realTime) {
    const double tourSeconds = realTime ? match.Seconds : match.Minutes * 60.0;
    auto lastFrame = std::chrono::steady_clock::now();
    long long triangles = 0;
    const bool idle = match.Idle;
    double baselineMib = 0.0, worstTileFrameMs = 0.0;
    std::vector<double> frameMs, otherFrameMs;
    bool tileArrived = false;
    Platform::Application& app = session.App();
    Platform::World& world = app.GetWorld();
    KeyHands hands(app.GetInput());
    CityRoute route(seed);
    double startGame = -1.0, startCpu = CpuSeconds();
    int escapes = 0, holes = 0, trafficMost = 0;
    bool paused = false, outside = false, holeNow = false;
    float stuck = 0.0f, reverse = 0.0f, wriggle = 0.0f;
    // Progress over a stretch of time: pushed about in a jam, the car may be moving and yet get nowhere.
    Platform::Vector3 windowStart(0.0f);
    float windowTime = 0.0f;
    int unstickTries = 0;
    std::map<const Platform::Object*, std::pair<Platform::Vector3, float>> stalls;
    float longestStall = 0.0f;
    std::string longestStallWhere;
    float driven = 0.0f;
    Platform::Vector3 last(0.0f);
    std::set<std::pair<int, int>> cellsVisited;
    std::map<const Platform::Object*, const Platform::Object*> trafficLanes;
    int lanesTaken = 0;
    struct Other {
        Platform::Vector3 Position;
        Platform::Vector3 Forward;
    };
    std::vector<Other> others;
    float blocked = 0.0f, overtake = 0.0f;
    int steerFrame = 0;
    float lastBearing = 0.0f;

    while (true) {
        std::size_t scenesBefore = world.Scenes().size();
        auto frameStart = std::chrono::steady_clock::now();
        // Without real time the game is advanced by a fixed sixtieth of a second, however long a
        // frame takes to compute, so five minutes are about 18000 frames. In real time the step is
        // the wall time since the last frame began, which keeps the game level with the clock.
        double step = realTime ? std::chrono::duration<double>(frameStart - lastFrame).count() : 1.0 / 60.0;
        lastFrame = frameStart;
        app.Frame(step);
        if (realTime && app.GetRenderer()) triangles += app.GetRenderer()->Stats().Triangles;
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count();
        double now = world.Time.Time();
        auto* modes = TessaroEngine::Gameplay::GameModeManager::Instance();
        auto* mode = modes ? modes->GetGameMode<Gameplay::ChunkDefaultGameMode>() : nullptr;
        Cars::DerbyCar* car = mode && mode->AreChunksLoaded() ? mode->PlayerCar() : nullptr;
        // Frames before the chunks are loaded and the car exists are left out of the figures. The
        // time limit for loading runs on the world's clock and applies until the car is first
        // seen.
        if (!car) {
            if (startGame < 0.0 && now > kMaxLoadSeconds) {
                report.Fail("the city's game mode did not put the player's car on the road");
                break;
            }
            continue;
        }
        // The tour's clock and the processor time both start when the car is first there, so
        // loading is not charged to the tour.
        if (startGame < 0.0) {
            startGame = now;
            startCpu = CpuSeconds();
        }
        double played = now - startGame;
        float dt = world.Time.DeltaTime();
        frameMs.push_back(ms);
        // A tile costs in the frame it arrives in and in the next, which draws it first.
        bool tileFrame = world.Scenes().size() > scenesBefore || tileArrived;
        // Set after tileFrame has read the old value: the flag carries one frame's arrival over to
        // the next, and updating it earlier would lose the frame that first draws the tile.
        tileArrived = world.Scenes().size() > scenesBefore;
        if (tileFrame) {
            worstTileFrameMs = std::max(worstTileFrameMs, ms);
        } else {
            otherFrameMs.push_back(ms);
        }
        // Zero stands for not yet taken. The test comes before the one that ends the tour, so a
        // tour of exactly five minutes still gets its baseline on its last frame, while a shorter
        // one reports 0.
        if (baselineMib == 0.0 && played >= kFirstMinutes * 60.0) baselineMib = ResidentMib();
        const Platform::SceneObject& body = car->Owner();
        // On the first frame played is 0 and last is still the origin; counting that distance
        // would add the way from the origin to the start.
        if (played > 0.0) driven += Platform::Math::Distance(last, body.Position());
        last = body.Position();

        // What the player would see: the tile under the car and the one just ahead must be there.
        auto* streamer = City::ChunkStreamingManager::Instance();
        if (streamer && streamer->Level()) {
            const City::ChunkLevel& level = *streamer->Level();
            Platform::Vector2 here = level.GetRasterPosition(body.Position());
            cellsVisited.insert({static_cast<int>(here.x), static_cast<int>(here.y)});
            Platform::Vector2 ahead = level.GetRasterPosition(body.Position() + body.Forward() * kLookAhead);
            // A missing tile ahead counts only if the city has a cell there and the streamer
            // regards it as visible; beyond the edge of the raster there is nothing to load.
            bool hole = !streamer->HasChunk(here) ||
                        (level.IsPositionOnRaster(ahead) && !streamer->HasChunk(ahead) && streamer->IsVisible(ahead));
            // Counts the moment a hole appears, not its frames: a tile missing for 90 frames in a
            // row is one hole. Escapes below are counted in the same way.
            if (hole && !holeNow) ++holes;
            holeNow = hole;
        }
        auto* world0 = TessaroEngine::Gameplay::WorldManager::Instance();
        if (world0 && world0->Ground) {
            Platform::Bounds b = world0->Ground->Bounds();
            Platform::Vector3 p = body.Position();
            bool out = p.x < b.Min().x - kBoundsMargin || p.x > b.Max().x + kBoundsMargin ||
                       p.z < b.Min().z - kBoundsMargin || p.z > b.Max().z + kBoundsMargin || p.y < -kEscapeDepth;
            if (out && !outside) ++escapes;
            outside = out;
        }
        others.clear();
        if (auto* traffic = City::TrafficManager::Instance()) {
            trafficMost = std::max(trafficMost, static_cast<int>(traffic->SpawnedCars().size()));
            for (const auto& [other, job] : traffic->SpawnedCars()) {
                if (!other) continue;
                others.push_back({other->Owner().Position(), other->Owner().Forward()});
                // A traffic car that moves on to another lane has followed its road.
                if (auto* civilian = other->Owner().GetComponent<AI::Agents::City::CivilianCarAI>()) {
                    const Platform::Object* now = civilian->Lane.Get();
                    // The first sight of a car only records its lane. Later a different lane adds
                    // one, but a change to no lane at all does not.
                    auto [seen, fresh] = trafficLanes.try_emplace(other.Get(), now);
                    if (!fresh && seen->second != now && now) ++lanesTaken;
                    seen->second = now;
                }
                auto* driver = other->Owner().GetComponent<Velmora::AI::CarAI>();
                auto& [anchor, time] = stalls[other.Get()];
                Platform::Vector3 p = other->Owner().Position();
                // A car whose driver is switched off, or that leans more than about 45 degrees, is
                // a wreck or lies on its side, and its standing still says nothing about the
                // traffic.
                bool driven = driver && driver->Enabled() && other->Owner().Up().y > 0.7f;
                // The anchor stays put while the car is within 3 m of it, so creeping to and fro
                // in a jam still adds up as a stall; going further starts the count again from the
                // new place.
                if (!driven || Platform::Math::Distance(p, anchor) > kStallRadius) {
                    anchor = p;
                    time = 0.0f;
                } else {
                    time += dt;
                    if (time > longestStall) {
                        longestStall = time;
                        longestStallWhere = other->Owner().Name + " at " + std::to_string(static_cast<int>(p.x)) +
                                            ", " + std::to_string(static_cast<int>(p.z));
                    }
                }
            }
        }

        if (played >= tourSeconds) {
            // Leaving is through the pause menu: Escape opens it.
            hands.ReleaseAll();
            PressKey(session, Platform::Key::Escape);
            session.Frames(2);
            auto* menus = TessaroEngine::Gui::MenuManager::Instance();
            paused = menus && dynamic_cast<Gui::VmPauseMenu*>(menus->ActiveMenu());
            if (!paused) report.Fail("Escape did not open the pause menu");
            break;
        }
        // An idle tour still takes the measurements above, but no key is pressed for the car.
        if (idle) continue;

        MatchKeys keys;
        float speed = car->SpeedKmh();
        // The two ways of getting free come before the route, and the keys start out released on
        // each frame, so while a timer runs the route is neither asked nor moved on.
        if (reverse > 0.0f) {
            // Backing out with the wheels turned, to one side and then the other on later tries.
            reverse -= dt;
            keys.Brake = true;
            keys.Left = unstickTries % 2 == 0;
            keys.Right = !keys.Left;
        } else if (wriggle > 0.0f) {
            // Against a wall behind as well: forward at full lock, out of the corner.
            wriggle -= dt;
            keys.Throttle = true;
            keys.Right = unstickTries % 2 == 0;
            keys.Left = !keys.Right;
        } else if (std::optional<Platform::Vector3> target = route.Next(body)) {
            // Past a car that will not move: by the other lane, for a while.
            if (overtake > 0.0f) {
                // The shift moves only the aim. The route still measures from the lane's own
                // nodes, and a car 5 m to the side comes within their reach of 8 m, so it keeps
                // moving on while it passes.
                overtake -= dt;
                *target -= body.Right() * 5.0f;
            }
            float bearing = Bearing(body, *target);
            // Steering eases off while the car is already turning towards its aim, or it swings past it.
            float turning = dt > 0.0f ? (bearing - lastBearing) / dt : 0.0f;
            lastBearing = bearing;
            // With the aim 20 degrees off and closing at 40 degrees a second, steer is 20 - 0.3 *
            // 40 = 8, so the key is let go earlier than the bearing alone would have it.
            float steer = bearing + kSteerDamping * turning;
            // Keys steer at full lock: held in a share of the frames that grows with the bearing, as a thumb
            // taps them, so that the car does not weave on a straight.
            ++steerFrame;
            // A steer of 10 degrees gives 10 / 30 * 6 = 2, so the key is down for 2 frames in 6;
            // from 30 degrees it is down throughout. Within 4 degrees neither key is pressed.
            bool tap = static_cast<float>(steerFrame % kSteerCycle) < std::fabs(steer) / kFullTapBearing * kSteerCycle;
            keys.Right = steer > 4.0f && tap;
            keys.Left = steer < -4.0f && tap;
            float wanted = std::fabs(bearing) > 30.0f ? kTurnKmh : kCruiseKmh;
            // Behind another car going its way the pilot waits its turn, as a driver in town does, but not for ever.
            bool behind = false;
            // Near, almost straight ahead and heading roughly the same way: all three must hold
            // for the same car, so oncoming and crossing traffic does not make the pilot wait.
            for (const Other& other : others) {
                behind = behind || (Platform::Math::Distance(other.Position, body.Position()) < kGap &&
                                    std::fabs(Bearing(body, other.Position)) < 25.0f &&
                                    Platform::Math::Angle(other.Forward, body.Forward()) < 45.0f);
            }
            // Counts the wait and returns to 0 as soon as the way is free or overtaking has begun.
            // After more than 3 s the pilot gets 4 s to pass, during which the car ahead no longer
            // holds its speed down.
            blocked = behind && overtake <= 0.0f ? blocked + dt : 0.0f;
            if (blocked > 3.0f) overtake = 4.0f;
            if (behind && overtake <= 0.0f) wanted = 0.0f;
            // The 8 km/h between the pedals are for coasting: at 45 wanted, the throttle is down
            // below 45 and the brake above 53, so the two do not alternate. Waiting behind a car,
            // wanted is 0 and the brake is let go at 8.
            keys.Throttle = speed < wanted;
            keys.Brake = speed > wanted + 8.0f;
        } else {
            // With no lane to follow, the car rolls straight on at up to 20 km/h until a later
            // call finds one.
            keys.Throttle = speed < 20.0f;
        }
        // Needs a pedal down, so that waiting behind another car with both released is not taken
        // for being stuck. Backing out holds the brake and is timed as well: if the car does not
        // move, the next attempt starts before the 2.5 s are over.
        stuck = (keys.Throttle || keys.Brake) && std::fabs(speed) < 3.0f ? stuck + dt : 0.0f;
        windowTime += dt;
        if (windowTime > kProgressWindow) {
            if (Platform::Math::Distance(windowStart, body.Position()) < kProgressDistance && reverse <= 0.0f &&
                wriggle <= 0.0f)
                stuck = kStuckTime + 1.0f;
            windowStart = body.Position();
            windowTime = 0.0f;
        }
        if (stuck > kStuckTime) {
            stuck = 0.0f;
            ++unstickTries;
            // Two attempts go backwards and the third forwards. The steering follows the parity of
            // the count: tries 1 and 2 back out to the right and to the left, try 3 goes forward
            // to the left and try 6 forward to the right. Clearing the other timer keeps the two
            // from running one after the other.
            if (unstickTries % 3 == 0) {
                wriggle = 2.0f;
                reverse = 0.0f;
            } else {
                reverse = 2.5f;
                wriggle = 0.0f;
            }
        }
        hands.Apply(keys);
    }

    nlohmann::json& json = report.Json();
    auto* modes = TessaroEngine::Gameplay::GameModeManager::Instance();
    auto* mode = modes ? modes->GetGameMode<Gameplay::ChunkDefaultGameMode>() : nullptr;
    Cars::DerbyCar* car = mode ? mode->PlayerCar() : nullptr;
    json["finished"] = paused;
    json["place"] = nullptr;
    json["cars"] = trafficMost + 1;
    json["wave"] = nullptr;
    json["game_seconds"] = startGame < 0.0 ? 0.0 : world.Time.Time() - startGame;
    json["cpu_seconds"] = CpuSeconds() - startCpu;
    json["frames"] = frameMs.size();
    json["cpu_ms_per_frame"] = frameMs.empty() ? 0.0 : (CpuSeconds() - startCpu) * 1000.0 / frameMs.size();
    if (realTime) {
        double wall = 0.0;
        for (double ms : frameMs) wall += ms;
        json["fps"] = wall > 0.0 ? frameMs.size() * 1000.0 / wall : 0.0;
        json["triangles"] = frameMs.empty() ? 0 : triangles / static_cast<long long>(frameMs.size());
    }
    json["longest_stall_seconds"] = longestStall;
    json["longest_stall_car"] = longestStallWhere;
    json["kilometres"] = driven / 1000.0f;
    json["traffic_lanes_taken"] = lanesTaken;
    json["tiles_visited"] = cellsVisited.size();
    json["escapes"] = escapes;
    // The median, the 99th percentile and the worst value are read by position, so both lists must
    // be sorted first.
    std::sort(frameMs.begin(), frameMs.end());
    json["frame_ms_median"] = frameMs.empty() ? 0.0 : frameMs[frameMs.size() / 2];
    json["tile_frame_ms_worst"] = worstTileFrameMs;
    std::sort(otherFrameMs.begin(), otherFrameMs.end());
    // With 200 frames this is index 198, the second slowest; the index stays below the size for
    // any list that is not empty.
    json["other_frame_ms_p99"] = otherFrameMs.empty() ? 0.0 : otherFrameMs[otherFrameMs.size() * 99 / 100];
    json["other_frame_ms_worst"] = otherFrameMs.empty() ? 0.0 : otherFrameMs.back();
    json["rss_mib_at_5_minutes"] = baselineMib;
    json["rss_mib"] = ResidentMib();
    json["holes"] = holes;
    char hash[32] = "";
    if (car) {
        Platform::Vector3 p = car->Owner().Position();
        // A short fingerprint of where the car ended, for comparing runs: the position is written
        // with six decimals and the low 32 bits of its hash are kept. std::hash may differ between
        // standard libraries, so compare runs of the same build.
        std::snprintf(hash, sizeof hash, "%08x",
                      static_cast<unsigned>(
                          std::hash<std::string>()(std::to_string(p.x) + std::to_string(p.y) + std::to_string(p.z))));
    }
    json["state_hash"] = hash;
    // Judged after the figures are filled in, so a failed tour still reports its full
    // measurements.
    if (escapes > 0) report.Fail("the player's car left the city");
    if (holes > 0) report.Fail("the road ahead had a hole in it");
    return report.Finish();
}

}  // namespace Velmora::Pilot
