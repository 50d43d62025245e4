#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Manager.h"
#include "game/city/TrafficSpawnJob.h"
#include "platform/math/Math.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace TessaroEngine::Vehicles {
class Car;
}

namespace Velmora::City {

class Lane;
class Road;

/// Fills a scene with traffic from its spawn jobs: twice a second it tops every job up with cars on free lanes
/// (never nearer the player than MinimumSpawnDistance) and removes the cars that are lost. Cars are instantiated
/// and destroyed, or, with PoolVehicles, taken from object pools and given back, also when the scene ends.
class TrafficManager : public TessaroEngine::Core::Manager<TrafficManager> {
public:
    static constexpr int LaneFreeCycleMax = 4;     ///< spawn ticks a lane stays taken
    static constexpr float InitialSpeed = 5.0f;    ///< m/s along the lane, for a car that follows the roads
    static constexpr float SpawnClearance = 8.0f;  ///< m: no car is spawned this near another traffic car

    std::vector<Platform::Ref<TrafficSpawnJob>> SpawnJobTemplates;
    std::int32_t MaxCars = 15;           ///< traffic cars alive at once, all jobs together
    float CarSpawnInterval = 0.5f;       ///< s
    float CarCleanupInterval = 0.5f;     ///< s
    float StartDelay = 0.0f;             ///< s
    float MinimumSpawnDistance = 80.0f;  ///< m from the player's car
    bool PoolVehicles = false;

    static void Describe(Platform::Fields<TrafficManager>& fields);
    bool IsPersistentManager() const override { return false; }

    const std::vector<Platform::Ref<TrafficSpawnJob>>& SpawnJobs() const { return spawnJobs; }
    const std::map<Platform::Ref<TessaroEngine::Vehicles::Car>, Platform::Ref<TrafficSpawnJob>>& SpawnedCars() const {
        return spawnedCars;
    }

    TrafficSpawnJob& RegisterSpawnJob(const TrafficSpawnJob& jobTemplate);
    /// Takes a traffic car out of the traffic; anything else is left alone.
    void DestroyCar(TessaroEngine::Vehicles::Car& car);
    void DestroyCar(TessaroEngine::Vehicles::Car& car, TrafficSpawnJob& job);
    virtual Lane* GetClosestFacingLane(const Platform::SceneObject& trans, float maxAngle) = 0;
    Lane* GetClosestLane(const Platform::SceneObject& trans) { return GetClosestFacingLane(trans, 180.0f); }

    /// The main player's car, or null.
    static Platform::SceneObject* PlayerVehicle();

protected:
    void AwakeManager() override;
    void OnFrame() override { UpdateTraffic(); }
    void OnDestroy() override;

    virtual void UpdateTraffic();
    virtual void UpdateCarSpawning();
    virtual void CleanupCars(TrafficSpawnJob& job) = 0;
    virtual void SpawnTraffic(TrafficSpawnJob& job) = 0;
    virtual void SpawnTrafficOnRoad(Road& road, TrafficSpawnJob& job, int maxCars);
    virtual TessaroEngine::Vehicles::Car* SpawnCar(TrafficSpawnJob& job, const Platform::SceneObject& carTemplate,
                                                   const Platform::Vector3& position,
                                                   const Platform::Quaternion& rotation);

    std::vector<Platform::Ref<TrafficSpawnJob>> spawnJobs;
    std::map<Platform::Ref<TessaroEngine::Vehicles::Car>, Platform::Ref<TrafficSpawnJob>> spawnedCars;
    std::set<Platform::Ref<Lane>> occupiedLanes;
    bool startDelayDone = false;
    float currentSpawnTime = 0.0f;
    float currentCleanupTime = 0.0f;
    float currentStartDelay = 0.0f;
    int laneFreeCycle = 0;

private:
    void PoolVehiclesOf(const TrafficSpawnJob& job);
    bool IsSpawnPointTaken(const Platform::Vector3& position) const;
    static void PrepareRecycledCar(TessaroEngine::Vehicles::Car& car);
};

}  // namespace Velmora::City
