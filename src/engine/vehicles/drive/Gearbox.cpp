/*
 * Times gear shifts and, in the simulated gearbox, decides them and scales the engine's torque. A
 * shift is a start time plus a pending gear: ShiftTo records both, and UpdateShifting applies the
 * gear once ShiftDuration has passed. Until then GearIndex still gives the old gear. The simulated
 * gearbox fetches the engine through the drive system on each use, reading its RPM progress to
 * choose shifts and its top speed to turn gear bands into km/h.
 */
#include "engine/vehicles/drive/Gearbox.h"

#include "engine/vehicles/drive/Engine.h"
#include "platform/base/Format.h"

using namespace Platform;

namespace TessaroEngine::Vehicles {

void Gearbox::Describe(Fields<Gearbox>& fields) { fields.Add("ShiftDuration", &Gearbox::ShiftDuration); }

void Gearbox::OnCreate() {
    // The table has to be filled before SetGear, which ignores index 0 while there are no forward
    // gears.
    if (TotalGears() == 0) ApplyDefaults();
    SetGear(0);
}

float Gearbox::ShiftTimeLeft() const {
    if (!IsShifting()) return 0.0f;
    double now = DriveSystem ? DriveSystem->Now() : 0.0;
    // Clamped because the time can run out before the next update ends the shift. Started at 10.0
    // s with a duration of 0.2 s, it gives 0.15 at 10.05 s.
    return std::max(ShiftDuration - static_cast<float>(now - shiftStartTime), 0.0f);
}

void Gearbox::SetGear(int index) {
    if (HasGear(index)) gearIndex = index;
}

bool Gearbox::CanShift(int direction, bool includeReverseGear) const {
    int step = direction > 0 ? 1 : (direction < 0 ? -1 : 0);
    // A direction of 0 tests the current gear itself, which fails in reverse unless reverse is
    // included.
    int target = gearIndex + step;
    return target >= (includeReverseGear ? -1 : 0) && target < TotalGears();
}

void Gearbox::ShiftTo(int targetGearIndex) {
    if (targetGearIndex < -1 || targetGearIndex >= TotalGears()) return;
    shiftStartTime = DriveSystem ? DriveSystem->Now() : 0.0;
    pendingGearIndex = targetGearIndex;
}

void Gearbox::UpdateShifting() {
    if (!IsShifting()) return;
    double now = DriveSystem ? DriveSystem->Now() : 0.0;
    if (now - shiftStartTime >= static_cast<double>(ShiftDuration)) {
        // Cleared before the completion hook, so IsShifting is already false inside it and a shift
        // started there isn't wiped. It must be negative, since a start time of 0 counts as
        // shifting.
        shiftStartTime = -1.0;
        OnShiftCompletedInternal(pendingGearIndex);
    }
}

void Gearbox::Update() { UpdateShifting(); }

void Gearbox::AppendDebug(std::string& sb) const {
    sb += Format("Torque: {0}\n", GetTorque());
    sb += "Is shifting: ";
    sb += IsShifting() ? Format("yes ({0:0.00}s left)\n", ShiftTimeLeft()) : std::string("no\n");
}

void SimulatedGear::Describe(Fields<SimulatedGear>& fields) {
    // Name is declared in Gear, so &SimulatedGear::Name would have the type of a Gear member
    // pointer; this converts it to one of SimulatedGear.
    std::string SimulatedGear::* name = &Gear::Name;
    fields.Add("Name", name);
    fields.Add("SpeedRange", &SimulatedGear::SpeedRange);
    fields.Add("TorqueMultiplier", &SimulatedGear::TorqueMultiplier);
}

void SimulatedGearbox::Describe(Fields<SimulatedGearbox>& fields) {
    fields.Add("ShiftDownThreshold", &SimulatedGearbox::ShiftDownThreshold);
    fields.Add("ShiftUpThreshold", &SimulatedGearbox::ShiftUpThreshold);
}

Engine* SimulatedGearbox::DriveEngine() const { return DriveSystem ? DriveSystem->Engine.Get() : nullptr; }

Vector2 SimulatedGearbox::GetGearSpeedRangeKmh() const {
    const SimulatedGear* current = Gear();
    return current ? GetGearSpeedRangeKmh(*current) : Vector2(0.0f);
}

Vector2 SimulatedGearbox::GetGearSpeedRangeKmh(const SimulatedGear& gear) const {
    const Vehicles::Engine* engine = DriveEngine();
    return gear.SpeedRange * (engine ? engine->MaxSpeedKmh : 0.0f);
}

float SimulatedGearbox::GetTorqueInternal() const {
    const Vehicles::Engine* engine = DriveEngine();
    const SimulatedGear* current = Gear();
    if (!engine || !current) return 0.0f;
    // On the curve's plateau, 2000 N·m in second gear (0.85) gives 1700; the reverse gear's
    // multiplier of -1 turns the sign.
    return engine->GetNormalizedTorque(engine->RpmProgress()) * engine->MaxTorque * current->TorqueMultiplier;
}

void SimulatedGearbox::CreateDefaultGears() {
    // The bands overlap so that a shift doesn't call for the opposite one. At 150 km/h top speed,
    // gear 1 reaches 0.7 at 21 km/h; gear 2 spans 4.95 to 60 km/h, where 21 km/h is about 0.29,
    // still above the 0.2 down threshold.
    Gears = {
        {"Gear 1", {0.0f, 0.2f}, 1.0f},    {"Gear 2", {0.033f, 0.4f}, 0.85f}, {"Gear 3", {0.067f, 0.533f}, 0.8f},
        {"Gear 4", {0.133f, 0.8f}, 0.75f}, {"Gear 5", {0.267f, 1.0f}, 0.7f},
    };
    ReverseGear = SimulatedGear("Reverse", {0.0f, -1.0f}, -1.0f);
}

void SimulatedGearbox::Update() {
    // Ends a finished shift first, so the automatic choice below works from the new gear.
    Gearbox::Update();
    UpdateAutoShifting();
}

void SimulatedGearbox::UpdateAutoShifting() {
    const Vehicles::Engine* engine = DriveEngine();
    // Without the shifting check, a progress still past a threshold would call ShiftTo every
    // update and restart the shift each time.
    if (IsShifting() || !engine) return;
    float progress = engine->RpmProgress();
    int index = GearIndex();
    bool downExists = index - 1 >= 0 && index - 1 < TotalGears();
    bool upExists = index + 1 >= 0 && index + 1 < TotalGears();
    if (progress < ShiftDownThreshold && downExists) {
        ShiftTo(index - 1);
    } else if (progress > ShiftUpThreshold && upExists) {
        ShiftTo(index + 1);
    }
}

void SimulatedGearbox::AppendDebug(std::string& sb) const {
    Gearbox::AppendDebug(sb);
    if (const SimulatedGear* current = Gear()) {
        Vector2 band = GetGearSpeedRangeKmh(*current);
        sb += Format("{0} ({1} km/h to {2} km/h)\n", current->Name, band.x, band.y);
        // Thresholds are RPM progress, so they are placed in the band to read as speeds: gear 2 at
        // 150 km/h top speed shows 16 and 43 km/h.
        sb += Format("Shift down at {0} km/h.\nShift up at {1} km/h.\n\n",
                     Math::RoundToInt(Math::LerpUnclamped(band.x, band.y, ShiftDownThreshold)),
                     Math::RoundToInt(Math::LerpUnclamped(band.x, band.y, ShiftUpThreshold)));
    }
    for (const SimulatedGear& gear : Gears) {
        Vector2 band = GetGearSpeedRangeKmh(gear);
        sb += Format("{0}\t{1:n0} km/h to {2:n0} km/h\ttorque x{3:0.00}\n", gear.Name, band.x, band.y,
                     gear.TorqueMultiplier);
    }
}

}  // namespace TessaroEngine::Vehicles
