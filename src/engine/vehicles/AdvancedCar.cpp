/*
 * Turns the car's inputs into wheel torques and steering angles once per physics step. Creation
 * pairs colliders with the wheel data and builds the car's own drive system; from then on the step
 * methods share that wheel data, the speed and the inputs. Torques are rewritten from zero in each
 * step, so later stages may cancel them, while steering angles carry over and move gradually. A
 * wreck keeps its physics but gets no drive, braking or new steering.
 */
#include "engine/vehicles/AdvancedCar.h"

#include <cmath>

#include "engine/vehicles/damage/AdvancedCarDamage.h"
#include "engine/vehicles/drive/Engine.h"
#include "engine/vehicles/presentation/AdvancedCarAudio.h"
#include "engine/vehicles/presentation/AdvancedCarVisuals.h"
#include "platform/base/Log.h"
#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"

using namespace Platform;

namespace TessaroEngine::Vehicles {

namespace {
// Helper strengths below this switch the steering helper off.
constexpr float SteeringHelperMinimum = 0.001f;
constexpr float DownforceMinimum = 0.001f;      // N per m/s
constexpr float SteeringHelperMaxTurn = 10.0f;  // degrees in one step; more is a jump, not a turn
constexpr float SlipShare = 0.5f;               // of the gap between the friction curve's two slips
}  // namespace

void AdvancedCar::Describe(Fields<AdvancedCar>& fields) {
    fields.Add("WheelColliders", &AdvancedCar::WheelColliders);
    fields.Add("SteeringSetup", &AdvancedCar::SteeringSetup);
    fields.Add("EngineSetup", &AdvancedCar::EngineSetup);
    fields.Add("BrakeSetup", &AdvancedCar::BrakeSetup);
    fields.Add("PhysicsSetup", &AdvancedCar::PhysicsSetup);
    fields.Add("HandlingSystems", &AdvancedCar::HandlingSystems);
    fields.Add("DebugOptions", &AdvancedCar::DebugOptions);
    fields.Add("DriveSystemTemplate", &AdvancedCar::DriveSystemTemplate);
}

AdvancedCar::AdvancedCar() = default;
AdvancedCar::~AdvancedCar() = default;

AdvancedCarDamage* AdvancedCar::VehicleDamage() const { return advancedDamage.Get(); }
AdvancedCarVisuals* AdvancedCar::VehicleVisuals() const { return advancedVisuals.Get(); }
AdvancedCarAudio* AdvancedCar::VehicleAudio() const { return advancedAudio.Get(); }

// Colliders and wheel data are matched by index, so the order of both lists decides which wheels
// steer and which drive. The base call comes first because the loop fills in the wheel data it
// leaves.
void AdvancedCar::SetupWheels() {
    Car::SetupWheels();
    totalDriveWheels = 0;
    std::vector<Vehicles::WheelData>& wheels = WheelData();
    if (WheelColliders.size() != wheels.size()) {
        Log::Warning(Format("Car \"{0}\" has {1} wheel anchors but {2} wheel colliders; the extra ones are skipped.",
                            Owner().Name, wheels.size(), WheelColliders.size()));
    }
    for (std::size_t i = 0; i < WheelColliders.size() && i < wheels.size(); ++i) {
        WheelCollider* collider = WheelColliders[i].Get();
        if (!collider) {
            Log::Warning(Format("Wheel collider {0} of car \"{1}\" is not set. Skipping.", i, Owner().Name));
            // The wheel keeps its place in the list but is not counted as driven. If one rear
            // collider is missing, the other gets the whole motor torque.
            continue;
        }
        Vehicles::WheelData& wheel = wheels[i];
        if (SceneObject* anchor = wheel.ModelAnchor.Get()) collider->Owner().SetPosition(anchor->Position());
        wheel.Collider = collider;
        wheel.ColliderStartingScale = collider->Owner().LocalScale();
        wheel.IsDriveWheel = i == 2 || i == 3;
        if (wheel.IsDriveWheel) ++totalDriveWheels;
        wheel.SteeringAngleScale = i < 2 ? 1.0f : 0.0f;
    }
    if (totalDriveWheels == 0) {
        Log::Warning(Format("Car \"{0}\" has no drive wheel: it will get no motor torque.", Owner().Name));
    }
}

void AdvancedCar::OnCreate() {
    // The wheels first, so that the components' set-up finds them; then the vehicle's own steps, not the car's, which
    // would set the wheels up a second time.
    SetupWheels();
    Vehicle::OnCreate();  // NOLINT(bugprone-parent-virtual-call): skips the car's own wheel set-up on purpose
    if (DriveSystemTemplate) driveSystem = DriveSystemTemplate->Copy();
    // Covers both a missing template and a copy that came back null, so the calls below have an
    // object to work on.
    if (!driveSystem) driveSystem = std::make_unique<Vehicles::DriveSystem>();
    driveSystem->SetCar(this);
    driveSystem->CreateComponents();
    driveSystem->StartComponents();
}

void AdvancedCar::OnStart() {
    ResetCenterOfMass();
    ConfigureRigidbody();
}

// The base class calls are qualified because this class's accessors of the same names return the
// very references being filled here. A component of another kind casts to null.
void AdvancedCar::AssignVehicleComponents() {
    Car::AssignVehicleComponents();
    advancedDamage = dynamic_cast<AdvancedCarDamage*>(Vehicle::VehicleDamage());
    advancedVisuals = dynamic_cast<AdvancedCarVisuals*>(Vehicle::VehicleVisuals());
    advancedAudio = dynamic_cast<AdvancedCarAudio*>(Car::VehicleAudio());
}

void AdvancedCar::ConfigureRigidbody() {
    if (Platform::Rigidbody* body = Rigidbody()) {
        body->Mass = PhysicsSetup.Mass;
        body->Drag = PhysicsSetup.Drag;
    }
    ResetCenterOfMass();
}

float AdvancedCar::GetMaxSteeringAngle() const { return SteeringSetup.AngleRange.y; }

void AdvancedCar::SetMotorInput(float value) {
    bool wishes = std::fabs(value) > InputDeadZone;
    // Opposite signs differ by 2. At 50 km/h an input of -1 becomes brake 1 and motor 0; at 0.5
    // km/h it passes through as reverse, since the speed is under the 1 km/h threshold.
    bool opposes = std::fabs(Math::Sign(value) - Math::Sign(SpeedKmh())) > InputDeadZone;
    if (wishes && opposes && AbsSpeedKmh() > OpposingSpeedKmh) {
        SetBrakeInput(1.0f);
        value = 0.0f;
    }
    Car::SetMotorInput(value);
}

// A car without an advanced damage component never counts as wrecked.
bool AdvancedCar::IsWrecked() const {
    const AdvancedCarDamage* damage = advancedDamage.Get();
    return damage && damage->Health() <= 0.0f;
}

// The order matters: the speed is refreshed before the stages that read it, and the cap must
// follow the movement update, which would otherwise write the motor torque back.
void AdvancedCar::OnPhysicsStep() {
    UpdateSpeedCalculations();
    UpdateIsGrounded();
    UpdateMovement();
    if (GetIsExceedingMaxSpeed()) CapSpeed();
    UpdateSteering();
    UpdateSteeringHelper();
    UpdateIsSlipping();
    AddDownForce();
}

void AdvancedCar::UpdateMovement() {
    std::vector<Vehicles::WheelData>& wheels = WheelData();
    for (Vehicles::WheelData& wheel : wheels) {
        if (WheelCollider* collider = wheel.Collider.Get()) {
            // Cleared before the wreck check below, so that a wreck does not keep the torques of
            // its last driven step.
            collider->BrakeTorque = 0.0f;
            collider->MotorTorque = 0.0f;
        }
    }
    if (Vehicles::Engine* engine = driveSystem ? driveSystem->Engine.Get() : nullptr) {
        // Passed on in every step, so a change to the setups reaches the engine without rebuilding
        // the drive system.
        engine->MaxSpeedKmh = PhysicsSetup.MaxSpeedKmh;
        engine->MaxTorque = EngineSetup.AccelerationTorque;
    }
    if (driveSystem) driveSystem->UpdateComponents();
    // A wreck gets neither drive nor brakes: it rolls on.
    if (IsWrecked()) return;

    const float torque = driveSystem ? driveSystem->GetTorque() : 0.0f;
    const float motor = MotorInput();
    const float brake = BrakeInput();
    const float drivers = static_cast<float>(totalDriveWheels);
    for (Vehicles::WheelData& wheel : wheels) {
        WheelCollider* collider = wheel.Collider.Get();
        if (!collider) continue;
        collider->MotorTorque = 0.0f;
        collider->BrakeTorque = 0.0f;
        if (wheel.IsDriveWheel && drivers > 0.0f) {
            if (motor > 0.0f) {
                // The drive torque is split evenly over the driven wheels: 400 over two wheels at
                // motor 0.5 gives 100 each.
                collider->MotorTorque = torque / drivers * motor;
            } else if (motor < 0.0f) {
                // Reverse bypasses the drive system's torque. The negative input supplies the
                // sign: 300 over two wheels at -1 gives -150 each.
                collider->MotorTorque = EngineSetup.ReverseAccelerationTorque / drivers * motor;
            }
        }
        if (brake > 0.0f && drivers > 0.0f) collider->BrakeTorque = brake * (BrakeSetup.BrakeTorque / drivers);
    }
}

bool AdvancedCar::GetIsExceedingMaxSpeed() const {
    return SpeedKmh() > PhysicsSetup.MaxSpeedKmh || SpeedKmh() < -PhysicsSetup.MaxReverseSpeedKmh;
}

// Only the motor torque is removed; brake torques stay as set. The next movement update writes the
// motor torque afresh, so the cap has to be applied again in each step that exceeds the limit.
void AdvancedCar::CapSpeed() {
    for (Vehicles::WheelData& wheel : WheelData()) {
        if (WheelCollider* collider = wheel.Collider.Get()) collider->MotorTorque = 0.0f;
    }
}

// The speed's place in its range is fed to the curve, and the result blends the two ends of the
// angle range. With angles from 10 to 40, a curve value of 0.5 allows 25 degrees.
float AdvancedCar::SteeringLimit() const {
    float t = Math::InverseLerp(SteeringSetup.SpeedRangeKmh.x, SteeringSetup.SpeedRangeKmh.y, AbsSpeedKmh());
    float blend = SteeringSetup.SpeedToAngleCurve.Evaluate(t);
    return Math::Lerp(SteeringSetup.AngleRange.x, SteeringSetup.AngleRange.y, blend);
}

void AdvancedCar::UpdateSteering() {
    // A wreck's front wheels keep their angles.
    if (IsWrecked()) return;
    // Separate rates let the wheels turn in and return to centre at different speeds.
    float rate =
        std::fabs(SteerInput()) > InputDeadZone ? SteeringSetup.SteeringRiseRate : SteeringSetup.SteeringFallRate;
    float limit = SteeringLimit();
    float target = Math::Clamp(SteerInput() * limit, -limit, limit);
    for (Vehicles::WheelData& wheel : WheelData()) UpdateSteering(wheel, target, rate);
}

void AdvancedCar::UpdateSteering(Vehicles::WheelData& wheel, float targetSteeringAngle, float rate) {
    WheelCollider* collider = wheel.Collider.Get();
    if (!collider) return;
    // Each step closes a share of the remaining gap. With a step of 0.02 s and a rate of 5 the
    // share is 0.1, so a wheel heading from 0 to 30 degrees reaches 3, then 5.7. Rear wheels have
    // scale 0 and are pulled toward straight.
    collider->SteerAngle =
        Math::Lerp(collider->SteerAngle, wheel.SteeringAngleScale * targetSteeringAngle, Time().DeltaTime() * rate);
}

// Turns the velocity by a share of the heading change since the last completed helper step. With a
// helper of 0.5, a yaw going from 90 to 92 degrees rotates the velocity by 1 degree, keeping its
// length.
void AdvancedCar::UpdateSteeringHelper() {
    const float helper = HandlingSystems.SteeringHelper;
    if (helper < SteeringHelperMinimum) return;
    for (const Vehicles::WheelData& wheel : WheelData()) {
        WheelHit hit;
        const WheelCollider* collider = wheel.Collider.Get();
        if (collider) collider->GetGroundHit(hit);
        // A wheel in the air: the heading may change for reasons the tyres did not make.
        if (!collider || hit.Normal == Vector3(0.0f)) return;
    }
    float yaw = Owner().EulerAngles().y;
    // Also skips the wrap of the angle: from 359 to 1 the difference reads 358, so that step
    // leaves the velocity alone and the next one resumes from 1.
    if (std::fabs(previousYaw - yaw) < SteeringHelperMaxTurn) {
        if (Platform::Rigidbody* body = Rigidbody()) {
            body->SetVelocity(Math::AngleAxis(helper * (yaw - previousYaw), Math::Up) * body->Velocity());
        }
    }
    // Stored even when the turn was skipped, so one jump does not block the following steps. The
    // early returns above leave the old value in place.
    previousYaw = yaw;
}

void AdvancedCar::UpdateIsSlipping() {
    isSlipping = false;
    for (Vehicles::WheelData& wheel : WheelData()) {
        const WheelCollider* collider = wheel.Collider.Get();
        if (!wheel.IsGrounded || !collider) {
            // Clears the flag, so a wheel that leaves the ground does not go on reporting its last
            // slip.
            wheel.IsSlipping = false;
            continue;
        }
        const WheelFrictionCurve& curve = collider->SidewaysFriction;
        // With slips of 0.2 at the extremum and 0.5 at the asymptote, the threshold is 0.15. The
        // absolute value treats slides to either side alike.
        wheel.IsSlipping =
            std::fabs(wheel.GroundHit.SidewaysSlip) > (curve.AsymptoteSlip - curve.ExtremumSlip) * SlipShare;
        isSlipping = isSlipping || wheel.IsSlipping;
    }
}

void AdvancedCar::AddDownForce() {
    if (PhysicsSetup.DownforcePerMs < DownforceMinimum) return;
    if (Platform::Rigidbody* body = Rigidbody()) {
        // Pushes along the car's own down direction, not the world's, so on a banked road it
        // presses toward the surface. At 50 N per m/s, a speed of 20 m/s gives 1000 N, in reverse
        // as well.
        body->AddForce(-Owner().Up() * (PhysicsSetup.DownforcePerMs * AbsSpeedMs()));
    }
}

}  // namespace TessaroEngine::Vehicles
