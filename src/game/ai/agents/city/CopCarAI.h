#pragma once

#include "game/ai/CarAI.h"

namespace Velmora::AI::Agents::City {

/// A police car that drives straight at the main player's car. When it has rammed the car and stands pressed
/// against it, it backs off for a moment and comes again, rather than pinning the player for good.
class CopCarAI : public CarAI {
public:
    static constexpr float PinnedDistance = 7.0f;  ///< m from the player's car that count as pressed against it
    static constexpr float PinnedSpeed = 4.0f;     ///< km/h below which it counts as standing
    static constexpr float PinnedTime = 3.0f;      ///< s standing pressed before it backs off
    static constexpr float BackOffTime = 2.0f;     ///< s it backs off

    static void Describe(Platform::Fields<CopCarAI>& fields);

protected:
    void OnStart() override;
    void UpdateAI() override;

private:
    float pinned = 0.0f;
    float backingOff = 0.0f;
};

}  // namespace Velmora::AI::Agents::City
