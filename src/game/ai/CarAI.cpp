/*
 * Turns a target's position into pedal and steering inputs. Each physics step stores the bearing
 * and distance first and then calls the subclass's UpdateAI, which can call DriveToTarget to act
 * on those stored values. The turn action is kept between steps, so a manoeuvre lasts until the
 * target is no longer behind or something switches it. The probe overloads fill in missing reach,
 * mask or hit and end in a single ray or capsule cast. The car's broken event ends the driving.
 */
#include "game/ai/CarAI.h"

#include <algorithm>
#include <cmath>

#include "engine/vehicles/damage/VehicleDamage.h"
#include "game/cars/DerbyCar.h"
#include "game/cars/DerbyCarDamage.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Velmora::AI {

using Platform::RaycastHit;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace {
constexpr float BehindAngle = 90.0f;     // degrees; a larger acute bearing is behind
constexpr float SlowMotorInput = 0.75f;  // throttle for a target beyond the steering lock
constexpr float ProbeHeight = 1.0f;      // m above the car's origin
constexpr float CapsuleLength = 1.0f;    // m, the probe capsule's axis along the car's forward
constexpr int Turn180Draws = 1;          // of TurnActionDraws: the reversing turn once in four
constexpr int TurnActionDraws = 4;
}  // namespace

void CarAI::Describe(Platform::Fields<CarAI>& fields) {
    fields.Add("Target", &CarAI::Target);
    fields.Add("UseAvoidanceCapsule", &CarAI::UseAvoidanceCapsule);
    fields.Add("AvoidanceCapsuleRadius", &CarAI::AvoidanceCapsuleRadius);
}

// Without a DerbyCar on the object nothing is subscribed and DriveToTarget does nothing, while
// bearings and probes fall back to the owner's transform.
void CarAI::OnCreate() {
    Car = Platform::Ref<Cars::DerbyCar>(GetComponent<Cars::DerbyCar>());
    if (Car) {
        if (auto* damage = Car->VehicleDamage()) damage->OnBroken.Subscribe(this, &CarAI::OnCarBroken);
    }
    // The world layer, as the world manager names it: the probes see the arena, not the cars.
    raycastLayerMask = 1 << (Platform::Layers::NameToLayer("Default") & 31);
}

// Measuring comes before UpdateAI because IsTargetBehind and DriveToTarget read the stored fields.
// With no target the fields keep their last values, so a subclass must check Target before relying
// on them.
void CarAI::OnPhysicsStep() {
    if (Target) {
        AngleTowardsTarget = GetAngle(*Target);
        AcuteAngleTowardsTarget = AngleToAcuteAngle(AngleTowardsTarget);
        DistanceToTarget = Car ? Math::Distance(Car->Transform().Position(), Target->Position()) : 0.0f;
    }
    UpdateAI();
}

bool CarAI::IsTargetBehind() const { return std::fabs(AcuteAngleTowardsTarget) > BehindAngle; }

float CarAI::GetAngle(const Platform::SceneObject& target) const {
    const Platform::SceneObject& self = Car ? Car->Transform() : Owner();
    Vector3 direction = target.Position() - self.Position();
    // A target at the car's own position gives no direction to look along, so it counts as dead
    // ahead.
    if (glm::length(direction) <= 0.0f) return 0.0f;
    Platform::Quaternion local = glm::inverse(self.Rotation()) * Math::LookRotation(direction);
    return Math::EulerAngles(local).y;
}

// Bearings past 180 become negative, meaning left: 270 gives -90, while exactly 180 stays 180.
float CarAI::AngleToAcuteAngle(float angle) { return angle > 180.0f ? angle - 360.0f : angle; }

float CarAI::GetAcuteAngle(const Platform::SceneObject& target) const { return AngleToAcuteAngle(GetAngle(target)); }

// Draws 0 to 3, of which only 0 picks the reversing turn; without a world the draw is 0, so the
// result is Turn180.
ReverseTurnAction CarAI::DrawTurnAction() {
    int draw = GetWorld() ? GetWorld()->Random.Range(0, TurnActionDraws) : 0;
    return draw < Turn180Draws ? ReverseTurnAction::Turn180 : ReverseTurnAction::WideTurn;
}

// The swap lasts because DriveToTarget draws only while the action is None. A wide turn swapped in
// here must still pass the clearance probe there, and falls back to Turn180 if blocked.
void CarAI::AlternateTurnAction() {
    if (turnAction == ReverseTurnAction::Turn180)
        turnAction = ReverseTurnAction::WideTurn;
    else if (turnAction == ReverseTurnAction::WideTurn)
        turnAction = ReverseTurnAction::Turn180;
}

