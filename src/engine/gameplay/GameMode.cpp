/*
 * Turns a game mode template into a running mode and supplies the steps modes share. SetGameMode
 * copies the template's whole object, finds the mode in the copy, wakes it and, when asked, starts
 * it and tells the listeners. The mode then reads its difficulty from the current mission, hands
 * out spawn points and ends through Finish.
 */
#include "engine/gameplay/GameMode.h"

#include "engine/gameplay/Missions.h"
#include "engine/gameplay/WorldManager.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Gameplay {

void GameMode::Describe(Platform::Fields<GameMode>& fields) { fields.Add("SpawnPoints", &GameMode::SpawnPoints); }

Difficulty GameMode::Difficulty() const {
    if (Mission* current = MissionManager::Mission()) return current->Difficulty;
    Platform::Log::Warning(
        Platform::Format("Game mode \"{0}\" has no mission to take a difficulty from; using Low.", Owner().Name));
    return Gameplay::Difficulty::Low;
}

void GameMode::InternalAwake() {
    mainTimer = std::make_unique<Core::Timer>();
    AwakeGameMode();
}

void GameMode::InternalStart() {
    hasStarted = true;
    SetEnabled(true);
    StartGameMode();
}

void GameMode::Finish() {
    if (hasFinished) return;
    hasFinished = true;
    if (WorldManager* world = WorldManager::Instance()) {
        if (Player* main = world->MainPlayer()) {
            main->ProcessInput = false;
            main->ResetInput();
        }
    }
}

Platform::SceneObject* GameMode::GetAndClaimFreeSpawnPoint() {
    if (!claiming) {
        claiming = true;
        // The list is copied at the first claim, so later changes to SpawnPoints do not alter what
        // is handed out. With two points the calls give entry 0, entry 1, then null with a
        // warning.
        claimable = SpawnPoints;
    }
    if (nextSpawnPoint >= claimable.size()) {
        Platform::Log::Warning(
            Platform::Format("Game mode \"{0}\" has no spawn point left to hand out.", Owner().Name));
        return nullptr;
    }
    return claimable[nextSpawnPoint++].Get();
}

void GameModeManager::SetGameMode(const Gameplay::GameMode& gameModeTemplate, bool autoStart) {
    const Platform::SceneObject& original = gameModeTemplate.Owner();
    // The object may carry several components, so the template's position among them is used to
    // pick its counterpart. This relies on the copy keeping the component order.
    std::size_t index = 0;
    while (index < original.Components().size() && original.Components()[index].get() != &gameModeTemplate) ++index;
    Platform::SceneObject& copy = GetWorld()->Instantiate(original, &Owner(), true);
    auto* made =
        index < copy.Components().size() ? dynamic_cast<Gameplay::GameMode*>(copy.Components()[index].get()) : nullptr;
    if (!made) {
        LogErrorFormat("The copy of game mode \"{0}\" lost its game mode.", original.Name);
        return;
    }
    // Stored before waking, so AwakeGameMode can already reach the mode through its manager.
    gameMode = Platform::Ref<Gameplay::GameMode>(made);
    made->InternalAwake();
    if (autoStart) StartGameMode();
}

void GameModeManager::StartGameMode() {
    Gameplay::GameMode* mode = gameMode.Get();
    if (!mode || mode->HasStarted()) return;
    mode->StartGameMode();
    // Raised after the start step, so listeners receive a mode that has already run it.
    if (OnGameModeStarted.HasSubscribers()) OnGameModeStarted.Raise(*mode);
}

}  // namespace TessaroEngine::Gameplay
