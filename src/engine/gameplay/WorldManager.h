#pragma once

#include <string>
#include <vector>

#include "engine/core/Manager.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Gameplay {

/// Something a controller can take over and feed with input: vehicles are controllables.
class Controllable : public Platform::Component {
public:
    /// The controllable has been taken over.
    virtual void Enter() {}
    /// The controllable has been let go.
    virtual void Leave() {}
};

/// Takes over a controllable and drives it from its input once a frame, while ProcessInput is on.
class Controller : public Platform::Component {
public:
    bool ProcessInput = true;  ///< input is read and passed on only while true

    Controllable* GetControllable() const { return controllable.Get(); }
    /// Lets the old controllable go (Leave), then takes the new one (Enter).
    void SetControllable(Controllable* newControllable);
    /// The controlled object, or the controller's own when it controls nothing.
    virtual Platform::SceneObject& GetTransform() const;
    /// Forgets any input held.
    virtual void ResetInput() {}

    static void Describe(Platform::Fields<Controller>& fields);

protected:
    void OnFrame() override;
    /// Reads input and drives the controllable.
    virtual void UpdateInput() {}

private:
    Platform::Ref<Controllable> controllable;
};

/// The framework's player: the game's input controller extends it.
class Player : public Controller {};

/// Describes one scene's world: its players (the first is the main one), its lights, three layers, its ground and
/// whether it runs a mission's game mode. Players are made on request under the core's "Players" root.
class WorldManager : public Core::Manager<WorldManager> {
public:
    Platform::Ref<Platform::SceneObject> WorldRoot;  ///< nothing reads it
    Platform::Ref<Platform::MeshRenderer> Ground;    ///< its bounds give the playing area
    bool IsGameplayScene = false;                    ///< the scene runs a mission's game mode
    std::vector<Platform::Ref<Platform::Light>> Lights;
    Platform::Ref<Platform::Light> DirectionalLight;

    static void Describe(Platform::Fields<WorldManager>& fields);
    bool IsPersistentManager() const override { return false; }

    int PropLayer() const { return propLayer; }
    int WorldLayer() const { return worldLayer; }
    int FloorLayer() const { return floorLayer; }
    /// The scene's players in the order they were made.
    std::vector<Player*> Players() const;
    /// The first player, or null.
    Player* MainPlayer() const;
    /// The core's "Players" root.
    static Platform::SceneObject* PlayersTransform();

    /// A new object "Player1", "Player2"... under the players' root at the world origin, with a T on it.
    template <class T>
    T* AddPlayer() {
        T* player = &NewPlayerObject().template AddComponent<T>();
        players.emplace_back(player);
        return player;
    }
    /// The same, placed at the spawn point.
    template <class T>
    T* AddPlayer(const Platform::SceneObject& spawnPoint) {
        T* player = AddPlayer<T>();
        player->Owner().SetPose(spawnPoint.Position(), spawnPoint.Rotation());
        return player;
    }
    /// The player at the index as a T; null past the end, for an empty entry, or (with a warning) for another type.
    template <class T>
    T* GetPlayer(int index) const {
        if (index < 0 || index >= static_cast<int>(players.size())) return nullptr;
        Player* player = players[static_cast<std::size_t>(index)].Get();
        if (!player) return nullptr;
        T* typed = dynamic_cast<T*>(player);
        if (!typed)
            LogWarningFormat("Player {0} is a {1}, not a {2}.", index, player->Type().Name(),
                             Platform::TypeOf<T>().Name());
        return typed;
    }

protected:
    void AwakeManager() override;

private:
    Platform::SceneObject& NewPlayerObject();

    std::vector<Platform::Ref<Player>> players;
    int propLayer = -1;
    int worldLayer = -1;
    int floorLayer = -1;
};

}  // namespace TessaroEngine::Gameplay
