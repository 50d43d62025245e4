// The endless mode's waves: set-up, the tutorial, spawning a wave, the cutscenes and the cutscene mode, and the
// clearing and repair between waves. Scoring, the wave's result and the end of the match are in
// EndlessGameModeScore.cpp.

#include "game/gameplay/modes/EndlessGameMode.h"

#include <algorithm>

#include "engine/camera/CameraManager.h"
#include "engine/camera/FovTuner.h"
#include "engine/core/TessaroCore.h"
#include "engine/gui/HudManager.h"
#include "engine/gui/MenuManager.h"
#include "engine/vehicles/damage/AdvancedCarDamage.h"
#include "engine/vehicles/damage/VehicleDamage.h"
#include "game/ai/AIManager.h"
#include "game/ai/DriverDatabase.h"
#include "game/ai/DriverProfile.h"
#include "game/ai/agents/derby/endless/DerbyEndlessCarAI.h"
#include "game/cars/DerbyCar.h"
#include "game/cars/DerbyCarDamage.h"
#include "game/cars/DerbyCarVisuals.h"
#include "game/cutscenes/Cutscene.h"
#include "game/gui/hud/DerbyHudPart.h"
#include "game/gui/menus/CutsceneControlMenu.h"
#include "game/gui/menus/endless/EndlessTutorialMenu.h"
#include "game/shop/Storage.h"
#include "platform/render/Camera.h"
#include "platform/scene/Clock.h"
#include "platform/scene/World.h"
#include "platform/storage/Preferences.h"

