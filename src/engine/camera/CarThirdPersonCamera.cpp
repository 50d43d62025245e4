/*
 * Moves the camera behind its target in the late frame step. OnLateFrame gets a wanted yaw from
 * UpdateWantedRotationAngle, damps yaw and height towards their goals, places the camera Distance
 * behind the target, shortens that with ClearDistance and aims the lens. Yaw and height are read
 * back from the camera each frame, so damping continues from whatever pose it has.
 */
#include "engine/camera/CarThirdPersonCamera.h"

#include <cmath>

#include "engine/camera/CameraInterface.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/Clock.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Cameras {

using Platform::Vector3;
namespace Math = Platform::Math;

void CarThirdPersonCamera::Describe(Platform::Fields<CarThirdPersonCamera>& fields) {
    fields.Add("Distance", &CarThirdPersonCamera::Distance);
    fields.Add("Height", &CarThirdPersonCamera::Height);
    fields.Add("TargetHeightRatio", &CarThirdPersonCamera::TargetHeightRatio);
    fields.Add("HeightDamping", &CarThirdPersonCamera::HeightDamping);
    fields.Add("RotationDamping", &CarThirdPersonCamera::RotationDamping);
    fields.Add("FollowVelocity", &CarThirdPersonCamera::FollowVelocity);
    fields.Add("VelocityDamping", &CarThirdPersonCamera::VelocityDamping);
    fields.Add("UseBackwardsDelay", &CarThirdPersonCamera::UseBackwardsDelay);
    fields.Add("BackwardsDelayAngle", &CarThirdPersonCamera::BackwardsDelayAngle);
    fields.Add("BackwardsDelay", &CarThirdPersonCamera::BackwardsDelay);
    fields.Add("LayerMask", &CarThirdPersonCamera::LayerMask);
}

void CarThirdPersonCamera::OnTargetChanged() {
    Platform::SceneObject* target = Target();
    targetBody = target ? target->GetComponent<Platform::Rigidbody>() : nullptr;
}

void CarThirdPersonCamera::OnLateFrame() {
    const Platform::Clock& clock = Time();
    float deltaTime = clock.DeltaTime();
    Platform::SceneObject* target = Target();
    Platform::SceneObject* camera = CameraTransform();
    // Paused or a zero step: the velocity measure would divide by zero.
    if (clock.TimeScale() == 0.0f || deltaTime == 0.0f || !target || !camera) return;

    Vector3 targetPosition = target->Position();
    if (reset) {
        // Once in the camera's life: a later change of target is measured as a jump.
        lastPos = targetPosition;
        // With lastPos at the target, the first measured velocity is zero, so the wanted yaw stays
        // at this heading. The 2 m/s forward gives later blends a direction to start from.
        wantedRotationAngle = target->EulerAngles().y;
        currentVelocity = target->Forward() * 2.0f;
        reset = false;
    }
    UpdateWantedRotationAngle(deltaTime);

    float wantedHeight = targetPosition.y + Height;
    float currentYaw = camera->EulerAngles().y;
    float currentHeight = camera->Position().y;
    // With a damping of 3, a step of 1/60 s closes 1 - e^-0.05, about 4.9% of the gap. Two such
    // steps leave e^-0.1 of it, the same as a single step of 1/30 s.
    currentYaw = Math::LerpAngle(currentYaw, wantedRotationAngle, 1.0f - std::exp(-RotationDamping * deltaTime));
    currentHeight = Math::Lerp(currentHeight, wantedHeight, 1.0f - std::exp(-HeightDamping * deltaTime));

    Platform::Quaternion rotation = Math::Euler(0.0f, currentYaw, 0.0f);
    Vector3 position = targetPosition - rotation * Math::Forward * Distance;

    if (LayerMask != 0) {
        if (auto* physics = GetWorld()->Service<Platform::PhysicsWorld>()) {
            const Vector3 origin = targetPosition + Math::Up * RayLift;
            // The rotation has yaw only, so position is still level with the target and this
            // direction is horizontal.
            const Vector3 direction = Math::Normalized(position - targetPosition);
            const float along = ClearDistance(*physics, origin, direction);
            if (along < Distance) position = origin + direction * along;
        }
    }
    // Overrides the height from either path above, including the lift of the ray's origin, so an
    // obstacle shortens only the horizontal distance.
    position.y = currentHeight;
    camera->SetPosition(position);
    // With the defaults the aim point is 2 × 0.5 = 1 m above the target.
    camera->LookAt(targetPosition + Math::Up * (Height * TargetHeightRatio));
}

