#pragma once

#include "platform/scene/Fields.h"

namespace Velmora::Cars {

/// A derby car's four tuning levels, each meant to lie in 0..MaxLevel. Each tuned value of the car is interpolated
/// between its preset's low and high end by the normalised level (level / MaxLevel) of the upgrade that governs it.
/// Setting a field does not clamp; adding and subtracting two records clamps every field to 0..MaxLevel.
struct UpgradeLevels {
    static constexpr int MaxLevel = 15;

    int Armor = 0;     ///< durability
    int Brakes = 0;    ///< brake torque
    int Engine = 0;    ///< speed, torque and nitro
    int Handling = 0;  ///< wheels, steering and body

    static const UpgradeLevels Min;
    static const UpgradeLevels Max;

    constexpr UpgradeLevels() = default;
    constexpr UpgradeLevels(int armor, int brakes, int engine, int handling)
        : Armor(armor), Brakes(brakes), Engine(engine), Handling(handling) {}

    static void Describe(Platform::Fields<UpgradeLevels>& fields);

    /// level / MaxLevel, unclamped: a level outside 0..15 gives a value outside 0..1.
    static constexpr float GetNormalizedProgress(int level) {
        return static_cast<float>(level) / static_cast<float>(MaxLevel);
    }
    constexpr float ArmorNormalized() const { return GetNormalizedProgress(Armor); }
    constexpr float BrakesNormalized() const { return GetNormalizedProgress(Brakes); }
    constexpr float EngineNormalized() const { return GetNormalizedProgress(Engine); }
    constexpr float HandlingNormalized() const { return GetNormalizedProgress(Handling); }

    friend constexpr UpgradeLevels operator+(const UpgradeLevels& a, const UpgradeLevels& b) { return Adjust(a, b, 1); }
    friend constexpr UpgradeLevels operator-(const UpgradeLevels& a, const UpgradeLevels& b) {
        return Adjust(a, b, -1);
    }
    constexpr bool operator==(const UpgradeLevels&) const = default;

private:
    static constexpr int ClampLevel(int level) { return level < 0 ? 0 : (level > MaxLevel ? MaxLevel : level); }
    static constexpr UpgradeLevels Adjust(const UpgradeLevels& a, const UpgradeLevels& b, int sign) {
        return {ClampLevel(a.Armor + sign * b.Armor), ClampLevel(a.Brakes + sign * b.Brakes),
                ClampLevel(a.Engine + sign * b.Engine), ClampLevel(a.Handling + sign * b.Handling)};
    }
};

inline constexpr UpgradeLevels UpgradeLevels::Min{0, 0, 0, 0};
inline constexpr UpgradeLevels UpgradeLevels::Max{MaxLevel, MaxLevel, MaxLevel, MaxLevel};

}  // namespace Velmora::Cars
