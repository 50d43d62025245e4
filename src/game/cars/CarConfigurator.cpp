/*
 * Keeps a car's tuning in step with its upgrade levels. Setters only store levels and raise a
 * dirty flag; OnFrame then has ApplyCarPreset pass the levels and the car to the preset curve. The
 * car pointer comes from OnVehicleSet, and until that has found a DerbyCar a tuning attempt ends
 * in a warning.
 */
#include "game/cars/CarConfigurator.h"

#include "game/cars/DerbyCar.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/math/Math.h"
#include "platform/scene/Clock.h"

namespace Velmora::Cars {

void CarConfigurator::Describe(Platform::Fields<CarConfigurator>& fields) {
    fields.Add("PresetCurve", &CarConfigurator::PresetCurve)
        .Property("UpgradeLevels", &CarConfigurator::UpgradeLevels, &CarConfigurator::SetUpgradeLevels);
}

void CarConfigurator::SetUpgradeLevels(const Cars::UpgradeLevels& newUpgradeLevels) {
    upgradeLevels = newUpgradeLevels;
    isTuningDirty = true;
}

void CarConfigurator::LerpLevels(float t) {
    using Platform::Math::Lerp;
    using Platform::Math::RoundToInt;
    constexpr float max = static_cast<float>(Cars::UpgradeLevels::MaxLevel);
    // At t = 0.5 the level is 7.5, which rounds to 8; at t = 1.2 these three stay at 15 while
    // Armor becomes 18.
    upgradeLevels.Brakes = RoundToInt(Lerp(0.0f, max, t));
    upgradeLevels.Engine = RoundToInt(Lerp(0.0f, max, t));
    upgradeLevels.Handling = RoundToInt(Lerp(0.0f, max, t));
    upgradeLevels.Armor = RoundToInt(0.0f + (max - 0.0f) * t);
    isTuningDirty = true;
}

void CarConfigurator::ApplyCarPreset() {
    handlingApplicationTime = Time().Time();
    // Cleared before the checks below, so a missing car or curve is warned about once per level
    // change, not on every frame.
    isTuningDirty = false;
    if (!car) {
        Platform::Log::Warning(Platform::Format("The configurator of \"{0}\" has no derby car to tune.", Owner().Name));
        return;
    }
    if (!PresetCurve) {
        Platform::Log::Warning(Platform::Format("Car \"{0}\" has no preset curve; it is not tuned.", Owner().Name));
        return;
    }
    PresetCurve->Apply(*car, upgradeLevels);
}

void CarConfigurator::ProcessLevelChanges() {
    if (isTuningDirty) ApplyCarPreset();
}

void CarConfigurator::OnVehicleSet() {
    car = dynamic_cast<DerbyCar*>(Vehicle());
    if (!car) {
        Platform::Log::Warning(
            Platform::Format("A car configurator belongs on a derby car; \"{0}\" is not one.", Owner().Name));
    }
}

void CarConfigurator::OnFrame() {
    ProcessLevelChanges();
    // A successful tuning clears EnableTesting in the curve, so switching it on gives one
    // re-application. If the line above has just tuned the car, the flag is already down.
    if (PresetCurve && PresetCurve->EnableTesting && Time().Time() - handlingApplicationTime >= TestingInterval)
        ApplyCarPreset();
}

}  // namespace Velmora::Cars