float CarThirdPersonCamera::ClearDistance(Platform::PhysicsWorld& physics, const Vector3& origin,
                                          const Vector3& direction) const {
    // The camera keeps the lens's reach from whatever it is pulled in front of, so its near plane never cuts into it.
    // The ray finds what stands in the way (a sweep can slip past a long box); the sphere, as wide as the reach, also
    // finds a wall that runs alongside the line of sight.
    const float reach = NearPlaneReach();
    float along = Distance;
    Platform::RaycastHit hit;
    // Cast beyond Distance by the reach, so a wall just behind the wanted position still counts.
    if (physics.Raycast(origin, direction, hit, Distance + reach, LayerMask)) {
        // Backing off by reach / facing along the ray leaves the reach measured square to the
        // surface. With a reach of 0.5 and a hit at 4 m, a head-on wall (facing 1) gives 3.5 m and
        // a slanted one (facing 0.5) gives 3 m. At the floor of 0.1 the result would be -1, so it
        // becomes 0.
        const float facing = std::max(-Math::Dot(direction, hit.Normal), MinimumFacing);
        along = std::min(along, std::max(hit.Distance - reach / facing, 0.0f));
    }
    // Sweeps only the length the ray left over, so it can shorten the distance but not lengthen
    // it.
    if (reach > 0.0f && physics.SphereCast(origin, reach, direction, hit, along, LayerMask)) along = hit.Distance;
    return along;
}

float CarThirdPersonCamera::NearPlaneReach() const {
    const Cameras::CameraInterface* owner = CameraInterface();
    const Platform::Camera* lens = owner ? owner->Camera() : nullptr;
    if (!lens || lens->Orthographic) return 0.0f;
    const float tanHalf = std::tan(lens->FieldOfView * 0.5f * Math::Deg2Rad);
    const float aspect = lens->Aspect();
    // The length from the lens to a near plane corner: depth n, half height n × tanHalf, half
    // width that × aspect. A near clip of 0.3 with a 90 degree field and an aspect of 2 gives 0.3
    // × √6, about 0.73 m.
    return lens->NearClip * std::sqrt(1.0f + tanHalf * tanHalf * (1.0f + aspect * aspect));
}

void CarThirdPersonCamera::UpdateWantedRotationAngle(float deltaTime) {
    Platform::SceneObject* target = Target();
    if (!target || deltaTime <= 0.0f) return;
    if (!FollowVelocity) {
        wantedRotationAngle = target->EulerAngles().y;
        return;
    }
    Vector3 position = target->Position();
    Vector3 velocity = (position - lastPos) / deltaTime;
    // Climbing or falling then counts neither towards the follow speed nor towards the reversing
    // angle.
    velocity.y = 0.0f;
    // Stored before the early return below, so the next measurement covers one step even while the
    // camera waits.
    lastPos = position;

    if (UseBackwardsDelay) {
        float angle = Math::Angle(target->Forward(), velocity);
        if (angle > BackwardsDelayAngle) {
            // The timer keeps growing past BackwardsDelay, so once the wait is over each further
            // reversing frame falls through and the yaw turns to the direction of travel. An angle
            // below the limit resets it; one exactly at the limit leaves it as it is.
            currentBackwardsDelay += deltaTime;
            if (currentBackwardsDelay < BackwardsDelay) {
                // Stays behind the car's heading for a while.
                wantedRotationAngle = target->EulerAngles().y;
                return;
            }
        } else if (angle < BackwardsDelayAngle) {
            currentBackwardsDelay = 0.0f;
        }
    }
    // At or below this speed the direction is mostly noise, so both the smoothed velocity and the
    // wanted yaw are held.
    if (Math::Magnitude(velocity) > MinimumFollowSpeed) {
        currentVelocity = Math::Lerp(currentVelocity, velocity, 1.0f - std::exp(-VelocityDamping * deltaTime));
        // x comes first because yaw is measured from +z towards +x: travel along +z gives 0
        // degrees, along +x 90.
        wantedRotationAngle = std::atan2(currentVelocity.x, currentVelocity.z) * Math::Rad2Deg;
    }
}

}  // namespace TessaroEngine::Cameras
