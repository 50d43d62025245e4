#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/gameplay/GameMode.h"
#include "game/cars/DerbyCar.h"
#include "game/gui/hud/CarHudPart.h"
#include "platform/physics/Contact.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Vehicles {
class AdvancedCar;
class Vehicle;
}  // namespace TessaroEngine::Vehicles

namespace Velmora::Gameplay {

class VmPlayer;

/// The base of the game's modes: it puts the player and the player's garage car into the world, activates the car
/// and message HUD parts, breaks the props the player's car hits a second after the hit, and names the stored keys
/// of the mode's best and last result.
class VmGameMode : public TessaroEngine::Gameplay::GameMode {
public:
    static constexpr float PropDisposalTime = 1.0f;  ///< s from a hit to the prop's break

    static void Describe(Platform::Fields<VmGameMode>& fields);

    /// The player's car; null until SpawnPlayerCar.
    Cars::DerbyCar* PlayerCar() const;
    int PropLayer() const { return propLayer; }
    int VehicleLayer() const { return vehicleLayer; }
    Gui::CarHudPart* HudCar() const;

    /// Adds a player to the world (the first is the main one) and, when asked, its car.
    VmPlayer* SpawnPlayer(bool spawnCar);
    /// The garage's car on the next free spawn point, handed to the main player.
    virtual TessaroEngine::Vehicles::AdvancedCar* SpawnPlayerCar();
    /// "DERBY_DESTRUCTION", "DERBY_RACE", ...
    virtual std::string GetKeyPrefix() const = 0;
    std::string PreferencesKeyBest() const;
    std::string PreferencesKeyLast() const;

    /// The player's car hit something: props on the "Props" layer wait to break.
    void CleanupProp(TessaroEngine::Vehicles::Vehicle& vehicle, const Platform::Contact& collision);

protected:
    void AwakeGameMode() override;
    void UpdateGameMode() override;
    void UpdateCleanupProps();
    static std::string GetDifficultyKey();

    Platform::Ref<Cars::DerbyCar> playerCar;
    Platform::Ref<Gui::CarHudPart> hudCar;

private:
    int propLayer = -1;
    int vehicleLayer = -1;
    /// Props waiting to break, in the order they were hit, with the seconds since the hit.
    std::vector<Platform::Ref<Platform::SceneObject>> disposingProps;
    std::map<Platform::Ref<Platform::SceneObject>, float> propDisposalTimes;
};

}  // namespace Velmora::Gameplay
