#pragma once

#include <map>
#include <vector>

#include "game/gameplay/modes/CarTrackingInfo.h"
#include "game/gameplay/modes/DerbyGameMode.h"

namespace Velmora::AI::Agents::Derby::Destruction {
class DestructionDerbyCarAI;
}

namespace Velmora::Gameplay {

/// The last car running wins. The match ends when the player's car is wrecked or disqualified, or when fewer than
/// two cars are left. Each car keeps a timer of how long no live car has touched it, which the drivers read to
/// pick their targets. Cars still running are ranked in reverse spawn order, ahead of the wrecks, last wreck first.
class DestructionDerbyGameMode : public DerbyGameMode {
public:
    bool AutoSpawnCars = true;  ///< spawn the cars when the mode wakes; the endless mode spawns its own

    static void Describe(Platform::Fields<DestructionDerbyGameMode>& fields);

    std::string GetKeyPrefix() const override { return "DERBY_DESTRUCTION"; }

    /// Seconds since a live vehicle last touched the car; 0 for a car the mode does not track.
    float GetContactTime(const TessaroEngine::Vehicles::Car& car) const;
    void ResetContactTimer(const TessaroEngine::Vehicles::Car& car);
    const std::vector<Platform::Ref<AI::Agents::Derby::Destruction::DestructionDerbyCarAI>>& AiCars() const {
        return aiCars;
    }
    /// Wrecked cars in wreck order.
    const std::vector<Platform::Ref<AdvancedCar>>& BrokenCarsOrdered() const { return brokenCarsOrdered; }

    void UpdatePositionInfo();
    void UpdateContactTimers();

    AdvancedCar* SpawnPlayerCar() override;
    Cars::DerbyCar* SpawnAiCar(const Cars::DerbyCar& carTemplate, Platform::SceneObject& spawnPoint,
                               const Cars::UpgradeLevels& levels) override;
    void AttachAi(AdvancedCar& car) override;
    void RemoveCar(AdvancedCar& car) override;
    void StartCountdown() override;

protected:
    void AwakeGameMode() override;
    void StartGameMode() override;
    void UpdateGameMode() override;
    void UpdateRankings() override;
    void ShowCountdownGo() override;
    void OnCarContact(const DamageInformation& info) override;
    void OnCarBroke(const DamageInformation& info) override;

private:
    void Track(AdvancedCar& car);

    std::map<Platform::Ref<TessaroEngine::Vehicles::Car>, CarTrackingInfo> contactTimers;
    std::vector<Platform::Ref<AI::Agents::Derby::Destruction::DestructionDerbyCarAI>> aiCars;
    std::vector<Platform::Ref<AdvancedCar>> brokenCarsOrdered;
};

}  // namespace Velmora::Gameplay
