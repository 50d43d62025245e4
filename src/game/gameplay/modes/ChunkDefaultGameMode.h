#pragma once

#include <vector>

#include "game/gameplay/modes/VmGameMode.h"
#include "platform/math/Math.h"

namespace Velmora::Gameplay {

/// The base of the modes in the streamed city: it waits, with the HUD hidden and no car, until the streaming
/// manager reports the tiles around its target loaded, then spawns the player's car and shows the HUD. A derived
/// mode makes the main player exist, since the streaming follows the main player.
class ChunkDefaultGameMode : public VmGameMode {
public:
    static void Describe(Platform::Fields<ChunkDefaultGameMode>& fields);

    bool AreChunksLoaded() const { return areChunksLoaded; }
    /// Objects "0", "1", ... at the world positions of the given cells, under a new child "Waypoints".
    Platform::SceneObject& SetupWaypoints(const std::vector<Platform::Vector2>& waypointPositions);

protected:
    void AwakeGameMode() override;
    void UpdateGameMode() override;
    /// Once: spawns the car, marks the tiles loaded and shows the HUD.
    virtual void OnChunksLoaded();

    bool areChunksLoaded = false;
};

}  // namespace Velmora::Gameplay