namespace Velmora::Gameplay {

using Cutscenes::Cutscene;
using TessaroEngine::Core::TessaroCore;
using TessaroEngine::Gui::MenuManager;

namespace {

// Wave n gets a difficulty of FirstWaveDifficulty plus DifficultyIncreasePerWave for each wave
// before it. With the default step of 0.05, wave 1 has 0.05 and wave 3 has 0.15.
constexpr float FirstWaveDifficulty = 0.05f;
constexpr float FirstWaveAttackMultiplier = 0.3f;
// The attack multiplier grows the same way: 0.3 in wave 1, 0.4 in wave 3. SpawnOpponent applies no
// upper limit to either value.
constexpr float AttackMultiplierPerWave = 0.05f;
constexpr float ScoreBufferFlushDelay = 3.0f;  ///< s

}  // namespace

void EndlessGameMode::Describe(Platform::Fields<EndlessGameMode>& fields) {
    fields.Add("TextWaveFormat", &EndlessGameMode::TextWaveFormat)
        .Add("DifficultyIncreasePerWave", &EndlessGameMode::DifficultyIncreasePerWave)
        .Add("PlayerHealthRestore", &EndlessGameMode::PlayerHealthRestore);
}

// A flag that was never stored reads as 0, so a new player counts as not having seen the tutorial.
bool EndlessGameMode::TutorialCompleted() { return Shop::Prefs().GetInt(PpKeyTutorialCompleted, 0) == 1; }

void EndlessGameMode::SetTutorialCompleted(bool completed) {
    Platform::Preferences& prefs = Shop::Prefs();
    prefs.SetInt(PpKeyTutorialCompleted, completed ? 1 : 0);
    prefs.Flush();
}

// Sets up the score, the HUD, the cutscenes and the player's car. The opponents come later, from
// StartEndless, once the tutorial question is settled.
void EndlessGameMode::AwakeGameMode() {
    // Must come before the base class wakes, since that is when the flag decides whether the cars
    // are spawned.
    AutoSpawnCars = false;
    DestructionDerbyGameMode::AwakeGameMode();
    RewardCoinsWreckCar = 15;
    // Replaces the tracker made with the object, so it has to happen before the HUD is given its
    // shared pointer. HUD and mode then read the same score.
    scoreTracker = std::make_shared<Gameplay::ScoreTracker>();
    scoreTracker->ResetMultiplierAfterBufferFlush = false;
    scoreTracker->SetScoreBufferFlushDelay(ScoreBufferFlushDelay);
    if (Gui::DerbyHudPart* hud = HudDerby()) {
        hud->SetDisplayMode(Gui::DerbyHudPart::DisplayMode::Endless);
        hud->SetScoreTracker(scoreTracker);
        hud->SetDestructionPositionEnabled(false);
    }
    Platform::World* world = GetWorld();
    // A missing object or component gives an empty reference instead of an error. PlayCutscene
    // later reports it and the wave goes on without the cutscene.
    auto findCutscene = [world](const char* name) {
        Platform::SceneObject* found = world->Find(name);
        return Platform::Ref<Cutscene>(found ? found->GetComponent<Cutscene>() : nullptr);
    };
    opponentDestroyedCutscene = findCutscene("OpponentDestroyedCutscene");
    if (opponentDestroyedCutscene)
        opponentDestroyedCutscene->OnCompleted.Subscribe(this, &EndlessGameMode::OnOpponentDestroyedCutsceneCompleted);
    spawnOpponentCutscene = findCutscene("SpawnOpponentCutscene");
    if (spawnOpponentCutscene)
        spawnOpponentCutscene->OnCompleted.Subscribe(this, &EndlessGameMode::OnSpawnOpponentCutsceneCompleted);
    if (Platform::SceneObject* text = world->Find("TextWave")) {
        textWave = Platform::Ref<Platform::TextMesh>(text->GetComponent<Platform::TextMesh>());
        if (textWave) textWave->Text = Platform::Format(TextWaveFormat, 1);
    }
    // ShowWaveResult hands the finished wave's figures to these objects and combines them into one
    // factor. They are made once and reused for every wave.
    scoreMultipliers = {std::make_shared<HealthScoreMultiplier>(), std::make_shared<TimeScoreMultiplier>(),
                        std::make_shared<BestSmashScoreMultiplier>(), std::make_shared<WaveScoreMultiplier>()};
    SpawnPlayer(true);
}

// Goes straight to wave 1 when the tutorial is done. Otherwise the game is paused, and
// OnTutorialMenuClosed must run to lift the pause and start the match.
void EndlessGameMode::StartGameMode() {
    DestructionDerbyGameMode::StartGameMode();
    if (Platform::Camera* camera = Platform::Camera::Main(*GetWorld()))
        camFovTuner =
            Platform::Ref<TessaroEngine::Cameras::FovTuner>(camera->GetComponent<TessaroEngine::Cameras::FovTuner>());
    if (TutorialCompleted()) {
        StartEndless();
        return;
    }
    TessaroCore::SetPaused(true);
    auto* menus = MenuManager::Instance();
    auto* tutorial = menus ? menus->ActivateMenu<Gui::EndlessTutorialMenu>() : nullptr;
    // Without the tutorial's pages the match starts as if they had been read.
    if (tutorial)
        tutorial->OnClosed.Subscribe(this, &EndlessGameMode::OnTutorialMenuClosed);
    else
        OnTutorialMenuClosed();
}

// Reached from the menu's event or called directly when there is no menu, so the menu is looked up
// again and may be absent.
void EndlessGameMode::OnTutorialMenuClosed() {
    if (auto* menus = MenuManager::Instance())
        if (auto* tutorial = menus->GetMenu<Gui::EndlessTutorialMenu>())
            tutorial->OnClosed.Unsubscribe(this, &EndlessGameMode::OnTutorialMenuClosed);
    // A second call must not spawn wave 1 again on top of a running match.
    if (started) return;
    TessaroCore::SetPaused(false);
    SetTutorialCompleted(true);
    StartEndless();
}

void EndlessGameMode::UpdateGameMode() {
    // Until StartEndless has run, the base class is not updated either, so its match rules do not
    // act while the opponents are still absent.
    if (!started) return;
    DestructionDerbyGameMode::UpdateGameMode();
    // The clock also runs during the opening cutscene, but BeginWave replaces waveResult, so that
    // time is not counted in the wave.
    waveResult.ElapsedTime += Time().DeltaTime();
}

void EndlessGameMode::SetCurrentWave(int wave) {
    currentWave = wave;
    if (textWave) textWave->Text = Platform::Format(TextWaveFormat, wave);
    if (Gui::DerbyHudPart* hud = HudDerby(); hud && hud->TextWave) hud->TextWave->Text = std::to_string(wave);
}

void EndlessGameMode::StartEndless() {
    started = true;
    // The number must be set before the wave is spawned: SpawnOpponent derives difficulty, attack
    // strength and roof number from it.
    SetCurrentWave(1);
    SpawnWave();
}

// Fills the wave from spawn point 1 upwards, as point 0 belongs to the player. The list of the
// previous wave is emptied first, which also makes its driver profiles available again.
void EndlessGameMode::SpawnWave() {
    spawnedAi.clear();
    int points = static_cast<int>(SpawnPoints.size());
    // With 3 spawn points the wave has 2 cars. With none the count is -1: the loop does not run
    // and the warning prints 0.
    int count = std::min(WaveSize, points - 1);
    if (count < WaveSize)
        Platform::Log::Warning(Platform::Format(
            "The endless mode needs {0} spawn points (the player's and {1} for a wave) but has {2}; a wave has {3} "
            "cars.",
            WaveSize + 1, WaveSize, points, std::max(count, 0)));
    for (int i = 1; i <= count; ++i)
        if (Platform::SceneObject* point = SpawnPoints[static_cast<std::size_t>(i)].Get()) SpawnOpponent(*point);
    // Each driver was set up in SpawnOpponent before the later ones existed, so the set-up is
    // repeated once the whole wave is in the list.
    for (const auto& driver : spawnedAi)
        if (driver) driver->SetupRelationships();
    // When the cutscene plays, its completion event calls BeginWave. When it can't, the wave
    // begins here, or the drivers would stay disabled.
    if (!PlayCutscene(spawnOpponentCutscene.Get())) BeginWave();
}

// Spawns one car with a random driver profile that no other driver of this wave has, then scales
// it to the current wave. Returns null, with nothing added to spawnedAi, when no profile is left
// or no endless driver results.
EndlessGameMode::EndlessDriver* EndlessGameMode::SpawnOpponent(Platform::SceneObject& spawnPoint) {
    auto* ai = AI::AIManager::Instance();
    std::vector<AI::DriverProfile*> candidates;
    if (ai && ai->DriverDatabase)
        for (const auto& profile : ai->DriverDatabase->DriverProfiles) {
            if (!profile) continue;
            bool taken = std::any_of(spawnedAi.begin(), spawnedAi.end(), [&](const Platform::Ref<EndlessDriver>& d) {
                return d && d->DriverProfile.Get() == profile.Get();
            });
            if (!taken) candidates.push_back(profile.Get());
        }
    if (candidates.empty()) {
        Platform::Log::Warning(
            Platform::Format("No driver profile is left for spawn point \"{0}\"; the wave has {1} cars.",
                             spawnPoint.Name, spawnedAi.size()));
        return nullptr;
    }
    // The upper bound has to be exclusive: with 3 candidates the valid picks are 0 to 2.
    int pick = GetWorld()->Random.Range(0, static_cast<int>(candidates.size()));
    // AttachAi puts an EndlessDriver on the car, which is what this cast expects. It gives null
    // for a failed spawn as well.
    auto* driver = dynamic_cast<EndlessDriver*>(SpawnAi(*candidates[static_cast<std::size_t>(pick)], &spawnPoint));
    if (!driver) return nullptr;
    int wave = currentWave;
    float difficulty = DifficultyIncreasePerWave * static_cast<float>(wave - 1) + FirstWaveDifficulty;
    driver->SetDifficulty(difficulty);
    driver->SetupRelationships();
    // The driver waits here until SetAiEnabled releases it, after the cutscene and the countdown.
    driver->SetEnabled(false);
    Platform::Log::Info("Difficulty of " + driver->Owner().Name + " set to " + Platform::Format("{0}", difficulty));
    auto* car = driver->GetComponent<Cars::DerbyCar>();
    // The driver is not in the list yet, so the size plus one numbers the cars from 1.
    driver->Owner().Name = "OpponentCar" + std::to_string(spawnedAi.size() + 1);
    if (Cars::DerbyCarVisuals* visuals = car ? car->VehicleVisuals() : nullptr) {
        visuals->SetRoofNumberPlateEnabled(true);
        visuals->SetRoofNumberPlateText(std::to_string(wave));
    }
    // The qualified call picks the accessor of the Vehicle base; the car's own, used in ClearWave,
    // returns a DerbyCarDamage.
    if (TessaroEngine::Vehicles::VehicleDamage* damage = car ? car->Vehicle::VehicleDamage() : nullptr)
        damage->AttackDamageMultiplier =
            static_cast<float>(wave - 1) * AttackMultiplierPerWave + FirstWaveAttackMultiplier;
    spawnedAi.emplace_back(driver);
    return driver;
}

void EndlessGameMode::AttachAi(AdvancedCar& car) { car.Owner().AddComponent<EndlessDriver>(); }

// On success the completion handler of the cutscene carries the wave on; on false the caller must
// do so itself. A refused cutscene leaves the cutscene mode untouched.
bool EndlessGameMode::PlayCutscene(Cutscene* cutscene) {
    if (!cutscene || !cutscene->StepsRoot) {
        Platform::Log::Warning(cutscene ? "The cutscene \"" + cutscene->Owner().Name + "\" has no steps; skipped."
                                        : std::string("A cutscene of the endless mode is missing; skipped."));
        return false;
    }
    // Switched on before Play, so that the completion handler's switch back always comes after it.
    SetCutsceneModeEnabled(true);
    activeCutscene = Platform::Ref<Cutscene>(cutscene);
    cutscene->Play();
    return true;
}

// Switches everything that would disturb a cutscene in one go, and back again with false. The
// second call also ends the invincibility that OnWaveCompleted gave the player's car.
void EndlessGameMode::SetCutsceneModeEnabled(bool enabled) {
    cutsceneMode = enabled;
    bool off = !enabled;
    if (auto* hud = TessaroEngine::Gui::HudManager::Instance()) hud->SetHudEnabled(off);
    SetPlayerCameraEnabled(off);
    if (camFovTuner) camFovTuner->SetEnabled(off);
    SetAiEnabled(off);
    AutoFlipPlayerCar = off;
    if (Cars::DerbyCar* player = PlayerCar())
        if (TessaroEngine::Vehicles::VehicleDamage* damage = player->Vehicle::VehicleDamage())
            damage->IsInvincible = enabled;
    IsRespawningAllowed = off;
    auto* menus = MenuManager::Instance();
    if (enabled) {
        auto* control = menus ? menus->ActivateMenu<Gui::CutsceneControlMenu>() : nullptr;
        if (control && control->ButtonSkip) {
            // Removing the handler first keeps a single subscription however many cutscenes use
            // the same button.
            control->ButtonSkip->OnClicked.Unsubscribe(this, &EndlessGameMode::OnButtonSkipCutsceneClicked);
            control->ButtonSkip->OnClicked.Subscribe(this, &EndlessGameMode::OnButtonSkipCutsceneClicked);
        }
    } else if (menus && dynamic_cast<Gui::CutsceneControlMenu*>(menus->ActiveMenu())) {
        // Only the cutscene's own menu is closed; another menu that has become active stays open.
        menus->DeactivateMenu();
    }
    MenuManager::SetUseHardwareBackButton(off);
}

// Called both when cutscene mode changes and when the countdown ends. Whichever hold ends last
// finds the other one gone and lets the drivers go.
void EndlessGameMode::SetAiEnabled(bool enabled) {
    // The start countdown holds the drivers too: they drive only once neither holds them.
    bool drive = enabled && (!UseCountdown || IsCountdownFinished());
    for (const auto& driver : spawnedAi)
        if (driver) driver->SetEnabled(drive);
}

void EndlessGameMode::OnCountdownFinished() {
    DestructionDerbyGameMode::OnCountdownFinished();
    // If a cutscene is still playing, the drivers stay held and SetCutsceneModeEnabled(false)
    // releases them later.
    SetAiEnabled(!cutsceneMode);
}

// Switching the camera on also aims it at the player's car again, because OnWaveCompleted may have
// turned it to a wreck. Without a COM object the car itself is the target.
void EndlessGameMode::SetPlayerCameraEnabled(bool enabled) {
    auto* cameras = TessaroEngine::Cameras::CameraManager::Instance();
    TessaroEngine::Cameras::CameraInterface* view = cameras ? cameras->CameraInterface() : nullptr;
    if (!view) return;
    if (enabled)
        if (Cars::DerbyCar* player = PlayerCar()) view->SetTarget(player->COM ? player->COM.Get() : &player->Owner());
    view->SetEnabled(enabled);
}

void EndlessGameMode::OnButtonSkipCutsceneClicked(TessaroEngine::Gui::GuiComponent& /*sender*/) {
    if (activeCutscene) activeCutscene->Skip();
}

void EndlessGameMode::OnSpawnOpponentCutsceneCompleted(Cutscene& /*cutscene*/) { BeginWave(); }

void EndlessGameMode::BeginWave() {
    SetCutsceneModeEnabled(false);
    ResetRespawnStationaryTime();
    // Clears score, best hit and time of the last wave. The two flags below let OnWaveCompleted
    // and ShowWaveResult act once more.
    waveResult = EndlessWaveResult{};
    waveEnding = false;
    waveResultShown = false;
}

void EndlessGameMode::OnOpponentDestroyedCutsceneCompleted(Cutscene& /*cutscene*/) { ClearWave(); }

void EndlessGameMode::ClearWave() {
    SetCutsceneModeEnabled(false);
    // Works on a copy, so a change to spawnedAi while a car is destroyed cannot upset the loop.
    std::vector<Platform::Ref<EndlessDriver>> drivers = spawnedAi;
    for (const auto& driver : drivers)
        if (driver)
            if (auto* car = driver->GetComponent<AdvancedCar>()) DestroyCar(*car);
    spawnedAi.clear();
    if (Cars::DerbyCar* player = PlayerCar()) {
        if (Cars::DerbyCarDamage* damage = player->VehicleDamage()) {
            // With the default share of 0.25, a car at 40 of 100 health goes to 65.
            damage->SetHealth(damage->Health() + damage->MaxHealth() * PlayerHealthRestore);
            damage->RepairWheels();
        }
    }
    // The match may have ended during the cutscene. The wrecks are cleared all the same, but no
    // new wave follows.
    if (HasFinished()) return;
    SpawnWave();
}

void EndlessGameMode::RespawnCar(AdvancedCar& car) {
    // The player returns to point 0, which SpawnWave leaves free of opponents. Other cars, or a
    // missing point 0, use the base class's choice of place.
    if (IsPlayerCar(&car) && !SpawnPoints.empty() && SpawnPoints[0]) {
        DerbyGameMode::RespawnCar(car, *SpawnPoints[0]);
        return;
    }
    DerbyGameMode::RespawnCar(car);
}

}  // namespace Velmora::Gameplay
