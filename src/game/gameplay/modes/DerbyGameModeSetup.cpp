// The derby mode's set-up: HUD parts and subscriptions, the spawning of the computer cars and the player's car,
// and the start countdown that holds the cars until GO.

#include <algorithm>

#include "engine/gameplay/Missions.h"
#include "engine/gameplay/WorldManager.h"
#include "engine/gui/HudManager.h"
#include "engine/gui/MenuManager.h"
#include "game/ai/AIManager.h"
#include "game/ai/DriverDatabase.h"
#include "game/ai/DriverProfile.h"
#include "game/ai/agents/derby/DerbyCarAI.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/cars/DerbyCar.h"
#include "game/gameplay/CollisionFeedbackSettings.h"
#include "game/gameplay/DerbyMission.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "game/gui/hud/CarHealthIndicator.h"
#include "game/gui/hud/CarHudPart.h"
#include "game/gui/hud/CountdownHudPart.h"
#include "game/gui/hud/DerbyHudPart.h"
#include "game/gui/hud/Minimap.h"
#include "game/management/GarageManager.h"
#include "game/management/PlayerProfileManager.h"
#include "platform/canvas/Button.h"
#include "platform/scene/Clock.h"
#include "platform/scene/World.h"

namespace Velmora::Gameplay {

// Can be null, because AwakeGameMode fills the part in when a HudManager exists; callers test the
// result before use.
Gui::DerbyHudPart* DerbyGameMode::HudDerby() const { return hudDerby.Get(); }

Gui::CountdownHudPart* DerbyGameMode::HudCountdown() const { return hudCountdown.Get(); }

using AI::Agents::Derby::DerbyCarAI;

namespace {

constexpr float CountdownStepTime = 1.0f;  ///< s each picture of the countdown stays
// Pictures 3, 2 and 1 stay for one second each, so the cars are held for 3 s; GO then shows for
// one more second while they already drive.
constexpr int CountdownFrom = 3;
// Sent as the value of the mission-started event when Mission() is null.
constexpr float NoMission = -1.0f;

}  // namespace

// Refers to the mode that awoke last: AwakeGameMode overwrites it without looking at the earlier
// value.
Platform::PerRun<Platform::Ref<DerbyGameMode>> DerbyGameMode::instance;

// The BotCarCount given here is only a starting value: without OverrideBotCount the mission's
// Opponents replaces it, and SpawnCars and SpawnAiCars can lower it further.
void DerbyGameMode::Describe(Platform::Fields<DerbyGameMode>& fields) {
    fields.Add("CollisionFeedbackSettings", &DerbyGameMode::CollisionFeedbackSettings)
        .Add("OverrideBotCount", &DerbyGameMode::OverrideBotCount)
        .Add("BotCarCount", &DerbyGameMode::BotCarCount)
        .Add("AutoFlipPlayerCar", &DerbyGameMode::AutoFlipPlayerCar)
        .Add("UseCountdown", &DerbyGameMode::UseCountdown)
        .Add("IsRespawningAllowed", &DerbyGameMode::IsRespawningAllowed)
        .Add("RewardCoinsWreckCar", &DerbyGameMode::RewardCoinsWreckCar)
        .Add("RespawnInterval", &DerbyGameMode::RespawnInterval);
}

DerbyGameMode* DerbyGameMode::Instance() { return instance->Get(); }

// The cast gives null both when there is no mission and when the current one is not a
// DerbyMission. Callers therefore carry a fallback, such as difficulty 0 in SpawnAi.
DerbyMission* DerbyGameMode::Mission() const {
    return dynamic_cast<DerbyMission*>(TessaroEngine::Gameplay::MissionManager::Mission());
}

// Derived modes call this before SpawnCars. The car lists are emptied and the HUD parts fetched
// here, so cars spawned earlier would drop out of the lists and miss the minimap and health
// indicator.
void DerbyGameMode::AwakeGameMode() {
    VmGameMode::AwakeGameMode();
    *instance = Platform::Ref<DerbyGameMode>(this);
    DerbyMission* mission = Mission();
    if (!OverrideBotCount && mission) BotCarCount = mission->Opponents;
    spawnedCars.clear();
    remainingCars.clear();
    rankings.clear();
    if (auto* hud = TessaroEngine::Gui::HudManager::Instance()) {
        hudDerby = hud->ActivateHudPart<Gui::DerbyHudPart>();
        hudCountdown = hud->ActivateHudPart<Gui::CountdownHudPart>();
    }
    if (hudDerby && hudDerby->Minimap && mission) hudDerby->Minimap->SetLevelImage(mission->LevelMinimapImage);
    if (auto* profiles = Management::PlayerProfileManager::Instance())
        profiles->OnPlayerLevelingRewardReceived.Subscribe(this, &DerbyGameMode::OnPlayerLevelingRewardReceived);
    // Back-dates the last respawn by a full interval, so that no wait is left over at the start.
    // At 12 s with an interval of 5 s it stores 7 s.
    lastRespawnTime = Time().Time() - RespawnInterval;
    if (auto* menus = TessaroEngine::Gui::MenuManager::Instance()) {
        // Opening and closing share one handler, since the HUD state depends on what is active
        // afterwards and not on which event came.
        menus->OnMenuActivated.Subscribe(this, &DerbyGameMode::OnMenuStackDirtyHandler);
        menus->OnMenuDeactivated.Subscribe(this, &DerbyGameMode::OnMenuStackDirtyHandler);
    }
}

void DerbyGameMode::StartGameMode() {
    VmGameMode::StartGameMode();
    if (Gui::CarHudPart* carHud = HudCar(); carHud && carHud->ButtonRespawn)
        carHud->ButtonRespawn->OnClick.Subscribe(this, &DerbyGameMode::OnButtonRespawnClicked);
    UpdatePlayerHud();
    // AwakeGameMode activated the part in either case, so a mode without a countdown has to hide
    // it here.
    if (hudCountdown) hudCountdown->Owner().SetActive(UseCountdown);
    if (UseCountdown) StartCountdown();
    DerbyMission* mission = Mission();
    Analytics::AnalyticsManager::TrackEvent("progression:mission:started",
                                            mission ? static_cast<float>(mission->Number) : NoMission);
}

// Undoes the reward subscription made in AwakeGameMode. During shutdown it returns before asking
// for the profile manager.
void DerbyGameMode::OnDestroy() {
    VmGameMode::OnDestroy();
    if (isShuttingDown) return;
    if (auto* profiles = Management::PlayerProfileManager::Instance())
        profiles->OnPlayerLevelingRewardReceived.Unsubscribe(this, &DerbyGameMode::OnPlayerLevelingRewardReceived);
}

// Reads the active menu again instead of trusting the argument. When one of two stacked menus
// closes, the other is still active and the HUD stays off.
void DerbyGameMode::OnMenuStackDirty(TessaroEngine::Gui::Menu& /*menu*/) {
    auto* menus = TessaroEngine::Gui::MenuManager::Instance();
    auto* hud = TessaroEngine::Gui::HudManager::Instance();
    if (menus && hud) hud->SetHudEnabled(menus->ActiveMenu() == nullptr);
}

// Spawns the bots first and the player last. Derived modes call it from their AwakeGameMode, so
// the whole field exists before StartGameMode starts the countdown.
void DerbyGameMode::SpawnCars() {
    int spawnPoints = static_cast<int>(SpawnPoints.size());
    if (spawnPoints < 2) {
        Platform::Log::Warning(
            "Not enough spawn points have been configured. A minimum of 2 spawn points is required for derby "
            "gameplay. Disabling GameMode.");
        // Neither bots nor player are spawned on this path. The calling AwakeGameMode still runs
        // to its end, so the code after SpawnCars must cope with an empty spawnedCars.
        SetEnabled(false);
        return;
    }
    if (spawnPoints < BotCarCount + 1) {
        Platform::Log::Warning(Platform::Format(
            "Not enough spawn points are available to spawn {0} bots and the player (found {1} spawn points, "
            "required {2}). Spawning the player and {3} bots.",
            BotCarCount, spawnPoints, BotCarCount + 1, spawnPoints - 1));
        // Keeps one point back for the player, who comes after the bots. With 6 points and 7 bots
        // wanted, 7 + 1 exceeds 6 and the count drops to 5.
        BotCarCount = spawnPoints - 1;
    }
    SpawnAiCars();
    SpawnPlayer(true);
}

// Takes the profiles in database order. Each early return leaves the race without bots, but
// SpawnCars goes on to spawn the player.
void DerbyGameMode::SpawnAiCars() {
    auto* ai = AI::AIManager::Instance();
    if (!ai) {
        Platform::Log::Info("AIManager not found. Unable to spawn bots.");
        return;
    }
    if (!ai->DriverDatabase) {
        Platform::Log::Info("No DriverDatabase has been configured in AIManager. Unable to spawn bots.");
        return;
    }
    // A copy: spawning may run content code that touches the database.
    std::vector<Platform::Ref<AI::DriverProfile>> profiles = ai->DriverDatabase->DriverProfiles;
    int count = static_cast<int>(profiles.size());
    if (count == 0) {
        Platform::Log::Warning("No AI driver profiles found. Unable to spawn bots.");
        return;
    }
    if (count < BotCarCount) {
        Platform::Log::Warning(
            Platform::Format("GameMode wants to spawn {0} bots, but only {1} AI driver profiles are available. "
                             "Will only spawn {1} bots.",
                             BotCarCount, count));
        BotCarCount = count;
    }
    // An empty entry uses up its turn and no later profile replaces it: with 3 bots wanted and
    // entry 1 missing, entries 0 and 2 give two cars.
    for (int i = 0; i < count && i < BotCarCount; ++i) {
        AI::DriverProfile* profile = profiles[static_cast<std::size_t>(i)].Get();
        if (!profile) {
            Platform::Log::Warning(Platform::Format("Driver profile {0} of the driver database is missing.", i));
            continue;
        }
        SpawnAi(*profile);
    }
}

DerbyCarAI* DerbyGameMode::SpawnAi(AI::DriverProfile& profile) { return SpawnAi(profile, GetAndClaimFreeSpawnPoint()); }

// Checks the spawn point and the profile's car before anything is created, so those failures leave
// no car behind. The driver is configured only after SpawnAiCar has returned, because that is
// where it gets attached.
DerbyCarAI* DerbyGameMode::SpawnAi(AI::DriverProfile& profile, Platform::SceneObject* spawnPoint) {
    if (!spawnPoint) {
        Platform::Log::Warning(
            Platform::Format("Driver \"{0}\" has no spawn point to start from; not spawned.", profile.Name));
        return nullptr;
    }
    auto* carTemplate = profile.CarTemplate ? profile.CarTemplate->GetComponent<Cars::DerbyCar>() : nullptr;
    if (!carTemplate) {
        Platform::Log::Warning(
            Platform::Format("Driver profile \"{0}\" has no derby car to drive; not spawned.", profile.Name));
        return nullptr;
    }
    Cars::DerbyCar* car = SpawnAiCar(*carTemplate, *spawnPoint, profile.Levels);
    if (!car) return nullptr;
    // Finds the driver that AttachAi has just added. If there is none, the result is null although
    // the car itself is spawned and already listed.
    auto* driver = car->GetComponent<DerbyCarAI>();
    if (!driver) {
        Platform::Log::Warning(Platform::Format(
            "Spawned an AI car that does not have an AI script. Please make sure SpawnAI is overridden in game "
            "mode \"{0}\".",
            Owner().Name));
        return nullptr;
    }
    driver->SetDriverProfile(profile);
    DerbyMission* mission = Mission();
    driver->SetDifficulty(mission ? mission->AIDifficulty : 0.0f);
    // The indicator takes the driver, not the car, so this cannot move into SpawnAiCar beside the
    // minimap registration.
    RegisterCarToHealthIndicator(*driver);
    return driver;
}

// Creates the car through the garage with the profile's upgrade levels, then lists it and attaches
// the driver. Without a GarageManager it returns null and nothing is listed.
Cars::DerbyCar* DerbyGameMode::SpawnAiCar(const Cars::DerbyCar& carTemplate, Platform::SceneObject& spawnPoint,
                                          const Cars::UpgradeLevels& levels) {
    auto* garage = Management::GarageManager::Instance();
    Cars::DerbyCar* car = garage ? garage->SpawnCar(carTemplate, spawnPoint, levels) : nullptr;
    if (!car) return nullptr;
    AddCar(*car);
    RegisterCarToMinimap(*car);
    AttachAi(*car);
    return car;
}

TessaroEngine::Vehicles::AdvancedCar* DerbyGameMode::SpawnPlayerCar() {
    AdvancedCar* car = VmGameMode::SpawnPlayerCar();
    if (!car) return nullptr;
    car->Owner().Name = "Player";
    AddCar(*car);
    if (Gui::CarHudPart* carHud = HudCar(); carHud && carHud->NitroRoot) {
        auto* derbyCar = dynamic_cast<Cars::DerbyCar*>(car);
        // A player car that is not a DerbyCar counts as having no nitro, so the nitro display is
        // hidden for it too.
        carHud->NitroRoot->SetActive(derbyCar && derbyCar->HasNitro);
    }
    if (hudDerby && hudDerby->Minimap) hudDerby->Minimap->SetPlayerCar(car);
    return car;
}

// Enters the car in both lists and binds its events. The duplicate check keeps a car from being
// listed and bound twice, which would make it count twice among the remaining cars.
void DerbyGameMode::AddCar(AdvancedCar& car) {
    Platform::Ref<AdvancedCar> ref(&car);
    if (std::find(spawnedCars.begin(), spawnedCars.end(), ref) != spawnedCars.end()) {
        Platform::Log::Warning(
            Platform::Format("Not adding car \"{0}\" because it has already been added.", car.Owner().Name));
        return;
    }
    spawnedCars.push_back(ref);
    remainingCars.push_back(ref);
    BindCarEvents(car);
}

void DerbyGameMode::RegisterCarToMinimap(AdvancedCar& car) {
    if (hudDerby && hudDerby->Minimap) hudDerby->Minimap->RegisterCar(car);
}

void DerbyGameMode::RegisterCarToHealthIndicator(DerbyCarAI& driver) {
    if (hudDerby && hudDerby->CarHealthIndicator) hudDerby->CarHealthIndicator->RegisterCar(driver);
}

// Holds or releases the field. Computer cars are stopped by disabling their driver component, the
// player by ignoring input; the player's car has no driver at the start and is passed over by that
// test.
void DerbyGameMode::SetCarsEnabled(bool areEnabled) {
    for (const auto& car : spawnedCars) {
        if (!car) continue;
        if (auto* driver = car->GetComponent<DerbyCarAI>()) driver->SetEnabled(areEnabled);
        car->SetBrakeInput(1.0f);
    }
    auto* world = TessaroEngine::Gameplay::WorldManager::Instance();
    if (auto* main = world ? world->MainPlayer() : nullptr) main->ProcessInput = areEnabled;
}

// Runs once per mode: a second call would hold the cars again and start a second routine. Cars
// must be spawned by now, since SetCarsEnabled reaches only those in spawnedCars.
void DerbyGameMode::StartCountdown() {
    if (isCountdownStarted) return;
    isCountdownStarted = true;
    SetCarsEnabled(false);
    StartRoutine(CountdownRoutine());
}

// Suspends at each co_await while the game runs on. The HUD part is tested at every use, so the
// countdown also runs to its end, and releases the cars, without a HUD.
Platform::Routine DerbyGameMode::CountdownRoutine() {
    for (int number = CountdownFrom; number >= 1; --number) {
        if (hudCountdown) hudCountdown->ShowSpriteNumber(number);
        co_await Platform::Seconds(CountdownStepTime);
    }
    ShowCountdownGo();
    OnCountdownFinished();
    co_await Platform::Seconds(CountdownStepTime);
    if (hudCountdown) hudCountdown->Owner().SetActive(false);
}

void DerbyGameMode::ShowCountdownGo() {
    if (hudCountdown) hudCountdown->ShowSpriteGo();
}

void DerbyGameMode::OnCountdownFinished() {
    isCountdownFinished = true;
    SetCarsEnabled(true);
}

}  // namespace Velmora::Gameplay
