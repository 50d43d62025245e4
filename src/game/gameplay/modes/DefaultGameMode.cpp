/*
 * Sets up a mode in one step: the player first, then the car.
 */
#include "game/gameplay/modes/DefaultGameMode.h"

namespace Velmora::Gameplay {

void DefaultGameMode::Describe(Platform::Fields<DefaultGameMode>& /*fields*/) {}

void DefaultGameMode::AwakeGameMode() {
    SpawnPlayer(false);
    SpawnPlayerCar();
}

}  // namespace Velmora::Gameplay
