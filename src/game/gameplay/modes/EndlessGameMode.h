#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/cutscenes/Cutscene.h"
#include "game/gameplay/modes/DestructionDerbyGameMode.h"
#include "game/gameplay/score/ScoreMultipliers.h"
#include "game/gameplay/score/ScoreTracker.h"

namespace TessaroEngine::Cameras {
class FovTuner;
}
namespace TessaroEngine::Gui {
class GuiComponent;
}
namespace Velmora::AI::Agents::Derby::Endless {
class DerbyEndlessCarAI;
}

namespace Velmora::Gameplay {

/// Waves of three computer cars, each introduced by a cutscene and stronger than the one before. A wave ends when
/// its three cars are wrecks: slow motion, the wave's result with its bonuses, a cutscene that clears the wrecks, a
/// partly repaired player's car and the next wave. The match ends with the player's wreck or disqualification,
/// pays by the waves reached and sends the score to the mission's leaderboard. A first play shows the tutorial
/// pages before wave 1.
class EndlessGameMode : public DestructionDerbyGameMode {
public:
    using EndlessDriver = AI::Agents::Derby::Endless::DerbyEndlessCarAI;

    static constexpr const char* PpKeyTutorialCompleted = "ENDLESS_TUTORIAL_COMPLETED";
    static constexpr int ScorePerDamage = 10;
    static constexpr int ScorePerCarWrecked = 500;
    static constexpr int RewardCoinsPerWave = 200;
    static constexpr int RewardXpPerWave = 150;
    static constexpr int WaveSize = 3;  ///< cars a wave, on spawn points 1 to 3

    std::string TextWaveFormat = "ROUND: {0}";
    float DifficultyIncreasePerWave = 0.05f;
    float PlayerHealthRestore = 0.25f;  ///< share of the maximum health given back between waves

    static void Describe(Platform::Fields<EndlessGameMode>& fields);

    std::string GetKeyPrefix() const override { return "DERBY_ENDLESS"; }
    bool HasRankings() const override { return false; }

    /// The stored flag "ENDLESS_TUTORIAL_COMPLETED"; setting it writes the preferences at once.
    static bool TutorialCompleted();
    static void SetTutorialCompleted(bool completed);

    int CurrentWave() const { return currentWave; }
    void SetCurrentWave(int wave);
    bool IsStarted() const { return started; }
    bool IsCutsceneModeEnabled() const { return cutsceneMode; }
    const EndlessWaveResult& WaveResult() const { return waveResult; }
    Gameplay::ScoreTracker& ScoreTracker() const { return *scoreTracker; }
    const std::vector<std::shared_ptr<ScoreMultiplier>>& ScoreMultipliers() const { return scoreMultipliers; }
    const std::vector<Platform::Ref<EndlessDriver>>& SpawnedAi() const { return spawnedAi; }
    Cutscenes::Cutscene* SpawnOpponentCutscene() const { return spawnOpponentCutscene.Get(); }
    Cutscenes::Cutscene* OpponentDestroyedCutscene() const { return opponentDestroyedCutscene.Get(); }
    Cutscenes::Cutscene* ActiveCutscene() const { return activeCutscene.Get(); }

    void StartEndless();
    void SpawnWave();
    EndlessDriver* SpawnOpponent(Platform::SceneObject& spawnPoint);
    /// Plays a cutscene in cutscene mode; false (with a warning) for a missing one or one without steps, which the
    /// caller counts as completed at once.
    bool PlayCutscene(Cutscenes::Cutscene* cutscene);
    void SetCutsceneModeEnabled(bool enabled);
    /// The wave's drivers drive only while neither a cutscene nor the start countdown holds them.
    void SetAiEnabled(bool enabled);
    void SetPlayerCameraEnabled(bool enabled);
    void AddScore(int score);
    void OnWaveCompleted();
    /// Once a wave: the bonuses go into the score and the wave's result screen opens.
    void ShowWaveResult();

    void AttachAi(AdvancedCar& car) override;
    void RespawnCar(AdvancedCar& car) override;
    void Finish() override;
    void OpenGameOverMenu() override;

protected:
    void AwakeGameMode() override;
    void StartGameMode() override;
    void UpdateGameMode() override;
    void UpdateRankings() override {}
    void UpdatePlayerRewards() override;
    void OnCountdownFinished() override;
    void OnCarCollision(const DamageInformation& info) override;
    void OnCarBroke(const DamageInformation& info) override;

private:
    void OnSpawnOpponentCutsceneCompleted(Cutscenes::Cutscene& cutscene);
    void OnOpponentDestroyedCutsceneCompleted(Cutscenes::Cutscene& cutscene);
    /// The wave's cars are in: the fight and the wave's clock start.
    void BeginWave();
    /// The wrecks are gone: the player's car is partly repaired and the next wave comes.
    void ClearWave();
    void OnTutorialMenuClosed();
    void OnWaveResultMenuClosed();
    void OnButtonSkipCutsceneClicked(TessaroEngine::Gui::GuiComponent& sender);
    void OpenEndlessGameOverMenu();
    void SubmitScore();

    Platform::Ref<Cutscenes::Cutscene> spawnOpponentCutscene;
    Platform::Ref<Cutscenes::Cutscene> opponentDestroyedCutscene;
    Platform::Ref<Cutscenes::Cutscene> activeCutscene;
    std::vector<Platform::Ref<EndlessDriver>> spawnedAi;
    Platform::Ref<AdvancedCar> brokenCar;
    Platform::Ref<TessaroEngine::Cameras::FovTuner> camFovTuner;
    Platform::Ref<Platform::TextMesh> textWave;
    Platform::Ref<TessaroEngine::Gui::Menu> waveResultMenu;
    std::shared_ptr<Gameplay::ScoreTracker> scoreTracker = std::make_shared<Gameplay::ScoreTracker>();
    std::vector<std::shared_ptr<ScoreMultiplier>> scoreMultipliers;
    EndlessWaveResult waveResult;
    int currentWave = 1;
    bool started = false;
    bool cutsceneMode = false;
    bool waveEnding = false;       ///< the wave's last car is a wreck; its result is coming or shown
    bool waveResultShown = false;  ///< the current wave's result has been shown (and its bonus paid)
    bool gameOverOpened = false;
};

}  // namespace Velmora::Gameplay
