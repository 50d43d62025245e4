/*
 * Keeps traffic on the road by running spawn jobs on timers. UpdateTraffic advances the clocks,
 * cleans up each job's cars and then starts a spawn round; SpawnTrafficOnRoad places cars on free
 * lanes, and SpawnCar takes them from a pool or instantiates them. Every live car is recorded
 * twice, in its job's set and in spawnedCars, which maps it to that job. SpawnCar and DestroyCar
 * change both records together, and the car limits are counted from them.
 */
#include "game/city/TrafficManager.h"

#include <cmath>

#include "engine/core/Pooling.h"
#include "engine/gameplay/WorldManager.h"
#include "engine/vehicles/Car.h"
#include "engine/vehicles/damage/AdvancedCarDamage.h"
#include "game/ai/agents/city/CivilianCarAI.h"
#include "game/city/Lane.h"
#include "game/city/Road.h"
#include "platform/base/Format.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace Velmora::City {

using TessaroEngine::Core::PoolingManager;
using TessaroEngine::Vehicles::Car;

void TrafficManager::Describe(Platform::Fields<TrafficManager>& fields) {
    fields.Add("SpawnJobTemplates", &TrafficManager::SpawnJobTemplates)
        .Add("MaxCars", &TrafficManager::MaxCars)
        .Add("CarSpawnInterval", &TrafficManager::CarSpawnInterval)
        .Add("CarCleanupInterval", &TrafficManager::CarCleanupInterval)
        .Add("StartDelay", &TrafficManager::StartDelay)
        .Add("MinimumSpawnDistance", &TrafficManager::MinimumSpawnDistance)
        .Add("PoolVehicles", &TrafficManager::PoolVehicles);
}

void TrafficManager::AwakeManager() {
    spawnJobs.clear();
    for (const auto& jobTemplate : SpawnJobTemplates) {
        if (jobTemplate) RegisterSpawnJob(*jobTemplate);
    }
    spawnedCars.clear();
    if (PoolVehicles) {
        for (const auto& job : spawnJobs) {
            if (job) PoolVehiclesOf(*job);
        }
    }
}

void TrafficManager::OnDestroy() {
    // Pooled cars live under their pools, which outlast the scene: they go back now rather than drive on into
    // the next one.
    std::vector<std::pair<Platform::Ref<Car>, Platform::Ref<TrafficSpawnJob>>> live(spawnedCars.begin(),
                                                                                    spawnedCars.end());
    // DestroyCar erases from spawnedCars, so the loop runs over the copy; erasing from the map
    // while iterating it would invalidate the iterator.
    for (const auto& [car, job] : live) {
        if (car && job) DestroyCar(*car, *job);
    }
    spawnedCars.clear();
    TessaroEngine::Core::Manager<TrafficManager>::OnDestroy();
}

TrafficSpawnJob& TrafficManager::RegisterSpawnJob(const TrafficSpawnJob& jobTemplate) {
    // The job is a copy of the template, placed under the manager's object, so its set of spawned
    // cars belongs to this manager and not to the template.
    auto& job = GetWorld()->Instantiate(jobTemplate, &Owner());
    if (PoolVehicles) PoolVehiclesOf(job);
    spawnJobs.emplace_back(&job);
    return job;
}

void TrafficManager::PoolVehiclesOf(const TrafficSpawnJob& job) {
    PoolingManager* pooling = PoolingManager::Instance();
    if (!pooling) {
        // Only a warning: without a pooling manager SpawnCar instantiates its cars instead.
        LogWarning(Platform::Format("Unable to find PoolingManager. Can't pool vehicles for SpawnJob {0}.", job.Name));
        return;
    }
    for (const auto& carTemplate : job.CarTemplates) {
        // Skipping known templates lets this run repeatedly for the same job, as AwakeManager
        // does. Jobs that share a template share its pool, sized by whichever registers it first:
        // with limits of 4 and then 10, the pool is registered for 4.
        if (carTemplate && !pooling->ContainsTemplate(*carTemplate))
            pooling->RegisterTemplate(*carTemplate, static_cast<std::uint32_t>(std::max(job.MaxCars, 1)), false);
    }
}

