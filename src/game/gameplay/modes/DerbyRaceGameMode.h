#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game/gameplay/modes/CarRaceInfo.h"
#include "game/gameplay/modes/DerbyGameMode.h"

namespace Velmora::AI::Agents::Derby::Racing {
class Path;
}

namespace Velmora::Gameplay {

class Checkpoint;

/// The checkpoint race: laps of a closed course of checkpoints, the last one the start and finish line. Cars are
/// ranked as they complete their last lap; the player's race ends on the last lap (a racing driver then takes the
/// wheel) or on a wreck. Twice a second the cars are ordered by progress for the place on the HUD.
class DerbyRaceGameMode : public DerbyGameMode {
public:
    static constexpr float PositionUpdateInterval = 0.5f;  ///< s between two progress updates

    Platform::Ref<AI::Agents::Derby::Racing::Path> Path;   ///< the racing line of the drivers
    Platform::Ref<Platform::SceneObject> CheckpointsRoot;  ///< the checkpoints lie under it, in course order

    static void Describe(Platform::Fields<DerbyRaceGameMode>& fields);

    std::string GetKeyPrefix() const override { return "DERBY_RACE"; }

    /// The car's race record; null for a car the mode did not spawn.
    CarRaceInfo* GetRaceInfo(const AdvancedCar& car) const;
    /// The records, leader first as of the last progress update.
    std::vector<const CarRaceInfo*> RaceInfos() const;
    const std::vector<Platform::Ref<Checkpoint>>& Checkpoints() const { return checkpoints; }

    void ConfigureCheckpoints();
    void UpdateLapTimes(float deltaTime);
    void UpdateCheckpointProgress(float deltaTime);
    void OnCarEnteredCheckpoint(AdvancedCar& car, Checkpoint& checkpoint);
    void OnLapCompleted(AdvancedCar& car);
    void OnCarFinished(AdvancedCar& car);
    void DeveloperForcePlayerFinish();

    void AttachAi(AdvancedCar& car) override;
    void RespawnCar(AdvancedCar& car) override;
    void Finish() override;

protected:
    void AwakeGameMode() override;
    void StartGameMode() override;
    void OnPhysicsStep() override;
    void UpdateRankings() override {}
    /// A race that no car is meant to finish (the showcase) runs with no laps and says nothing of it.
    virtual bool NeedsLaps() const { return true; }
    void OnCountdownFinished() override;
    void OnCarBroke(const DamageInformation& info) override;

private:
    std::vector<Platform::Ref<Checkpoint>> checkpoints;
    std::vector<float> checkpointDistances;  ///< m from the previous checkpoint to each
    /// Owned records in spawn order; the sorted view points into them.
    std::vector<std::unique_ptr<CarRaceInfo>> raceRecords;
    std::map<Platform::Ref<AdvancedCar>, CarRaceInfo*> raceInfosByCar;
    std::vector<CarRaceInfo*> raceInfos;
    float currentPositionUpdateInterval = 0.0f;
    std::vector<Platform::Ref<AdvancedCar>> brokenCars;
    bool showingPlayerLapTime = false;
};

}  // namespace Velmora::Gameplay
