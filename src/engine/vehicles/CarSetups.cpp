/*
 * Pairs the members of each tuning record with text names for the platform's field system. The
 * calls pass pointers to members, not values, so nothing here reads, checks or limits a setting;
 * the defaults stay with the member declarations.
 */
#include "engine/vehicles/CarSetups.h"

using namespace Platform;

namespace TessaroEngine::Vehicles {

void SteeringSetup::Describe(Fields<SteeringSetup>& fields) {
    // The default curve falls from 1 to 0, so the steering limit shrinks with speed: 40 degrees at
    // 20 km/h, 30 at 60 km/h and 20 at 100 km/h.
    fields.Add("SpeedToAngleCurve", &SteeringSetup::SpeedToAngleCurve);
    fields.Add("SpeedRangeKmh", &SteeringSetup::SpeedRangeKmh);
    fields.Add("AngleRange", &SteeringSetup::AngleRange);
    fields.Add("SteeringRiseRate", &SteeringSetup::SteeringRiseRate);
    fields.Add("SteeringFallRate", &SteeringSetup::SteeringFallRate);
}

void EngineSetup::Describe(Fields<EngineSetup>& fields) {
    fields.Add("AccelerationTorque", &EngineSetup::AccelerationTorque);
    fields.Add("ReverseAccelerationTorque", &EngineSetup::ReverseAccelerationTorque);
}

void BrakeSetup::Describe(Fields<BrakeSetup>& fields) {
    fields.Add("BrakeTorque", &BrakeSetup::BrakeTorque);
    fields.Add("HandbrakeTorque", &BrakeSetup::HandbrakeTorque);
}

void PhysicsSetup::Describe(Fields<PhysicsSetup>& fields) {
    fields.Add("Mass", &PhysicsSetup::Mass);
    fields.Add("Drag", &PhysicsSetup::Drag);
    // Counted per m/s although the speed limits are in km/h: at the default 120 km/h, about 33.3
    // m/s, 150 gives roughly 5000 N.
    fields.Add("DownforcePerMs", &PhysicsSetup::DownforcePerMs);
    fields.Add("MaxSpeedKmh", &PhysicsSetup::MaxSpeedKmh);
    fields.Add("MaxReverseSpeedKmh", &PhysicsSetup::MaxReverseSpeedKmh);
}

void HandlingSystemSetup::Describe(Fields<HandlingSystemSetup>& fields) {
    fields.Add("SteeringHelper", &HandlingSystemSetup::SteeringHelper);
}

void DebugOptions::Describe(Fields<DebugOptions>& fields) {
    fields.Add("ShowDebug", &DebugOptions::ShowDebug);
    fields.Add("ShowMiscDebug", &DebugOptions::ShowMiscDebug);
    fields.Add("ShowGearsDebug", &DebugOptions::ShowGearsDebug);
    fields.Add("ShowInputDebug", &DebugOptions::ShowInputDebug);
    fields.Add("ShowRigidbodyDebug", &DebugOptions::ShowRigidbodyDebug);
    fields.Add("ShowWheelsDebug", &DebugOptions::ShowWheelsDebug);
}

}  // namespace TessaroEngine::Vehicles
