#pragma once

// What the pilot notes while a match runs: how long a computer car stood about, how often a car left the level,
// and, at the end, one hash of every car's pose and health.

#include <map>
#include <string>

#include "platform/base/Object.h"
#include "platform/math/Math.h"

namespace Velmora::Gameplay {
class DerbyGameMode;
}

namespace Velmora::Pilot {

class MatchWatch {
public:
    static constexpr float StallRadius = 3.0f;  ///< m: a car that stays this near one spot is standing about

    /// Called once a frame with the game time that passed.
    void Observe(const Gameplay::DerbyGameMode& mode, float dt);
    float LongestStall() const { return longestStall; }
    /// Which car stood about longest, and where.
    const std::string& LongestStallWhere() const { return longestStallWhere; }
    int Escapes() const { return escapes; }
    /// Of every spawned car's position, rotation and health, in spawn order.
    std::string StateHash(const Gameplay::DerbyGameMode& mode) const;

private:
    struct Watched {
        Platform::Vector3 Anchor{0.0f};
        float Stalled = 0.0f;  ///< s near the anchor
        bool Outside = false;
    };
    std::map<const Platform::Object*, Watched> cars;
    float longestStall = 0.0f;
    std::string longestStallWhere;
    int escapes = 0;
};

}  // namespace Velmora::Pilot
