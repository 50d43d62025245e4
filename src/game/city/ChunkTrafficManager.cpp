/*
 * Ties the traffic to the tiles the streaming manager currently holds. Spawning, lane search and
 * cleanup all turn a position or a mask offset into a raster cell and ask the streamer for its
 * active tile, so a sleeping tile counts as absent. No tile is kept here between calls, and
 * without a streamer the methods that need one return without doing anything.
 */
#include "game/city/ChunkTrafficManager.h"

#include <cmath>
#include <limits>

#include "engine/vehicles/Car.h"
#include "game/city/Chunk.h"
#include "game/city/ChunkStreamingManager.h"
#include "game/city/Lane.h"
#include "game/city/Road.h"

namespace Velmora::City {

using TessaroEngine::Vehicles::Car;

void ChunkTrafficManager::Describe(Platform::Fields<ChunkTrafficManager>& fields) {
    fields.Add("MaxBehindDistance", &ChunkTrafficManager::MaxBehindDistance)
        .Add("ShowDebugBoxes", &ChunkTrafficManager::ShowDebugBoxes);
}

void ChunkTrafficManager::UpdateTraffic() {
    auto* streamer = ChunkStreamingManager::Instance();
    if (!streamer || !streamer->InitialChunksLoaded()) return;
    TrafficManager::UpdateTraffic();
}

void ChunkTrafficManager::SpawnTraffic(TrafficSpawnJob& job) {
    auto* streamer = ChunkStreamingManager::Instance();
    if (!streamer) return;
    // One slot per mask entry, in the same order; an entry without an active tile keeps its slot
    // as null. The job receives the list even when nothing was found.
    std::vector<Platform::Ref<Chunk>> selected(job.SpawnMask.size());
    int found = 0;
    for (std::size_t i = 0; i < job.SpawnMask.size(); ++i) {
        const Platform::Vector3& entry = job.SpawnMask[i];
        Platform::Vector2 cell =
            streamer->TargetPosOnRaster() + streamer->ConvertRasterMask(Platform::Vector2(entry.x, entry.z));
        if (Chunk* chunk = streamer->GetChunk(cell)) {
            selected[i] = chunk;
            ++found;
        }
    }
    job.SetSelectedChunks(selected);
    // Also keeps the division below from dividing by zero.
    if (found == 0) return;
    // Fewer tiles mean a higher figure for each road: 8 mask entries with 3 tiles found give 2.67,
    // rounded up to 3, while 8 of 8 give 1.
    int perRoad = static_cast<int>(std::ceil(static_cast<float>(job.SpawnMask.size()) / static_cast<float>(found)));
    for (const auto& chunk : selected) {
        if (!chunk) continue;
        // Walks a copy, so a change to the tile's road list during spawning cannot upset the loop.
        for (const auto& road : std::vector<Platform::Ref<Road>>(chunk->Roads)) {
            if (road) SpawnTrafficOnRoad(*road, job, perRoad);
        }
    }
}

Lane* ChunkTrafficManager::GetClosestFacingLane(const Platform::SceneObject& trans, float maxAngle) {
    auto* streamer = ChunkStreamingManager::Instance();
    if (!streamer || !streamer->Level()) return nullptr;
    // Looks one forward vector ahead, so a driver just short of a border searches the tile being
    // entered, not the one being left.
    Platform::Vector2 cell = streamer->Level()->GetRasterPosition(trans.Position() + trans.Forward());
    if (ShowDebugBoxes) chunksUsedForAI = {cell};
    Chunk* chunk = streamer->GetChunk(cell);
    if (!chunk) return nullptr;
    Lane* result = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& lane : chunk->Lanes) {
        Platform::SceneObject* entry = lane ? lane->GetEntryNode() : nullptr;
        if (!entry) continue;
        // The angle is taken to the lane's entry point, not to the lane's own direction. Among the
        // entries within it the nearest wins, and on a tie the first found.
        if (Platform::Math::Angle(entry->Position() - trans.Position(), trans.Forward()) > maxAngle) continue;
        float distance = Platform::Math::Distance(entry->Position(), trans.Position());
        if (distance < best) {
            best = distance;
            result = lane.Get();
        }
    }
    return result;
}

void ChunkTrafficManager::CleanupCars(TrafficSpawnJob& job) {
    auto* streamer = ChunkStreamingManager::Instance();
    if (!streamer || !streamer->Level()) return;
    // Collected first and removed afterwards, because removal changes the set being walked.
    std::vector<Platform::Ref<Car>> doomed;
    for (const auto& car : job.SpawnedCars()) {
        if (!car) {
            doomed.push_back(car);
            continue;
        }
        Platform::Vector3 position = car->Owner().Position();
        Platform::Vector2 cell = streamer->Level()->GetRasterPosition(position);
        float cellHeight = streamer->Level()->GetWorldPosition(cell).y;
        // One metre of tolerance: over a cell at height 0, a car at -0.5 stays and one at -1.2 has
        // fallen.
        bool fell = position.y + 1.0f < cellHeight;
        bool lost = !streamer->HasChunk(cell);
        bool behind = IsCarBehindPlayer(*car) && GetDistanceToPlayer(*car) > MaxBehindDistance;
        if (fell || lost || behind) doomed.push_back(car);
    }
    for (const auto& car : doomed) {
        if (car) {
            DestroyCar(*car, job);
        } else {
            // A car destroyed by other means leaves only its entry behind.
            job.SpawnedCars().erase(car);
            spawnedCars.erase(car);
        }
    }
}

// Anything beyond a right angle to the player's forward direction is behind; exactly beside is
// not. Without a player no car is behind, so CleanupCars then goes by the fallen and lost tests
// alone.
bool ChunkTrafficManager::IsCarBehindPlayer(const Car& car) const {
    Platform::SceneObject* player = PlayerVehicle();
    if (!player) return false;
    return Platform::Math::Angle(car.Owner().Position() - player->Position(), player->Forward()) > 90.0f;
}

float ChunkTrafficManager::GetDistanceToPlayer(const Car& car) const {
    Platform::SceneObject* player = PlayerVehicle();
    return player ? Platform::Math::Distance(car.Owner().Position(), player->Position()) : 0.0f;
}

float ChunkTrafficManager::GetRotationDifferenceToPlayer(const Car& car) const {
    Platform::SceneObject* player = PlayerVehicle();
    return player ? Platform::Math::Angle(car.Owner().Rotation(), player->Rotation()) : 0.0f;
}

}  // namespace Velmora::City
