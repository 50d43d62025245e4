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
    float TyreGrip = 1.45f;      ///< the least sideways grip of its tyres (their friction curves' stiffness)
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
    float Steer =
        1.0f;  ///< the share of full lock wanted that way: below 1 the hands tap the key for part of the frames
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
    /// Steers by degrees: more lock the farther the aim lies off the nose where it will point a moment later, less
    /// at speed.
    void SteerSmoothlyAt(MatchKeys& keys, const MatchView& view, Platform::Vector3 target) const;
    /// The slowest that the road asks for from the node on, within braking reach: true when braking is due now.
    static bool BendAhead(const MatchView& view, std::size_t node);
    void Watch(const MatchView& view, float dt);

    float stuckTime = 0.0f;    ///< s with the throttle held and hardly moving
    float reverseTime = 0.0f;  ///< s left of backing out
    bool reverseLeft = false;
    int roadNode = -1;  ///< the node the pilot drives at
    // What the pilot feels of the car's motion, from one frame to the next.
    bool watched = false;
    Platform::Vector3 lastPosition{0.0f};
    float lastHeading = 0.0f;
    float yawRate = 0.0f;  ///< degrees a second, positive turning right
    float slip = 0.0f;     ///< degrees between where the car points and where it goes
};

/// What the pilot sees of its car and the match; `road` is the racing line in a race, else empty.
MatchView Look(const Gameplay::DerbyGameMode& mode, const Cars::DerbyCar& car,
               const std::vector<Platform::Vector3>& road);

/// Holds keys on the game's input, telling it only of changes, as a keyboard does. For part of a full lock it taps
/// the arrow, as a player does: it knows how the wheels answer a key (they turn in while it is held and a moment
/// longer, and straighten once it is let go) and holds the key in the frames that keep the wheels nearest the wish.
class KeyHands {
public:
    explicit KeyHands(Platform::Input& input);
    void Apply(const MatchKeys& keys, float dt = 1.0f / 60.0f);
    void ReleaseAll() { Apply({}); }

private:
    void Hold(Platform::Key key, bool down, bool& held);
    /// Where the key's stick and the wheels would be after a frame with the arrow `press` (-1 left, 0, 1 right).
    void Predict(int press, float dt, float& stick, float& wheels) const;

    Platform::Input& input;
    bool up = false, down = false, left = false, right = false, space = false;
    float stick = 0.0f;       ///< the steering axis as the game eases it
    float wheels = 0.0f;      ///< the lock that follows from it, -1..1
    float wheelRate = 10.0f;  ///< lock a second while a direction is held
    float shortfall = 0.0f;   ///< wished lock minus the lock given, summed and slowly forgotten
};

}  // namespace Velmora::Pilot
