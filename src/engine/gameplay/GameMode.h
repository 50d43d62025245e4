#pragma once

// Gameplay: what the framework knows of a game. A scene's WorldManager describes its world and players, a
// GameMode runs the rules of one game in it (made, woken and started by the scene's GameModeManager), and the
// persistent MissionManager carries the chosen mission from the menus into its level, starts the mission's game
// mode there and saves its completion, after which the AchievementManager checks every achievement.

#include <memory>
#include <vector>

#include "engine/core/Manager.h"
#include "engine/core/Timer.h"
#include "platform/base/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Gameplay {

enum class Difficulty { Low = 0, Medium = 1, High = 2 };

}  // namespace TessaroEngine::Gameplay

template <>
struct Platform::EnumNames<TessaroEngine::Gameplay::Difficulty> {
    static std::span<const std::pair<std::string_view, TessaroEngine::Gameplay::Difficulty>> Values() {
        using TessaroEngine::Gameplay::Difficulty;
        static constexpr std::pair<std::string_view, Difficulty> values[] = {
            {"Low", Difficulty::Low}, {"Medium", Difficulty::Medium}, {"High", Difficulty::High}};
        return values;
    }
};

namespace TessaroEngine::Gameplay {

/// The rules of one game in a scene. It owns a main timer (made when it wakes, not started), hands out its spawn
/// points one by one, updates every frame while enabled, and finishes once, stopping the main player's input.
class GameMode : public Platform::Component {
public:
    std::vector<Platform::Ref<Platform::SceneObject>> SpawnPoints;  ///< where cars are spawned, in order

    static void Describe(Platform::Fields<GameMode>& fields);

    Core::Timer* MainTimer() const { return mainTimer.get(); }
    /// Set only by InternalStart, which the manager does not call.
    bool HasStarted() const { return hasStarted; }
    bool PlayerWon() const { return playerWon; }
    bool HasFinished() const { return hasFinished; }
    /// The current mission's difficulty; Low (with a warning) without a mission.
    Gameplay::Difficulty Difficulty() const;

    /// Makes the main timer, then AwakeGameMode.
    void InternalAwake();
    /// Marks the mode started, enables it and starts it.
    void InternalStart();
    /// Begins play.
    virtual void StartGameMode() {}

protected:
    /// Runs once, when the mode has been made and its timer exists.
    virtual void AwakeGameMode() {}
    /// The per-frame work of the mode, from the moment it exists.
    virtual void UpdateGameMode() = 0;
    /// Ends the mode once. Subclasses extend it, calling this first.
    virtual void Finish();
    /// The next spawn point, each handed out once in order; null once all are out.
    Platform::SceneObject* GetAndClaimFreeSpawnPoint();

    void OnFrame() override { UpdateGameMode(); }

    std::unique_ptr<Core::Timer> mainTimer;
    bool playerWon = false;
    bool hasFinished = false;

private:
    bool hasStarted = false;
    bool claiming = false;
    std::size_t nextSpawnPoint = 0;
    std::vector<Platform::Ref<Platform::SceneObject>> claimable;
};

/// Makes the scene's game mode from a template, wakes it, starts it when asked and tells who listens.
class GameModeManager : public Core::Manager<GameModeManager> {
public:
    Platform::Event<Gameplay::GameMode&> OnGameModeStarted;

    bool IsPersistentManager() const override { return false; }

    /// The current game mode, or null.
    Gameplay::GameMode* GameMode() const { return gameMode.Get(); }
    /// The current game mode when it is a T.
    template <class T>
    T* GetGameMode() const {
        return dynamic_cast<T*>(gameMode.Get());
    }
    /// Makes a copy of the template under this manager (keeping its world placement), wakes it and, when asked,
    /// starts it. An earlier mode is not destroyed; it ends with its scene.
    virtual void SetGameMode(const Gameplay::GameMode& gameModeTemplate, bool autoStart = true);
    /// Runs the mode's start step and tells OnGameModeStarted. The mode's enabled state is left as it is.
    void StartGameMode();

private:
    Platform::Ref<Gameplay::GameMode> gameMode;
};

}  // namespace TessaroEngine::Gameplay
