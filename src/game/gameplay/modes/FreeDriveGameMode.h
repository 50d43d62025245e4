#pragma once

#include <string>

#include "game/gameplay/modes/ChunkDefaultGameMode.h"

namespace Velmora::Gameplay {

/// Free drive in the city: no goals, no rewards, no end. The player is added on waking, at the first spawn point,
/// so that the city streams in around it; the car follows once the tiles are there, with the pedals on screen
/// and a pause button (Escape pauses too) from which the player restarts or leaves.
class FreeDriveGameMode : public ChunkDefaultGameMode {
public:
    static void Describe(Platform::Fields<FreeDriveGameMode>& fields);
    std::string GetKeyPrefix() const override { return "FreeDrive"; }

protected:
    void AwakeGameMode() override;
    void OnChunksLoaded() override;
};

}  // namespace Velmora::Gameplay
