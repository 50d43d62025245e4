#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "engine/vehicles/CarSetups.h"
#include "game/cars/CarPreset.h"
#include "game/cars/UpgradeLevels.h"
#include "platform/base/Object.h"
#include "platform/scene/Fields.h"

namespace Velmora::Cars {

/// Which end of a preset curve a designer's test shows.
enum class CurveTestMode { LowEnd = 0, HighEnd = 1, Both = 2 };

}  // namespace Velmora::Cars

template <>
struct Platform::EnumNames<Velmora::Cars::CurveTestMode> {
    static std::span<const std::pair<std::string_view, Velmora::Cars::CurveTestMode>> Values() {
        using Velmora::Cars::CurveTestMode;
        static constexpr std::pair<std::string_view, CurveTestMode> values[] = {
            {"LowEnd", CurveTestMode::LowEnd}, {"HighEnd", CurveTestMode::HighEnd}, {"Both", CurveTestMode::Both}};
        return values;
    }
};

namespace Velmora::Cars {

/// A car's tuning range: its values at level 0 (the low end) and at level 15 (the high end) of every upgrade. The
/// test settings are a designer's switches; they never change the levels a car is tuned with.
class CarPresetCurve : public Platform::Object {
public:
    Platform::Ref<CarPreset> LowEndPreset;
    Platform::Ref<CarPreset> HighEndPreset;
    bool EnableTesting = false;  ///< cleared by every Apply
    CurveTestMode PresetTestMode = CurveTestMode::Both;
    bool UseTestingUpgradeLevels = false;
    Cars::UpgradeLevels TestingUpgradeLevels;
    /// Copied into the car on every Apply.
    TessaroEngine::Vehicles::DebugOptions DebugOptions;

    static void Describe(Platform::Fields<CarPresetCurve>& fields);

    /// Tunes the car for the levels between the two presets; a curve without both presets warns and tunes nothing.
    void Apply(DerbyCar& car, const Cars::UpgradeLevels& upgradeLevels);
    /// The levels as they are.
    Cars::UpgradeLevels CurveUpgradeLevels(const Cars::UpgradeLevels& upgradeLevels) const { return upgradeLevels; }
};

}  // namespace Velmora::Cars
