#include "MatchDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/management/PlayerProfile.h"
#include "platform/math/Math.h"

namespace Velmora::Pilot {
namespace {

using Platform::Vector3;

constexpr float kStuckSpeedKmh = 4.0f;     ///< below this with the throttle held, the car is not getting anywhere
constexpr float kStuckTime = 1.5f;         ///< s before the pilot backs out
constexpr float kBackOutTime = 1.2f;       ///< s of reversing with the wheels turned
constexpr float kNodeReach = 14.0f;        ///< m: a road node counts as passed
constexpr float kLostNode = 120.0f;        ///< m: farther than this, the pilot looks for the road again
constexpr float kBraking = 7.0f;           ///< m/s², what the pilot expects of its brakes
constexpr float kSlowestCorner = 45.0f;    ///< km/h
constexpr float kPassingDistance = 16.0f;  ///< m: a car nearer than this ahead is driven round
constexpr float kPassingCone = 30.0f;      ///< degrees either side of the nose
constexpr float kPassingOffset = 6.0f;     ///< m beside the node, away from the car ahead
constexpr float kTailgating = 7.0f;        ///< m: this close and dead ahead, the pilot lifts
constexpr float kLookAheadTime = 1.2f;     ///< s of travel at which the aim starts sliding to the next node
constexpr float kCornerBlend = 0.5f;       ///< how far along the next leg the aim slides
constexpr float kGripPerStiffness = 5.5f;  ///< m/s² sideways that the pilot trusts the tyres with in a bend, per grip
constexpr float kBendWindow = 30.0f;       ///< m of road after a node whose turning counts as one bend
constexpr float kBrakingReach = 220.0f;    ///< m of road ahead that the pilot looks along for bends
constexpr float kSteerLead = 0.3f;         ///< s ahead that the pilot judges where the nose will point
constexpr float kFullLockSlow = 8.0f;      ///< degrees off the nose for full lock when slow
constexpr float kFullLockFast = 30.0f;     ///< and at the car's top speed
constexpr float kSlideAngle = 14.0f;       ///< degrees of sliding at which the pilot lifts
constexpr float kSlideSpeedKmh = 35.0f;    ///< below this a slide is only turning

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

/// Degrees from the car's nose to the point, positive to its right.
float Bearing(const MatchView& view, Vector3 target) {
    Vector3 to = Flat(target - view.Position);
    Vector3 forward = Flat(view.Forward);
    Vector3 right{forward.z, 0.0f, -forward.x};
    return std::atan2(Platform::Math::Dot(to, right), Platform::Math::Dot(to, forward)) * Platform::Math::Rad2Deg;
}

float FlatDistance(Vector3 a, Vector3 b) { return Platform::Math::Magnitude(Flat(a - b)); }

/// Degrees that the road turns at node i.
float Turn(const std::vector<Vector3>& road, std::size_t i) {
    std::size_t n = road.size();
    Vector3 in = Flat(road[i] - road[(i + n - 1) % n]);
    Vector3 out = Flat(road[(i + 1) % n] - road[i]);
    float a = Platform::Math::Magnitude(in), b = Platform::Math::Magnitude(out);
    if (a < 0.01f || b < 0.01f) return 0.0f;
    float cos = std::clamp(Platform::Math::Dot(in, out) / (a * b), -1.0f, 1.0f);
    return std::acos(cos) * Platform::Math::Rad2Deg;
}

float Heading(Vector3 forward) { return std::atan2(forward.x, forward.z) * Platform::Math::Rad2Deg; }

/// Degrees from a to b, the short way round.
float AngleBetween(float a, float b) {
    float d = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;
    return d;
}

/// The fastest a bend at node i may be taken: from the radius of the road's turning over the next few metres.
float BendSpeed(const std::vector<Vector3>& road, std::size_t i, float grip) {
    std::size_t n = road.size();
    float turned = 0.0f, length = 0.0f;
    for (std::size_t k = 0; k < n && length < kBendWindow; ++k) {
        std::size_t j = (i + k) % n;
        turned += Turn(road, j);
        length += FlatDistance(road[j], road[(j + 1) % n]);
    }
    float radians = turned * Platform::Math::Deg2Rad;
    if (radians < 0.01f) return std::numeric_limits<float>::max();
    float radius = std::max(length, kBendWindow) / radians;
    return std::max(kSlowestCorner / 3.6f, std::sqrt(kGripPerStiffness * grip * radius));
}

}  // namespace

void MatchDriver::Watch(const MatchView& view, float dt) {
    float heading = Heading(Flat(view.Forward));
    if (watched && dt > 0.0f) {
        float rate = AngleBetween(lastHeading, heading) / dt;
        yawRate += (rate - yawRate) * 0.5f;
        Vector3 moved = Flat(view.Position - lastPosition);
        if (Platform::Math::Magnitude(moved) > 0.02f && std::fabs(view.SpeedKmh) > kSlideSpeedKmh)
            slip = std::fabs(AngleBetween(heading, Heading(moved)));
        else
            slip = 0.0f;
    }
    watched = true;
    lastHeading = heading;
    lastPosition = view.Position;
}

MatchKeys MatchDriver::Decide(const MatchView& view, float dt) {
    Watch(view, dt);
    if (reverseTime > 0.0f) {
        reverseTime -= dt;
        MatchKeys keys;
        keys.Brake = true;
        keys.Left = reverseLeft;
        keys.Right = !reverseLeft;
        return keys;
    }
    MatchKeys keys = view.Racing ? FollowRoad(view) : Hunt(view);
    if (keys.Throttle && std::fabs(view.SpeedKmh) < kStuckSpeedKmh)
        stuckTime += dt;
    else
        stuckTime = 0.0f;
    if (stuckTime > kStuckTime) {
        stuckTime = 0.0f;
        reverseTime = kBackOutTime;
        // Backing out with the wheels turned to the side away from where the nose should go.
        reverseLeft = !keys.Left;
    }
    return keys;
}

void MatchDriver::SteerAt(MatchKeys& keys, const MatchView& view, Vector3 target, float deadZone) {
    float bearing = Bearing(view, target);
    keys.Right = bearing > deadZone;
    keys.Left = bearing < -deadZone;
}

void MatchDriver::SteerSmoothlyAt(MatchKeys& keys, const MatchView& view, Vector3 target) const {
    float ahead = Bearing(view, target) - yawRate * kSteerLead;
    float pace = std::clamp(view.SpeedKmh / std::max(view.TopSpeedKmh, 1.0f), 0.0f, 1.0f);
    float fullLock = kFullLockSlow + (kFullLockFast - kFullLockSlow) * pace;
    float lock = std::clamp(ahead / fullLock, -1.0f, 1.0f);
    keys.Right = lock > 0.02f;
    keys.Left = lock < -0.02f;
    keys.Steer = std::fabs(lock);
}

bool MatchDriver::BendAhead(const MatchView& view, std::size_t node) {
    const std::vector<Vector3>& road = view.Road;
    std::size_t n = road.size();
    float v = view.SpeedKmh / 3.6f;
    float distance = FlatDistance(road[node], view.Position);
    for (std::size_t k = 0; k < n && distance < kBrakingReach; ++k) {
        std::size_t i = (node + k) % n;
        float vt = BendSpeed(road, i, view.TyreGrip);
        if (v > vt && distance < (v * v - vt * vt) / (2.0f * kBraking) + 6.0f) return true;
        distance += FlatDistance(road[i], road[(i + 1) % n]);
    }
    return false;
}

MatchKeys MatchDriver::Hunt(const MatchView& view) {
    MatchKeys keys;
    keys.Throttle = true;
    const MatchView::Rival* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const MatchView::Rival& rival : view.Rivals) {
        // Near ones first, and a damaged one is worth a longer drive.
        float score =
            FlatDistance(rival.Position, view.Position) * (0.5f + 0.5f * std::clamp(rival.Health, 0.0f, 1.0f));
        if (score < bestScore) {
            bestScore = score;
            best = &rival;
        }
    }
    if (!best) return keys;
    SteerAt(keys, view, best->Position, 4.0f);
    float distance = FlatDistance(best->Position, view.Position);
    keys.Nitro = view.HasNitro && !keys.Left && !keys.Right && distance > 25.0f && view.SpeedKmh > 30.0f;
    return keys;
}