// With a steering lock of 30 and a target at 120 degrees, the throttle is 0.75. A wide turn then
// steers +30 forwards; a reversing turn steers -120 with throttle -0.75, as backing up with
// opposite lock swings the nose towards the target.
void CarAI::DriveToTarget() {
    if (!Target || !Car) return;
    float maxSteer = Car->MaxSteeringAngle();
    float steer = AcuteAngleTowardsTarget;
    float motor = std::fabs(AcuteAngleTowardsTarget) > maxSteer ? SlowMotorInput : 1.0f;
    if (IsTargetBehind()) {
        if (turnAction == ReverseTurnAction::None) turnAction = DrawTurnAction();
        if (turnAction == ReverseTurnAction::WideTurn) {
            RaycastHit hit;
            if (IsObjectInWay(hit, WideTurnClearance, raycastLayerMask)) {
                turnAction = ReverseTurnAction::Turn180;
            } else {
                steer = Math::Sign(AcuteAngleTowardsTarget) * maxSteer;
            }
        }
        // Tested separately, not as an else, so a wide turn found blocked just above already
        // reverses in this same step.
        if (turnAction == ReverseTurnAction::Turn180) {
            steer = -steer;
            motor = -motor;
        }
    } else {
        turnAction = ReverseTurnAction::None;
    }
    // Releases the brake on every call, so a subclass that wants to brake must set its inputs
    // after DriveToTarget.
    Car->SetBrakeInput(0.0f);
    Car->SetMotorInput(motor);
    Car->SetSteerInputAngle(steer);
}

// With the default limits, 50 km/h gives t = 1 - 30/60 = 0.5 and a reach of 20 m. Speeds above
// maxKmh stay at maxDistance, and equal speed limits skip the division and give maxDistance.
float CarAI::GetSpeedScaledDistance(float speedKmh, float minDistance, float maxDistance, float minKmh, float maxKmh) {
    if (speedKmh < minKmh) return minDistance;
    float t = maxKmh > minKmh ? 1.0f - std::max(maxKmh - speedKmh, 0.0f) / (maxKmh - minKmh) : 1.0f;
    return Math::Lerp(minDistance, maxDistance, t);
}

bool CarAI::IsObjectInWay(float distance) {
    RaycastHit hit;
    return IsObjectInWay(hit, distance, raycastLayerMask);
}

bool CarAI::IsObjectInWay() {
    RaycastHit hit;
    return IsObjectInWay(hit);
}

bool CarAI::IsObjectInWay(RaycastHit& hit) { return IsObjectInWay(hit, raycastLayerMask); }

// The second argument is a mask; a fixed reach passed along with a hit needs the three-argument
// overload.
bool CarAI::IsObjectInWay(RaycastHit& hit, int layerMask) {
    return IsObjectInWay(AvoidanceDistanceMin, AvoidanceDistanceMax, AvoidanceSpeedKmhMin, AvoidanceSpeedKmhMax, hit,
                         layerMask);
}

bool CarAI::IsObjectInWay(float minDistance, float maxDistance, float minKmh, float maxKmh, RaycastHit& hit,
                          int layerMask) {
    float speed = Car ? Car->SpeedKmh() : 0.0f;
    return IsObjectInWay(hit, GetSpeedScaledDistance(speed, minDistance, maxDistance, minKmh, maxKmh), layerMask);
}

bool CarAI::IsObjectInWay(RaycastHit& hit, float distance, int layerMask) {
    return UseAvoidanceCapsule ? IsObjectInWayCapsule(hit, distance, layerMask)
                               : IsObjectInWayRaycast(hit, distance, layerMask);
}

bool CarAI::IsObjectInWayRaycast(RaycastHit& hit, float distance, int layerMask) {
    auto* physics = GetWorld() ? GetWorld()->Service<Platform::PhysicsWorld>() : nullptr;
    // No physics service reads as a clear way, and hit is left untouched.
    if (!physics) return false;
    const Platform::SceneObject& self = Car ? Car->Transform() : Owner();
    Vector3 origin = self.Position() + Math::Up * ProbeHeight;
    return physics->Raycast(origin, self.Forward(), hit, distance, layerMask);
}

// Unlike the single ray, the sweep also catches obstacles beside the nose line, up to
// AvoidanceCapsuleRadius away.
bool CarAI::IsObjectInWayCapsule(RaycastHit& hit, float distance, int layerMask) {
    auto* physics = GetWorld() ? GetWorld()->Service<Platform::PhysicsWorld>() : nullptr;
    if (!physics) return false;
    const Platform::SceneObject& self = Car ? Car->Transform() : Owner();
    Vector3 start = self.Position() + Math::Up * ProbeHeight;
    Vector3 forward = self.Forward();
    return physics->CapsuleCast(start, start + forward * CapsuleLength, AvoidanceCapsuleRadius, forward, hit, distance,
                                layerMask);
}

// The event is bound to this plain handler, which forwards to the virtual OnBroken so that a
// subclass's override runs.
void CarAI::OnCarBroken(const TessaroEngine::Vehicles::DamageInformation& information) { OnBroken(information); }

void CarAI::OnBroken(TessaroEngine::Vehicles::DamageInformation information) {
    (void)information;
    // Inputs are cleared before switching off, since a disabled driver no longer updates them and
    // the last throttle would stay applied.
    if (Car) Car->ResetInput();
    SetEnabled(false);
    Target = Platform::Ref<Platform::SceneObject>();
}

}  // namespace Velmora::AI
