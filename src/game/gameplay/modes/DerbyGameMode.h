#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/cars/UpgradeLevels.h"
#include "game/gameplay/GameOverCause.h"
#include "game/gameplay/PlayerRewards.h"
#include "game/gameplay/modes/VmGameMode.h"
#include "game/gui/hud/CountdownHudPart.h"
#include "game/gui/hud/DerbyHudPart.h"
#include "platform/math/Math.h"
#include "platform/scene/PerRun.h"
#include "platform/scene/Routine.h"

namespace TessaroEngine::Gui {
class Menu;
}

namespace TessaroEngine::Vehicles {
class Car;
class WheelPart;
struct DamageInformation;
}  // namespace TessaroEngine::Vehicles

namespace Velmora::AI {
class DriverProfile;
}
namespace Velmora::AI::Agents::Derby {
class DerbyCarAI;
}

namespace Velmora::Gameplay {

class CollisionFeedbackSettings;
class DerbyMission;

/// The base of the derby modes. It spawns the computer cars (one per driver profile, on the first spawn points) and
/// then the player's car, counts down 3, 2, 1, GO while the cars are held, keeps the player's HUD true, brings back
/// cars that fell off or stand still, flips the player's car back on its wheels, pays crash money for the player's
/// hits and wrecks, and at the finish ranks the cars, pays the place, saves the mission and opens the results.
class DerbyGameMode : public VmGameMode {
public:
    using AdvancedCar = TessaroEngine::Vehicles::AdvancedCar;
    using DamageInformation = TessaroEngine::Vehicles::DamageInformation;

    static constexpr float CarRespawnWhenUnderY = -100.0f;  ///< m; a car below it is brought back
    static constexpr float RespawnAutoFlipDelay = 2.0f;     ///< s from a detected flip to the flip
    static constexpr float RespawnStationaryTime = 3.0f;    ///< s of standing still before the respawn button
    static constexpr float StationarySpeedSquared = 5.0f;   ///< (m/s)²: slower counts as standing still
    static constexpr float CrashMoneyDamageThreshold = 5.0f;
    static constexpr float SlowMotionTimeScale = 0.3f;

    Platform::Ref<Gameplay::CollisionFeedbackSettings> CollisionFeedbackSettings;
    bool OverrideBotCount = false;  ///< when false the mission's opponents give BotCarCount
    int BotCarCount = 5;            ///< computer cars to spawn; lowered by the spawn checks
    bool AutoFlipPlayerCar = true;
    bool UseCountdown = true;
    bool IsRespawningAllowed = true;
    int RewardCoinsWreckCar = 100;  ///< coins for each car the player wrecks
    float RespawnInterval = 10.0f;  ///< s between two respawns by button

    static void Describe(Platform::Fields<DerbyGameMode>& fields);

    /// The derby mode that last woke; null once it is gone.
    static DerbyGameMode* Instance();

    Gui::DerbyHudPart* HudDerby() const;
    Gui::CountdownHudPart* HudCountdown() const;
    /// The current mission as a derby mission; null without one.
    DerbyMission* Mission() const;
    const PlayerRewards& Rewards() const { return rewards; }
    Gameplay::GameOverCause GameOverCause() const { return gameOverCause; }
    void SetGameOverCause(Gameplay::GameOverCause cause) { gameOverCause = cause; }
    bool IsCountdownStarted() const { return isCountdownStarted; }
    bool IsCountdownFinished() const { return isCountdownFinished; }
    bool ShowRespawnButton() const { return showRespawnButton; }
    float CurrentRespawnStationaryTime() const { return currentRespawnStationaryTime; }

    /// Every car spawned and not removed, in spawn order: computer cars, then the player's.
    const std::vector<Platform::Ref<AdvancedCar>>& SpawnedCars() const { return spawnedCars; }
    /// The cars still in the match (not wrecked, not finished), same order.
    const std::vector<Platform::Ref<AdvancedCar>>& RemainingCars() const { return remainingCars; }
    /// The finishing order, first place first.
    const std::vector<Platform::Ref<AdvancedCar>>& Rankings() const { return rankings; }
    /// 1-based place in the rankings; −1 when the car is not ranked.
    int FindPositionInRankings(const AdvancedCar* car) const;

    // Set-up and spawning
    /// The computer cars, then the player's; fewer computer cars (with a warning) when spawn points are short.
    virtual void SpawnCars();
    void SpawnAiCars();
    AI::Agents::Derby::DerbyCarAI* SpawnAi(AI::DriverProfile& profile);
    virtual AI::Agents::Derby::DerbyCarAI* SpawnAi(AI::DriverProfile& profile, Platform::SceneObject* spawnPoint);
    virtual Cars::DerbyCar* SpawnAiCar(const Cars::DerbyCar& carTemplate, Platform::SceneObject& spawnPoint,
                                       const Cars::UpgradeLevels& levels);
    virtual void AttachAi(AdvancedCar& /*car*/) {}
    AdvancedCar* SpawnPlayerCar() override;
    virtual void AddCar(AdvancedCar& car);
    void RegisterCarToMinimap(AdvancedCar& car);
    void RegisterCarToHealthIndicator(AI::Agents::Derby::DerbyCarAI& driver);
    /// Holds (brake full, drivers and player input off) or releases the cars.
    void SetCarsEnabled(bool areEnabled);
    virtual void StartCountdown();