MatchKeys MatchDriver::FollowRoad(const MatchView& view) {
    MatchKeys keys;
    const std::vector<Vector3>& road = view.Road;
    if (road.empty()) return keys;
    std::size_t n = road.size();
    if (roadNode < 0 || roadNode >= static_cast<int>(n) ||
        FlatDistance(road[static_cast<std::size_t>(roadNode)], view.Position) > kLostNode) {
        // Back on the road after a respawn: the nearest node ahead.
        float nearest = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < n; ++i) {
            float d = FlatDistance(road[i], view.Position);
            if (d < nearest && std::fabs(Bearing(view, road[i])) < 100.0f) {
                nearest = d;
                roadNode = static_cast<int>(i);
            }
        }
        if (roadNode < 0) roadNode = 0;
    }
    auto node = static_cast<std::size_t>(roadNode);
    if (FlatDistance(road[node], view.Position) < kNodeReach) {
        node = (node + 1) % n;
        roadNode = static_cast<int>(node);
    }
    // A car close ahead is passed on the side away from it, off the throttle when it is right in front.
    Vector3 aim = road[node];
    bool blocked = false;
    float closest = kPassingDistance;
    for (const MatchView::Rival& rival : view.Rivals) {
        float d = FlatDistance(rival.Position, view.Position);
        float bearing = Bearing(view, rival.Position);
        if (d >= closest || std::fabs(bearing) > kPassingCone) continue;
        closest = d;
        Vector3 forward = Platform::Math::Normalized(Flat(view.Forward));
        Vector3 right{forward.z, 0.0f, -forward.x};
        aim = road[node] + right * (bearing > 0.0f ? -kPassingOffset : kPassingOffset);
        // Slowly, it keeps pushing: a car that is not getting anywhere backs out instead.
        blocked = d < kTailgating && std::fabs(bearing) < kPassingCone * 0.5f && view.SpeedKmh > 25.0f;
    }
    // Nearing the node, the aim slides on towards the one after it, so that the car takes the bend as a curve.
    float toNode = FlatDistance(road[node], view.Position);
    float lookAhead = std::max(kNodeReach, view.SpeedKmh / 3.6f * kLookAheadTime);
    if (toNode < lookAhead) {
        float t = 1.0f - toNode / lookAhead;
        aim = aim + (road[(node + 1) % n] - road[node]) * (t * kCornerBlend);
    }
    SteerSmoothlyAt(keys, view, aim);

    // Slow down in time for the bends ahead; lift while the car slides.
    bool sliding = slip > kSlideAngle;
    if (BendAhead(view, node)) {
        keys.Brake = view.SpeedKmh > kSlowestCorner;
    } else {
        keys.Throttle = !blocked && !sliding;
        keys.Nitro = !blocked && !sliding && view.HasNitro && std::fabs(Bearing(view, road[node])) < 5.0f &&
                     Turn(road, node) < 15.0f;
    }
    return keys;
}

