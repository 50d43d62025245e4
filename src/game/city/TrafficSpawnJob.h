#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace TessaroEngine::Vehicles {
class Car;
}

namespace Velmora::City {

class Chunk;

/// One kind of traffic: which cars, in which cells around the player, how many at once, and whether they follow
/// the roads. The traffic manager works on copies of these templates.
class TrafficSpawnJob : public Platform::Component {
public:
    std::string Name;
    std::vector<Platform::Ref<Platform::SceneObject>> CarTemplates;  ///< each spawn picks one at random
    /// Cell offsets in the streaming target's frame: x cells to its right, z cells ahead; y is not used.
    std::vector<Platform::Vector3> SpawnMask;
    std::int32_t MaxCars = 5;  ///< alive at once, and the pool size of its templates
    bool DriveAlongRoads = true;

    /// The car just spawned.
    Platform::Event<TessaroEngine::Vehicles::Car&> OnCarSpawned;

    static void Describe(Platform::Fields<TrafficSpawnJob>& fields);

    std::set<Platform::Ref<TessaroEngine::Vehicles::Car>>& SpawnedCars() { return spawnedCars; }
    /// One entry per mask entry from the last spawn tick; null where no tile was loaded.
    std::vector<Platform::Ref<Chunk>>& SelectedChunks() { return selectedChunks; }
    void SetSelectedChunks(std::vector<Platform::Ref<Chunk>> value) { selectedChunks = std::move(value); }

private:
    std::set<Platform::Ref<TessaroEngine::Vehicles::Car>> spawnedCars;
    std::vector<Platform::Ref<Chunk>> selectedChunks;
};

}  // namespace Velmora::City
