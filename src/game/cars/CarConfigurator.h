#pragma once

#include "engine/vehicles/CarComponent.h"
#include "game/cars/CarPresetCurve.h"
#include "game/cars/UpgradeLevels.h"
#include "platform/scene/Fields.h"

namespace Velmora::Cars {

class DerbyCar;

/// Holds a derby car's four upgrade levels and tunes the car by its preset curve on the first frame after they
/// change, so that several changes in one frame tune it once. On a template the levels are the car's own base
/// levels; the garage adds the slot's levels to them.
class CarConfigurator : public TessaroEngine::Vehicles::CarComponent {
public:
    /// Seconds between the test re-applications a preset curve can ask for.
    static constexpr float TestingInterval = 0.25f;

    Platform::Ref<CarPresetCurve> PresetCurve;  ///< required

    static void Describe(Platform::Fields<CarConfigurator>& fields);

    Cars::UpgradeLevels UpgradeLevels() const { return upgradeLevels; }
    /// Stored as given (not clamped); the car is tuned on the next frame.
    void SetUpgradeLevels(const Cars::UpgradeLevels& newUpgradeLevels);
    /// Brakes, Engine and Handling := the level at t of the way from 0 to 15, t clamped to 0..1; Armor takes t
    /// unclamped, so t above 1 gives an Armor level above 15. Rounded half to even.
    void LerpLevels(float t);
    /// Tunes the car now.
    void ApplyCarPreset();
    /// Tunes the car now if its levels changed since the last tuning.
    void ProcessLevelChanges();
    bool IsTuningDirty() const { return isTuningDirty; }

protected:
    void OnVehicleSet() override;
    void OnFrame() override;

private:
    Platform::Ref<DerbyCar> car;
    double handlingApplicationTime = 0.0;  ///< s of game time, of the last tuning
    bool isTuningDirty = true;
    Cars::UpgradeLevels upgradeLevels;
};

}  // namespace Velmora::Cars