KeyHands::KeyHands(Platform::Input& input) : input(input) {
    if (auto* profile = Management::PlayerProfile::Instance()) wheelRate = profile->SteerSensitivity();
}

void KeyHands::Predict(int press, float dt, float& nextStick, float& nextWheels) const {
    nextStick = stick;
    auto target = static_cast<float>(press);
    // Pressing the other way snaps the stick through the middle.
    if (press != 0 && stick != 0.0f && (stick > 0.0f) != (press > 0)) nextStick = 0.0f;
    float rate = press == 0 ? input.AxisGravity : input.AxisSensitivity;
    nextStick = Platform::Math::MoveTowards(nextStick, target, rate * dt);
    if (nextStick == 0.0f) {
        nextWheels = 0.0f;
        return;
    }
    float direction = nextStick > 0.0f ? 1.0f : -1.0f;
    nextWheels = std::clamp(wheels + direction * wheelRate * dt, -1.0f, 1.0f);
}

void KeyHands::Apply(const MatchKeys& keys, float dt) {
    Hold(Platform::Key::Up, keys.Throttle, up);
    Hold(Platform::Key::Down, keys.Brake, down);
    Hold(Platform::Key::Space, keys.Nitro, space);
    float steer = std::clamp(keys.Steer, 0.0f, 1.0f);
    float wish = keys.Right ? steer : keys.Left ? -steer : 0.0f;
    // Of left, nothing and right, the press that leaves the least wished lock ungiven, over the last frames.
    int press = 0;
    float best = std::numeric_limits<float>::max();
    float bestStick = stick, bestWheels = wheels;
    for (int option : {0, -1, 1}) {
        float nextStick = 0.0f, nextWheels = 0.0f;
        Predict(option, dt, nextStick, nextWheels);
        float left = std::fabs(shortfall + wish - nextWheels);
        if (left < best - 1e-4f) {
            best = left;
            press = option;
            bestStick = nextStick;
            bestWheels = nextWheels;
        }
    }
    shortfall = (shortfall + wish - bestWheels) * 0.85f;
    stick = bestStick;
    wheels = bestWheels;
    Hold(Platform::Key::Left, press < 0, left);
    Hold(Platform::Key::Right, press > 0, right);
}

void KeyHands::Hold(Platform::Key key, bool wanted, bool& held) {
    if (wanted == held) return;
    input.QueueKey(key, wanted);
    held = wanted;
}

}  // namespace Velmora::Pilot