// Follows the chain from world manager to player to controlled object, and gives null if any link
// is missing. SpawnTrafficOnRoad then spawns nothing, as it has no point to keep its distance
// from.
Platform::SceneObject* TrafficManager::PlayerVehicle() {
    auto* world = TessaroEngine::Gameplay::WorldManager::Instance();
    auto* player = world ? world->MainPlayer() : nullptr;
    auto* controlled = player ? player->GetControllable() : nullptr;
    return controlled ? &controlled->Owner() : nullptr;
}

void TrafficManager::UpdateTraffic() {
    if (!startDelayDone) {
        currentStartDelay += Time().DeltaTime();
        if (currentStartDelay < StartDelay) return;
        startDelayDone = true;
    }
    // Cleanup runs before spawning, so places it frees can be filled in the same tick.
    currentCleanupTime += Time().DeltaTime();
    if (currentCleanupTime >= CarCleanupInterval) {
        currentCleanupTime = 0.0f;
        // Iterates over a copy, so a change to spawnJobs during cleanup cannot invalidate the
        // loop.
        for (const auto& job : std::vector<Platform::Ref<TrafficSpawnJob>>(spawnJobs)) {
            if (job) CleanupCars(*job);
        }
    }
    UpdateCarSpawning();
}

void TrafficManager::UpdateCarSpawning() {
    // At the limit the spawn timer stands still; it resumes from where it was once a car has gone.
    if (static_cast<std::int32_t>(spawnedCars.size()) >= MaxCars) return;
    currentSpawnTime += Time().DeltaTime();
    if (currentSpawnTime < CarSpawnInterval) return;
    currentSpawnTime = 0.0f;
    // Lanes stay marked as used for several rounds, which spreads cars over other lanes. If
    // LaneFreeCycleMax were 3, every third round would clear the marks before spawning.
    if (++laneFreeCycle >= LaneFreeCycleMax) {
        occupiedLanes.clear();
        laneFreeCycle = 0;
    }
    for (const auto& job : spawnJobs) {
        if (job && static_cast<std::int32_t>(job->SpawnedCars().size()) < job->MaxCars) SpawnTraffic(*job);
    }
}

void TrafficManager::SpawnTrafficOnRoad(Road& road, TrafficSpawnJob& job, int maxCars) {
    Platform::SceneObject* player = PlayerVehicle();
    if (!player || job.CarTemplates.empty()) return;
    int spawned = 0;
    for (const auto& laneRef : road.Lanes) {
        // Checked again for each lane, since each car spawned in this loop counts towards both
        // limits.
        if (static_cast<std::int32_t>(spawnedCars.size()) >= MaxCars ||
            static_cast<std::int32_t>(job.SpawnedCars().size()) >= job.MaxCars)
            return;
        Lane* lane = laneRef.Get();
        // Two nodes are needed because the first segment gives both the place and the heading.
        if (!lane || occupiedLanes.contains(laneRef) || lane->NodeCount() < 2) continue;
        Platform::Vector3 from = lane->GetNode(0)->Position();
        Platform::Vector3 dir = lane->GetNode(1)->Position() - from;
        Platform::Quaternion rotation = Platform::Math::LookRotation(dir);
        // Halfway along the first segment: nodes at z = 0 and z = 10 put the car at z = 5, facing
        // +z.
        Platform::Vector3 position = from + dir * 0.5f;
        if (Platform::Math::Distance(player->Position(), position) < MinimumSpawnDistance) continue;
        if (IsSpawnPointTaken(position)) continue;
        int pick = GetWorld()->Random.Range(0, static_cast<int>(job.CarTemplates.size()));
        const auto& carTemplate = job.CarTemplates[static_cast<std::size_t>(pick)];
        Car* car = carTemplate ? SpawnCar(job, *carTemplate, position, rotation) : nullptr;
        // The lane is left unmarked when no car came of it, so a later round can try it again.
        if (!car) continue;
        if (job.DriveAlongRoads) {
            auto& driver = car->Owner().GetOrAddComponent<AI::Agents::City::CivilianCarAI>();
            driver.Lane = laneRef;
            // The car already stands past node 0, so it heads for node 1. Lane, index and target
            // are all set on each spawn, since a recycled car may bring a driver from an earlier
            // trip.
            driver.SetLaneNodeIndex(1);
            driver.Target = lane->GetNode(1);
            if (Platform::Rigidbody* body = car->Rigidbody())
                body->SetVelocity(Platform::Math::Normalized(dir) * InitialSpeed);
            driver.SetEnabled(true);
        }
        if (job.OnCarSpawned.HasSubscribers()) job.OnCarSpawned.Raise(*car);
        occupiedLanes.insert(laneRef);
        if (++spawned == maxCars) return;
    }
}

