#pragma once

#include <vector>

#include "engine/vehicles/AdvancedCar.h"

namespace Velmora::Gameplay {

/// One car's race: laps, lap times and its progress along the course (laps × checkpoints + next checkpoint +
/// the share of the way to it).
struct CarRaceInfo {
    Platform::Ref<TessaroEngine::Vehicles::AdvancedCar> Car;
    int Lap = 0;                  ///< completed laps
    float CurrentLapTime = 0.0f;  ///< s of the running lap
    std::vector<float> LapTimes;  ///< s of each completed lap
    int Checkpoint = 0;           ///< index of the next checkpoint to pass
    float CheckpointProgress = 0.0f;
    float CheckpointProgressCurrent = 0.0f;  ///< 0..1 of the segment toward the next checkpoint

    /// −1 when this one is ahead, 1 when behind, 0 when level: sorting puts the leader first.
    int CompareTo(const CarRaceInfo& other) const;
};

}  // namespace Velmora::Gameplay
