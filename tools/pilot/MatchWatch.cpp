/*
 * Turns the mode's list of spawned cars into stall and escape figures, and into a hash of their
 * state. Observe keeps one record per car between frames, holding an anchor point, the time spent
 * near it and whether the car was outside, and folds these into a longest stall and a running
 * count. StateHash uses none of those records: it reads the cars as they are when called.
 */
#include "MatchWatch.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/gameplay/WorldManager.h"
#include "engine/vehicles/damage/AdvancedCarDamage.h"
#include "game/ai/agents/derby/DerbyCarAI.h"
#include "game/gameplay/modes/DerbyGameMode.h"

namespace Velmora::Pilot {
namespace {

constexpr float kBoundsMargin = 5.0f;  ///< m beyond the ground's edge before a car counts as gone
constexpr float kBelowGround = 3.0f;   ///< m under the ground's lowest point

/// The playing area: the world manager's ground, or none.
bool LevelBounds(Platform::Bounds& bounds) {
    auto* world = TessaroEngine::Gameplay::WorldManager::Instance();
    if (!world || !world->Ground) return false;
    bounds = world->Ground->Bounds();
    return true;
}

// Height is checked only downwards, so a car thrown high above the ground still counts as inside.
// With a ground edge at x = 100, a car at 104 is inside and one at 106 is out.
bool Outside(const Platform::Bounds& level, Platform::Vector3 p) {
    Platform::Vector3 min = level.Min(), max = level.Max();
    return p.x < min.x - kBoundsMargin || p.x > max.x + kBoundsMargin || p.z < min.z - kBoundsMargin ||
           p.z > max.z + kBoundsMargin || p.y < min.y - kBelowGround;
}

/// A computer car that should be moving: upright, its driven wheels on, not wrecked, not held at the start or by a
/// cutscene.
bool ShouldMove(const Gameplay::DerbyGameMode& mode, const TessaroEngine::Vehicles::AdvancedCar& car) {
    if (mode.UseCountdown && !mode.IsCountdownFinished()) return false;
    if (mode.HasFinished()) return false;
    // A driver switched off is held (a cutscene holds the endless waves' drivers).
    const auto* driver = car.Owner().GetComponent<AI::Agents::Derby::DerbyCarAI>();
    if (!driver || !driver->Enabled()) return false;
    const auto* damage = car.VehicleDamage();
    if (damage && damage->IsBroken()) return false;
    // An up vector with y below 0.7 means a tilt of more than about 45 degrees.
    if (car.Owner().Up().y < 0.7f) return false;
    for (const auto& wheel : car.WheelData())
        if (wheel.IsDriveWheel && wheel.IsBroken) return false;
    return true;
}

}  // namespace

void MatchWatch::Observe(const Gameplay::DerbyGameMode& mode, float dt) {
    Platform::Bounds level;
    bool bounded = LevelBounds(level);
    for (const auto& ref : mode.SpawnedCars()) {
        const TessaroEngine::Vehicles::AdvancedCar* car = ref.Get();
        if (!car) continue;
        Platform::Vector3 p = car->Owner().Position();
        auto [it, added] = cars.try_emplace(car);
        Watched& watched = it->second;
        if (added) watched.Anchor = p;
        bool outside = bounded && Outside(level, p);
        // Only the step from inside to outside counts: in, out, out, in, out makes two escapes. A
        // car first seen outside counts at once.
        if (outside && !watched.Outside) ++escapes;
        watched.Outside = outside;
        // The anchor stays put while the car is within the radius, so slow creeping adds up: at
        // 0.5 m/s a car leaves the 3 m circle after about 6 s, and its clock restarts.
        if (!ShouldMove(mode, *car) || Platform::Math::Distance(p, watched.Anchor) > StallRadius) {
            watched.Anchor = p;
            watched.Stalled = 0.0f;
            continue;
        }
        watched.Stalled += dt;
        if (watched.Stalled > longestStall) {
            longestStall = watched.Stalled;
            char where[160];
            std::snprintf(where, sizeof where, "%s at (%.1f, %.1f, %.1f)", car->Owner().Name.c_str(), p.x, p.y, p.z);
            longestStallWhere = where;
        }
    }
}

std::string MatchWatch::StateHash(const Gameplay::DerbyGameMode& mode) const {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    // Hashes the exact bits, lowest byte first, so even the smallest difference in a float changes
    // the result.
    auto mix = [&hash](float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            hash ^= (bits >> (8 * i)) & 0xffu;
            hash *= 1099511628211ull;
        }
    };
    for (const auto& ref : mode.SpawnedCars()) {
        const TessaroEngine::Vehicles::AdvancedCar* car = ref.Get();
        if (!car) continue;
        Platform::Vector3 p = car->Owner().Position();
        Platform::Quaternion q = car->Owner().Rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(v);
        const auto* damage = car->VehicleDamage();
        mix(damage ? damage->Health() : 0.0f);
    }
    // Sixteen hex digits and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace Velmora::Pilot
