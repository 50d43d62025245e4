#pragma once

#include <string>
#include <vector>

#include "engine/vehicles/drive/DriveSystem.h"
#include "platform/math/Math.h"

namespace TessaroEngine::Vehicles {

/// The gearbox of a drive train: the current gear (-1 reverse, 0 upward forward) and shifts that take a fixed time,
/// during which it delivers no torque. Shifting is measured in the game time of the car's world.
class Gearbox : public DriveComponent {
public:
    float ShiftDuration = 0.2f;  ///< seconds

    static void Describe(Platform::Fields<Gearbox>& fields);

    int GearIndex() const { return gearIndex; }
    bool IsAutomatic() const { return GetIsAutomatic(); }
    int TotalGears() const { return GetTotalGears(); }
    bool IsShifting() const { return shiftStartTime >= 0.0; }
    /// Seconds until the shift under way ends; 0 when not shifting.
    float ShiftTimeLeft() const;
    /// The gear the current (or last) shift ends in.
    int PendingGearIndex() const { return pendingGearIndex; }

    /// N·m: nothing while shifting, else the torque of the current gear.
    float GetTorque() const { return IsShifting() ? 0.0f : GetTorqueInternal(); }
    /// -1 (reverse) up to TotalGears - 1.
    bool HasGear(int targetGearIndex) const { return targetGearIndex >= -1 && targetGearIndex < TotalGears(); }
    /// Sets the gear at once; an index outside the gears changes nothing.
    virtual void SetGear(int index);
    bool CanShiftUp() const { return gearIndex + 1 >= 0 && gearIndex + 1 < TotalGears(); }
    /// Whether one gear in the direction's sign exists; reverse counts only when included.
    bool CanShift(int direction, bool includeReverseGear) const;
    bool CanShiftDown(bool includeReverseGear) const { return CanShift(-1, includeReverseGear); }
    void ShiftUp() { ShiftTo(gearIndex + 1); }
    /// May reach the reverse gear.
    void ShiftDown() { ShiftTo(gearIndex - 1); }
    /// Starts a shift to the gear (restarting one under way, and also to the current gear); an index outside
    /// -1 .. TotalGears - 1 does nothing.
    void ShiftTo(int targetGearIndex);

    void Update() override;
    void AppendDebug(std::string& sb) const override;

protected:
    void OnCreate() override;
    virtual bool GetIsAutomatic() const = 0;
    virtual float GetTorqueInternal() const = 0;
    virtual int GetTotalGears() const = 0;
    virtual void OnShiftCompletedInternal(int targetGear) { SetGear(targetGear); }
    /// Ends a shift whose time is up.
    void UpdateShifting();

private:
    int gearIndex = 0;
    double shiftStartTime = -1.0;  ///< game seconds; negative when not shifting
    int pendingGearIndex = 0;
};

/// A gear of a gearbox: a plain record held in the gearbox's arrays.
struct Gear {
    std::string Name = "Gear";

    Gear() = default;
    explicit Gear(std::string name) : Name(std::move(name)) {}
};

/// A gear of the simulated gearbox: a band of speeds, as fractions of the engine's MaxSpeedKmh, and a torque scale.
struct SimulatedGear : Gear {
    Platform::Vector2 SpeedRange{0.0f, 0.2f};  ///< x low end, y high end, fractions of MaxSpeedKmh
    float TorqueMultiplier = 1.0f;

    SimulatedGear() = default;
    SimulatedGear(std::string name, Platform::Vector2 speedRange, float torqueMultiplier)
        : Gear(std::move(name)), SpeedRange(speedRange), TorqueMultiplier(torqueMultiplier) {}
    SimulatedGear(Platform::Vector2 speedRange, float torqueMultiplier)
        : SpeedRange(speedRange), TorqueMultiplier(torqueMultiplier) {}

    static void Describe(Platform::Fields<SimulatedGear>& fields);
};

/// A gearbox with a table of gear records: Gears forward from index 0, ReverseGear at -1.
template <class TGear>
class DynamicGearbox : public Gearbox {
public:
    TGear ReverseGear;
    std::vector<TGear> Gears;

    static void Describe(Platform::Fields<DynamicGearbox<TGear>>& fields) {
        fields.Add("ReverseGear", &DynamicGearbox::ReverseGear);
        fields.Add("Gears", &DynamicGearbox::Gears);
    }

    /// The current gear; null when the table has lost it.
    const TGear* Gear() const { return GetGear(GearIndex()); }
    /// -1 gives the reverse gear; an index outside the forward gears gives null.
    const TGear* GetGear(int index) const {
        if (index == -1) return &ReverseGear;
        if (index < 0 || index >= static_cast<int>(Gears.size())) return nullptr;
        return &Gears[static_cast<std::size_t>(index)];
    }

    void ApplyDefaults() override { CreateDefaultGears(); }

protected:
    void OnCreate() override {
        Gearbox::OnCreate();
        if (Gears.empty()) CreateDefaultGears();
    }
    int GetTotalGears() const override { return static_cast<int>(Gears.size()); }
    /// Replaces the table (forward gears and reverse) with the kind's defaults.
    virtual void CreateDefaultGears() = 0;
};

/// An automatic gearbox that shifts one gear at a time on the engine's RPM progress: down below ShiftDownThreshold,
/// up above ShiftUpThreshold, never into reverse.
class SimulatedGearbox : public DynamicGearbox<SimulatedGear> {
public:
    float ShiftDownThreshold = 0.2f;  ///< RPM progress
    float ShiftUpThreshold = 0.7f;    ///< RPM progress

    static void Describe(Platform::Fields<SimulatedGearbox>& fields);

    /// km/h: the band of the current gear (zero without one), or of the given gear, from the engine's MaxSpeedKmh.
    Platform::Vector2 GetGearSpeedRangeKmh() const;
    Platform::Vector2 GetGearSpeedRangeKmh(const SimulatedGear& gear) const;

    void Update() override;
    void AppendDebug(std::string& sb) const override;

protected:
    bool GetIsAutomatic() const override { return true; }
    float GetTorqueInternal() const override;
    void CreateDefaultGears() override;

private:
    void UpdateAutoShifting();
    Vehicles::Engine* DriveEngine() const;
};

}  // namespace TessaroEngine::Vehicles
