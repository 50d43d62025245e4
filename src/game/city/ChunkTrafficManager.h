#pragma once

#include <vector>

#include "game/city/TrafficManager.h"

namespace Velmora::City {

/// The traffic of the streamed city: it waits for the first tiles, spawns on the roads of the loaded tiles that a
/// job's mask picks around the player, finds the next lane for a driver at the end of a lane without a crossing,
/// and removes cars that fell through the world, whose tile is gone, or that are far behind the player.
class ChunkTrafficManager : public TrafficManager {
public:
    float MaxBehindDistance = 40.0f;  ///< m
    bool ShowDebugBoxes = false;      ///< records the cell of the last lane search

    static void Describe(Platform::Fields<ChunkTrafficManager>& fields);

    Lane* GetClosestFacingLane(const Platform::SceneObject& trans, float maxAngle) override;
    bool IsCarBehindPlayer(const TessaroEngine::Vehicles::Car& car) const;
    float GetDistanceToPlayer(const TessaroEngine::Vehicles::Car& car) const;
    float GetRotationDifferenceToPlayer(const TessaroEngine::Vehicles::Car& car) const;

protected:
    void UpdateTraffic() override;
    void CleanupCars(TrafficSpawnJob& job) override;
    void SpawnTraffic(TrafficSpawnJob& job) override;

private:
    std::vector<Platform::Vector2> chunksUsedForAI;
};

}  // namespace Velmora::City
