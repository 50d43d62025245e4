/*
 * Derives engine revolutions from the car's speed, and normalised torque from the revolutions. On
 * each update a simulated engine takes the current gear's speed band from the gearbox, finds the
 * speed's place in it and moves its RPM progress toward that. The simulated gearbox reads the
 * progress back for its torque and its shifts, so the two depend on each other through the drive
 * system.
 */
#include "engine/vehicles/drive/Engine.h"

#include "engine/vehicles/drive/Gearbox.h"
#include "platform/base/Log.h"
#include "platform/scene/Clock.h"

using namespace Platform;

namespace TessaroEngine::Vehicles {

void Engine::Describe(Fields<Engine>& fields) {
    fields.Add("MaxTorque", &Engine::MaxTorque);
    fields.Add("MaxSpeedKmh", &Engine::MaxSpeedKmh);
    fields.Add("IdleRpm", &Engine::IdleRpm);
    fields.Add("MaxRpm", &Engine::MaxRpm);
    fields.Add("TorqueCurve", &Engine::TorqueCurve);
}

float Engine::GetNormalizedTorque(float targetRpmProgress) const {
    return Math::Clamp01(TorqueCurve.Evaluate(targetRpmProgress));
}

Curve Engine::CreateDefaultTorqueCurve() {
    return Curve({
        {0.0f, 0.15f, 0.0f, 5.0f},
        {0.18f, 1.0f, 0.0f, 0.0f},
        {0.43f, 1.0f, 0.0f, -0.5f},
        {0.75f, 0.75f, -1.0f, -2.5f},
        {1.0f, 0.15f, -3.0f, 0.0f},
    });
}

void Engine::ApplyDefaults() { TorqueCurve = CreateDefaultTorqueCurve(); }

void Engine::AppendDebug(std::string& sb) const {
    sb += Format("RPM progress: {0}\n", rpmProgress);
    sb += Format("Max torque: {0}\n", MaxTorque);
    sb += Format("Max speed (km/h): {0}\n", MaxSpeedKmh);
}

void SimulatedEngine::Describe(Fields<SimulatedEngine>& fields) {
    fields.Add("RpmWindSpeed", &SimulatedEngine::RpmWindSpeed);
}

void SimulatedEngine::Start() {
    // Looked up only here: without a simulated gearbox at this point, the target stays at the idle
    // fraction.
    simulatedGearbox = DriveSystem ? DriveSystem->Gearbox.As<SimulatedGearbox>() : Ref<SimulatedGearbox>();
    if (!simulatedGearbox) {
        Log::Warning(
            Format("Can't use a simulated engine because a simulated gearbox isn't available on drive system \"{0}\".",
                   DriveSystem ? DriveSystem->Name : std::string()));
    }
}

float SimulatedEngine::TargetRpmProgress(float speedKmh) const {
    float idle = IdleFraction();
    if (!simulatedGearbox || simulatedGearbox->IsShifting()) return idle;
    Vector2 band = simulatedGearbox->GetGearSpeedRangeKmh();
    // With a band of 0 to 30 km/h, 15 km/h gives 0.5, while 1.5 km/h gives 0.05 and is raised to
    // idle, 800 / 7500 or about 0.107.
    return std::max(Math::InverseLerp(band.x, band.y, speedKmh), idle);
}

void SimulatedEngine::UpdateRpmProgress() {
    float speed = DriveSystem ? DriveSystem->CarSpeedKmh() : 0.0f;
    float step = DriveSystem ? DriveSystem->DeltaTime() : Clock::StepTime;
    targetRpmProgress = TargetRpmProgress(speed);
    // At a wind speed of 1, a 0.02 s step moves the progress by at most 0.02, so revolutions lag
    // behind a gear change.
    SetRpmProgress(Math::MoveTowards(RpmProgress(), targetRpmProgress, step * RpmWindSpeed));
}

}  // namespace TessaroEngine::Vehicles