    // Play
    void UpdatePlayerHud();
    void UpdateRespawning();
    bool IsCarFlipped(const AdvancedCar& car) const;
    void FlipCar(TessaroEngine::Vehicles::Car& car);
    virtual void RespawnCar(AdvancedCar& car);
    void RespawnCar(AdvancedCar& car, const Platform::SceneObject& spawnPoint);
    void RespawnCar(AdvancedCar& car, Platform::Vector3 position, Platform::Quaternion rotation);
    void OnButtonRespawnClicked();
    virtual void RemoveCar(AdvancedCar& car);
    virtual void DestroyCar(AdvancedCar& car);
    void RemoveCarFromRemaining(AdvancedCar& car) { RemoveCarFromRemaining(car, true); }
    virtual void RemoveCarFromRemaining(AdvancedCar& car, bool unbindEvents);
    void UnregisterCarFromMinimap(AdvancedCar& car);
    void UnregisterCarFromHealthIndicator(AI::Agents::Derby::DerbyCarAI& driver);
    /// Eases the time scale down to 0.3, holds it about `duration` real seconds, then eases it back to 1. While a
    /// pause holds the time scale at 0 the routine waits and leaves it alone.
    Platform::RoutineHandle SlowDownTime(float duration, float changeSpeed,
                                         std::function<void()> onSlowdownFinished = {});
    /// Third person to first person and back.
    void SwitchCamera();

    // Finish
    void Finish() override;
    virtual void OpenGameOverMenu();
    void OnPlayerLevelingRewardReceived(int reward, int newLevel);

    /// Shows the HUD exactly while no menu is open.
    static void OnMenuStackDirty(TessaroEngine::Gui::Menu& menu);

protected:
    void AwakeGameMode() override;
    void StartGameMode() override;
    void UpdateGameMode() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { isShuttingDown = true; }

    virtual void UpdateRankings() = 0;
    virtual void UpdatePlayerRewards();
    virtual void ShowCountdownGo();
    virtual void OnCountdownFinished();

    virtual void BindCarEvents(AdvancedCar& car);
    virtual void UnbindCarEvents(AdvancedCar& car);
    virtual void OnCarCollision(const DamageInformation& info);
    virtual void OnCarContact(const DamageInformation& /*info*/) {}
    virtual void OnCarBroke(const DamageInformation& info);
    void AddCarWreckedReward(const DamageInformation& info);
    virtual void OnPlayerWheelBroken(TessaroEngine::Vehicles::WheelPart& wheel, AdvancedCar& owner);
    virtual void OnPlayerCarImmobilized();

    bool IsPlayerCar(const TessaroEngine::Vehicles::Vehicle* vehicle) const;

    std::vector<Platform::Ref<AdvancedCar>> spawnedCars;
    std::vector<Platform::Ref<AdvancedCar>> remainingCars;
    std::vector<Platform::Ref<AdvancedCar>> rankings;
    PlayerRewards rewards;
    Gameplay::GameOverCause gameOverCause = Gameplay::GameOverCause::None;

private:
    Platform::Routine CountdownRoutine();
    Platform::Routine AutoFlipRoutine();
    Platform::Routine SlowDownTimeRoutine(float target, float duration, float changeSpeed,
                                          std::function<void()> onSlowdownFinished);
    void OpenGameOverMenuHandler() { OpenGameOverMenu(); }
    void OnMenuStackDirtyHandler(TessaroEngine::Gui::Menu& menu) { OnMenuStackDirty(menu); }
    // Named handlers: an event unsubscribes by owner and method, and a virtual handler must reach the override.
    void OnCarCollisionHandler(const DamageInformation& info) { OnCarCollision(info); }
    void OnCarContactHandler(const DamageInformation& info) { OnCarContact(info); }
    void OnCarBrokeHandler(const DamageInformation& info) { OnCarBroke(info); }
    void OnPlayerWheelBrokenHandler(TessaroEngine::Vehicles::WheelPart& wheel, AdvancedCar& owner) {
        OnPlayerWheelBroken(wheel, owner);
    }

    static Platform::PerRun<Platform::Ref<DerbyGameMode>> instance;

    Platform::Ref<Gui::DerbyHudPart> hudDerby;
    Platform::Ref<Gui::CountdownHudPart> hudCountdown;
    Platform::RoutineHandle carRespawnRoutine;
    float prevPlayerHealth = -1.0f;
    bool isShuttingDown = false;
    float currentRespawnStationaryTime = 0.0f;
    double lastRespawnTime = 0.0;
    bool showRespawnButton = false;
    bool isCountdownStarted = false;
    bool isCountdownFinished = false;
    bool crashMoneyClosed = false;  ///< set at the finish: what was paid is what the result shows
};

}  // namespace Velmora::Gameplay
