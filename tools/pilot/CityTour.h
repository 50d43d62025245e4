#pragma once

// The pilot in the city: it tours the roads (five minutes unless told otherwise), lane by lane and turning at random at
// the crossings, as a player exploring would, and notes every escape from the city and every moment that the tile under
// or ahead of its car was missing, with the memory it took and the cost of the frames in which a tile arrived.

#include <optional>
#include <random>
#include <vector>

#include "MatchDriver.h"
#include "Pilot.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::City {
class Lane;
}
namespace Velmora::Gameplay {
class ChunkDefaultGameMode;
}

namespace Velmora::Pilot {

/// Picks the lanes to drive and the next node to steer at, from what the loaded tiles show.
class CityRoute {
public:
    explicit CityRoute(std::uint64_t seed) : random(seed) {}
    /// The point to drive at this frame, or none when no lane is in sight.
    std::optional<Platform::Vector3> Next(const Platform::SceneObject& car);

private:
    City::Lane* FindLane(const Platform::SceneObject& car) const;
    City::Lane* FollowingLane(const City::Lane& lane);

    std::mt19937_64 random;
    Platform::Ref<City::Lane> lane;
    int node = 0;
};

/// Tours the free-drive mission that MatchCommand has started for match.Minutes of game time, or in real time
/// (drawing every frame) for match.Seconds; fills the report.
int RunCityTour(Session& session, Report& report, std::uint64_t seed, const MatchOptions& match, bool realTime);
/// Before the city loads: its layout becomes a test layout of size x size tiles, the shipped one repeated.
bool UseTestLayout(Session& session, int size, Report& report);

}  // namespace Velmora::Pilot
