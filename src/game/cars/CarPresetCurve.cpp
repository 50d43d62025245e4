/*
 * Checks that a tuning range has both ends and then passes them, with the upgrade levels, to
 * CarPreset::Apply, which does the blending.
 */
#include "game/cars/CarPresetCurve.h"

#include "game/cars/DerbyCar.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace Velmora::Cars {

void CarPresetCurve::Describe(Platform::Fields<CarPresetCurve>& fields) {
    fields.Add("LowEndPreset", &CarPresetCurve::LowEndPreset)
        .Add("HighEndPreset", &CarPresetCurve::HighEndPreset)
        .Add("EnableTesting", &CarPresetCurve::EnableTesting)
        .Add("PresetTestMode", &CarPresetCurve::PresetTestMode)
        .Add("UseTestingUpgradeLevels", &CarPresetCurve::UseTestingUpgradeLevels)
        .Add("TestingUpgradeLevels", &CarPresetCurve::TestingUpgradeLevels)
        .Add("DebugOptions", &CarPresetCurve::DebugOptions);
}

void CarPresetCurve::Apply(DerbyCar& car, const Cars::UpgradeLevels& upgradeLevels) {
    // Apply is not const because of this reset. The flag belongs to the curve, so every
    // configurator holding the same curve object sees it cleared.
    EnableTesting = false;
    // Copied before the preset check, so a car whose curve is incomplete still receives the debug
    // options.
    car.DebugOptions = DebugOptions;
    if (!LowEndPreset || !HighEndPreset) {
        Platform::Log::Warning(
            Platform::Format("The preset curve of car \"{0}\" lacks its {1} preset; the car is not tuned.",
                             car.Owner().Name, LowEndPreset ? "high-end" : "low-end"));
        return;
    }
    CarPreset::Apply(car, *LowEndPreset, *HighEndPreset, CurveUpgradeLevels(upgradeLevels));
}

}  // namespace Velmora::Cars