Car* TrafficManager::SpawnCar(TrafficSpawnJob& job, const Platform::SceneObject& carTemplate,
                              const Platform::Vector3& position, const Platform::Quaternion& rotation) {
    Car* car = nullptr;
    PoolingManager* pooling = PoolVehicles ? PoolingManager::Instance() : nullptr;
    if (pooling) {
        Platform::SceneObject* instance = pooling->GetInstance(carTemplate);
        car = instance ? instance->GetComponent<Car>() : nullptr;
        if (!car) return nullptr;
        // A full pool hands out its oldest car again: it leaves the job that had it before joining this one.
        if (auto it = spawnedCars.find(Platform::Ref<Car>(car)); it != spawnedCars.end()) {
            // Must come before the erase below, which invalidates the iterator whose key is used
            // here.
            if (it->second) it->second->SpawnedCars().erase(it->first);
            spawnedCars.erase(it);
        }
        instance->SetPose(position, rotation);
        PrepareRecycledCar(*car);
    } else {
        Platform::SceneObject& instance = GetWorld()->Instantiate(carTemplate, position, rotation, &Owner());
        car = instance.GetComponent<Car>();
        if (!car) {
            // A template without a Car yields nothing to track, so its instance is removed rather
            // than left under the manager.
            GetWorld()->Destroy(instance);
            return nullptr;
        }
    }
    Platform::Ref<Car> ref(car);
    job.SpawnedCars().insert(ref);
    spawnedCars[ref] = Platform::Ref<TrafficSpawnJob>(&job);
    return car;
}

bool TrafficManager::IsSpawnPointTaken(const Platform::Vector3& position) const {
    // The car that the lane got a few ticks ago may not have left yet: another one would be spawned inside it.
    for (const auto& [car, job] : spawnedCars) {
        // Looks at the cars of all jobs, as two jobs may use the same road.
        if (car && Platform::Math::Distance(car->Owner().Position(), position) < SpawnClearance) return true;
    }
    return false;
}

void TrafficManager::PrepareRecycledCar(Car& car) {
    if (Platform::Rigidbody* body = car.Rigidbody()) {
        // Clears the motion of the last trip; SpawnTrafficOnRoad sets a new velocity afterwards if
        // the job drives along roads.
        body->SetVelocity(Platform::Vector3(0.0f));
        body->SetAngularVelocity(Platform::Vector3(0.0f));
    }
    auto* damage = car.Owner().GetComponent<TessaroEngine::Vehicles::VehicleDamage>();
    if (!damage) return;
    damage->ResetHealth();
    // A wreck comes back on all four wheels.
    if (auto* carDamage = dynamic_cast<TessaroEngine::Vehicles::AdvancedCarDamage*>(damage)) carDamage->RepairWheels();
}

void TrafficManager::DestroyCar(Car& car) {
    auto it = spawnedCars.find(Platform::Ref<Car>(&car));
    // A car this manager does not track, or whose job is gone, is left untouched.
    if (it != spawnedCars.end() && it->second) DestroyCar(car, *it->second);
}

void TrafficManager::DestroyCar(Car& car, TrafficSpawnJob& job) {
    Platform::Ref<Car> ref(&car);
    // Both records go before the car does, so neither still counts it while it is being disposed
    // of or destroyed.
    job.SpawnedCars().erase(ref);
    spawnedCars.erase(ref);
    PoolingManager* pooling = PoolVehicles ? PoolingManager::Instance() : nullptr;
    // Only cars that came from a pool can go back to one; others, such as those instantiated while
    // no pooling manager existed, are destroyed.
    if (pooling && pooling->ContainsInstance(car.Owner())) {
        pooling->Dispose(car.Owner());
    } else {
        GetWorld()->Destroy(car.Owner());
    }
}

}  // namespace Velmora::City
