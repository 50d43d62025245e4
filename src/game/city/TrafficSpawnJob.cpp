/*
 * Binds a job's settings to field names; the spawn event, the live cars and the selected chunks
 * are runtime state and stay out.
 */
#include "game/city/TrafficSpawnJob.h"

#include "engine/vehicles/Car.h"

namespace Velmora::City {

void TrafficSpawnJob::Describe(Platform::Fields<TrafficSpawnJob>& fields) {
    fields.Add("Name", &TrafficSpawnJob::Name)
        .Add("CarTemplates", &TrafficSpawnJob::CarTemplates)
        .Add("SpawnMask", &TrafficSpawnJob::SpawnMask)
        .Add("MaxCars", &TrafficSpawnJob::MaxCars)
        .Add("DriveAlongRoads", &TrafficSpawnJob::DriveAlongRoads);
}

}  // namespace Velmora::City
