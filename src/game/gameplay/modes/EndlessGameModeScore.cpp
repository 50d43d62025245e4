// The endless mode's score and results: points for the player's hits and wrecks, the end of a wave in slow motion,
// the wave's bonuses and result screen, and the end of the match with its pay, game-over screen and leaderboard.

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraManager.h"
#include "engine/gui/MenuManager.h"
#include "engine/vehicles/damage/VehicleDamage.h"
#include "game/cars/DerbyCar.h"
#include "game/cars/DerbyCarDamage.h"
#include "game/gameplay/DerbyMission.h"
#include "game/gameplay/modes/EndlessGameMode.h"
#include "game/gui/menus/endless/EndlessGameOverMenu.h"
#include "game/gui/menus/endless/EndlessWaveResultMenu.h"
#include "game/social/GameService.h"
#include "game/social/GameServiceManager.h"

namespace Velmora::Gameplay {

using TessaroEngine::Gui::MenuManager;

namespace {

constexpr float SmashScoreThreshold = 1.0f;  ///< a hit must deal more to score
constexpr float WaveEndSlowMotion = 2.0f;    ///< s of real time, about
constexpr float WaveEndChangeSpeed = 5.0f;

}  // namespace

// Scores the hits dealt by the player's car. The base class handles each collision first, even
// those that score nothing.
void EndlessGameMode::OnCarCollision(const DamageInformation& info) {
    DestructionDerbyGameMode::OnCarCollision(info);
    // What the leaderboard got is what the screens show: after the finish nothing scores.
    if (HasFinished() || !IsPlayerCar(info.Inflicter.Get()) || info.Damage <= SmashScoreThreshold) return;
    // Ten points per unit of damage, rounded to the nearest integer: 12.34 gives 123. In the
    // default rounding mode halves go to the even number, so 1.25 gives 12.
    AddScore(static_cast<int>(std::nearbyint(info.Damage * static_cast<float>(ScorePerDamage))));
    waveResult.HighestSmashDamage = std::max(waveResult.HighestSmashDamage, info.Damage);
}

// Keeps two sums: the tracker holds the match's score, waveResult only this wave's. ShowWaveResult
// needs the second to apply the bonus to the wave alone.
void EndlessGameMode::AddScore(int score) {
    scoreTracker->AddScore(score);
    waveResult.Score += score;
}

// Handles a wreck without calling the base class. The player's wreck ends the match; an opponent's
// pays its reward and may end the wave.
void EndlessGameMode::OnCarBroke(const DamageInformation& info) {
    if (HasFinished()) return;
    auto* receiver = dynamic_cast<AdvancedCar*>(info.Receiver.Get());
    if (!receiver) return;
    Platform::Ref<AdvancedCar> ref(receiver);
    // Wrecks of cars that this mode did not spawn, or no longer lists, are ignored.
    if (std::find(spawnedCars.begin(), spawnedCars.end(), ref) == spawnedCars.end()) return;
    // Kept for OnWaveCompleted, which turns the camera to the last wreck.
    brokenCar = ref;
    // Has to come before the count of remainingCars below, so that this wreck is no longer among
    // them.
    RemoveCar(*receiver);
    if (IsPlayerCar(receiver)) {
        Finish();
        return;
    }
    AddCarWreckedReward(info);
    // The 500 points need the player as the one who dealt the damage; AddCarWreckedReward is
    // called for each opponent's wreck.
    if (IsPlayerCar(info.Inflicter.Get())) AddScore(ScorePerCarWrecked);
    // The player's own wreck has returned above, so the one car left is the player's: a full wave
    // goes from 4 cars to 1 with the third wreck.
    if (remainingCars.size() == 1) OnWaveCompleted();
}

void EndlessGameMode::OnWaveCompleted() {
    if (HasFinished() || waveEnding) return;
    // Stays set until BeginWave, so the slow motion starts once a wave.
    waveEnding = true;
    if (Cars::DerbyCar* player = PlayerCar())
        if (TessaroEngine::Vehicles::VehicleDamage* damage = player->Vehicle::VehicleDamage())
            damage->IsInvincible = true;
    auto* cameras = TessaroEngine::Cameras::CameraManager::Instance();
    if (TessaroEngine::Cameras::CameraInterface* view = cameras ? cameras->CameraInterface() : nullptr)
        if (AdvancedCar* wreck = brokenCar.Get()) view->SetTarget(wreck->COM ? wreck->COM.Get() : &wreck->Owner());
    // The result waits for the end of the slow motion. If the match finishes meanwhile,
    // OpenGameOverMenu shows it sooner and this later call returns at once.
    SlowDownTime(WaveEndSlowMotion, WaveEndChangeSpeed, [this] { ShowWaveResult(); });
}

void EndlessGameMode::ShowWaveResult() {
    // Once a wave: a retirement or a disqualification during the slow motion asks for it a second time.
    if (waveResultShown) return;
    waveResultShown = true;
    waveResult.WaveReached = currentWave;
    // Stays 0 without a player's car, without its damage component or with a maximum of 0, which
    // also avoids a division by zero.
    float health = 0.0f;
    if (Cars::DerbyCar* player = PlayerCar())
        if (Cars::DerbyCarDamage* damage = player->VehicleDamage(); damage && damage->MaxHealth() > 0.0f)
            health = damage->Health() / damage->MaxHealth();
    waveResult.HealthLeftNormalized = std::clamp(health, 0.0f, 1.0f);
    for (const auto& multiplier : scoreMultipliers) multiplier->Result = waveResult;
    float combined = ScoreMultiplier::GetCombinedMultiplier(scoreMultipliers);
    auto waveScore = static_cast<float>(waveResult.Score);
    int previous = scoreTracker->Score();
    // The tracker already received the wave's points through AddScore, so only the difference is
    // added. With 1000 wave points, a factor of 1.5 and 3000 before, the total is 1500 - 1000 +
    // 3000 = 3500. Fractions round up.
    auto total = static_cast<int>(std::ceil(waveScore * combined - waveScore + static_cast<float>(previous)));
    scoreTracker->SetScore(total, false);
    Platform::Log::Info(Platform::Format("Wave score without multipliers: {0}", waveScore));
    Platform::Log::Info(Platform::Format("Wave score with multipliers: {0}", waveScore * combined));
    Platform::Log::Info(Platform::Format("Difference (bonus score): {0}", waveScore * combined - waveScore));
    Platform::Log::Info(Platform::Format("Highscore: {0} > {1}", previous, total));
    auto* menus = MenuManager::Instance();
    auto* menu = menus ? menus->ActivateMenu<Gui::EndlessWaveResultMenu>() : nullptr;
    if (!menu) {
        Platform::Log::Warning("The menus of this scene have no EndlessWaveResultMenu; the wave goes on without it.");
        // Without the menu no closing event would come, so the handler is called directly to keep
        // the match moving.
        OnWaveResultMenuClosed();
        return;
    }
    // Set while the screen is open: OpenGameOverMenu reads it to tell whether a closing event is
    // still to come.
    waveResultMenu = Platform::Ref<TessaroEngine::Gui::Menu>(menu);
    menu->OnClosed.Unsubscribe(this, &EndlessGameMode::OnWaveResultMenuClosed);
    menu->OnClosed.Subscribe(this, &EndlessGameMode::OnWaveResultMenuClosed);
    menu->Show(previous, waveResult, scoreMultipliers);
}

// Decides what follows the result: the next wave while the match runs, the game-over screen once
// it has finished.
void EndlessGameMode::OnWaveResultMenuClosed() {
    if (TessaroEngine::Gui::Menu* menu = waveResultMenu.Get())
        menu->OnClosed.Unsubscribe(this, &EndlessGameMode::OnWaveResultMenuClosed);
    waveResultMenu.Reset();
    if (!HasFinished()) {
        // Raised before the wrecks are cleared, as ClearWave goes on to SpawnWave, which needs the
        // new number.
        SetCurrentWave(currentWave + 1);
        if (!PlayCutscene(opponentDestroyedCutscene.Get())) ClearWave();
        return;
    }
    OpenEndlessGameOverMenu();
}

void EndlessGameMode::Finish() {
    if (HasFinished()) return;
    DestructionDerbyGameMode::Finish();
    // A copy again, so the loop does not depend on remainingCars staying unchanged while events
    // are unbound.
    std::vector<Platform::Ref<AdvancedCar>> cars = remainingCars;
    for (const auto& car : cars)
        if (car) UnbindCarEvents(*car);
}

// Pays for the wave reached, even if it was not won: ending in wave 4 gives 800 coins and 600 XP.
void EndlessGameMode::UpdatePlayerRewards() {
    rewards.CompletionMoney = currentWave * RewardCoinsPerWave;
    rewards.XpGained = currentWave * RewardXpPerWave;
}

// Expects a finished match, since otherwise closing the result would start another wave. A result
// not yet shown is shown first, and its closing leads to the game-over screen.
void EndlessGameMode::OpenGameOverMenu() {
    // Read before ShowWaveResult, which sets the flag itself.
    bool alreadyShown = waveResultShown;
    ShowWaveResult();
    // The wave's result was on screen already: its closing opens the game-over screen, or now when it has closed.
    if (alreadyShown && !waveResultMenu) OpenEndlessGameOverMenu();
    // Comes after ShowWaveResult so that the score sent includes the wave's bonus.
    SubmitScore();
}

void EndlessGameMode::OpenEndlessGameOverMenu() {
    // Several paths lead here, and the screen must be opened and filled only once.
    if (gameOverOpened) return;
    gameOverOpened = true;
    auto* menus = MenuManager::Instance();
    auto* menu = menus ? menus->ActivateMenu<Gui::EndlessGameOverMenu>() : nullptr;
    if (!menu) {
        Platform::Log::Warning("The menus of this scene have no EndlessGameOverMenu.");
        return;
    }
    menu->Fill(rewards, currentWave, scoreTracker->Score());
}

void EndlessGameMode::SubmitScore() {
    DerbyMission* mission = Mission();
    Social::Leaderboard* leaderboard = mission ? mission->Leaderboard.Get() : nullptr;
    Social::GameService* service = Social::GameServiceManager::GameService();
    // Without a leaderboard, a service or a signed-in player the score is not sent, and the match
    // ends normally.
    if (!leaderboard || !service || !service->IsSignedIn()) return;
    int score = scoreTracker->Score();
    Platform::Log::Info(Platform::Format("Submitting {0} score to leaderboard {1}", score, leaderboard->ToString()));
    service->SubmitScore(score, *leaderboard);
}

}  // namespace Velmora::Gameplay
