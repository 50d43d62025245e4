#pragma once

// The pilot at the wheel. It looks at the scene as a player looks at the screen (where the other cars are, where
// the road goes, how fast it is going) and answers with the keys a player would hold: the arrows and the space bar.
// It never writes a car's inputs.

#include <vector>

#include "platform/input/Input.h"
#include "platform/math/Math.h"

namespace Velmora::Gameplay {
class DerbyGameMode;
}
namespace Velmora::Cars {
class DerbyCar;
}

namespace Velmora::Pilot {

/// What the pilot sees of its own car and of the match in one frame.
struct MatchView {
    Platform::Vector3 Position{0.0f};
    Platform::Vector3 Forward{0.0f, 0.0f, 1.0f};
    float SpeedKmh = 0.0f;       ///< signed: negative while reversing
    float TopSpeedKmh = 150.0f;  ///< the car's limit
    bool HasNitro = false;
    bool Racing = false;                  ///< follow the road (a race) or hunt the others (a derby)
    std::vector<Platform::Vector3> Road;  ///< the racing line's nodes, in order (races)
    struct Rival {
        Platform::Vector3 Position{0.0f};
        float Health = 1.0f;  ///< share of its maximum
    };
    std::vector<Rival> Rivals;  ///< the cars still running (derbies)
};

/// The keys the pilot holds this frame.
struct MatchKeys {
    bool Throttle = false;
    bool Brake = false;  ///< the down arrow: brakes while rolling forward, then reverses
    bool Left = false;
    bool Right = false;
    bool Nitro = false;
};

class MatchDriver {
public:
    /// Decides the keys for one frame of `dt` seconds.
    MatchKeys Decide(const MatchView& view, float dt);

private:
    MatchKeys Hunt(const MatchView& view);
    MatchKeys FollowRoad(const MatchView& view);
    static void SteerAt(MatchKeys& keys, const MatchView& view, Platform::Vector3 target, float deadZone);

    float stuckTime = 0.0f;    ///< s with the throttle held and hardly moving
    float reverseTime = 0.0f;  ///< s left of backing out
    bool reverseLeft = false;
    int roadNode = -1;  ///< the node the pilot drives at
};

/// What the pilot sees of its car and the match; `road` is the racing line in a race, else empty.
MatchView Look(const Gameplay::DerbyGameMode& mode, const Cars::DerbyCar& car,
               const std::vector<Platform::Vector3>& road);

/// Holds keys on the game's input, telling it only of changes, as a keyboard does.
class KeyHands {
public:
    explicit KeyHands(Platform::Input& input) : input(input) {}
    void Apply(const MatchKeys& keys);
    void ReleaseAll() { Apply({}); }

private:
    void Hold(Platform::Key key, bool down, bool& held);

    Platform::Input& input;
    bool up = false, down = false, left = false, right = false, space = false;
};

}  // namespace Velmora::Pilot
