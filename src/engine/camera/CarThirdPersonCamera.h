#pragma once

#include "engine/camera/CameraController.h"
#include "platform/physics/Rigidbody.h"

namespace Platform {
class PhysicsWorld;
}

namespace TessaroEngine::Cameras {

/// A damped chase camera behind a car. Its yaw swings round to the direction of travel (or to the car's heading),
/// it waits a while before it turns to face a car that drives backwards, its height follows the car's with a lag,
/// and casts from the car pull it in front of obstacles, far enough that its near plane stays clear of them. It
/// moves the camera in the late frame step from the target's drawn pose, so a target on an interpolated body is
/// followed without judder; its damping decays by the time elapsed, so it takes the same path at any frame rate.
class CarThirdPersonCamera : public CameraController {
public:
    float Distance = 5.0f;           ///< m behind the target, and how far the obstacle casts reach
    float Height = 2.0f;             ///< m above the target
    float TargetHeightRatio = 0.5f;  ///< the camera looks at Height × this above the target
    float HeightDamping = 4.25f;     ///< 1/s: the height closes 1 - e^(-this × seconds) of its gap
    float RotationDamping = 3.0f;    ///< 1/s: the yaw likewise
    bool FollowVelocity = true;      ///< the yaw follows the direction of travel rather than the heading
    float VelocityDamping = 8.0f;    ///< 1/s: how fast the smoothed velocity follows the measured one, likewise
    bool UseBackwardsDelay = true;
    float BackwardsDelayAngle = 90.0f;  ///< degrees between heading and travel above which the car reverses
    float BackwardsDelay = 2.0f;        ///< seconds of reversing before the camera turns round
    /// Layers the obstacle ray hits; none by default, so a designer picks the obstacle layers.
    int LayerMask = 0;

    static void Describe(Platform::Fields<CarThirdPersonCamera>& fields);

    /// Works out the wanted yaw from the target's motion over the last time step (seconds).
    void UpdateWantedRotationAngle(float deltaTime);
    float WantedRotationAngle() const { return wantedRotationAngle; }  ///< degrees

    void OnTargetChanged() override;
    /// m from the camera to the corners of its lens's near plane: how far it keeps from an obstacle it is pulled in
    /// front of. 0 without a perspective camera.
    float NearPlaneReach() const;

protected:
    void OnLateFrame() override;

private:
    static constexpr float MinimumFollowSpeed = 1.0f;  ///< m/s; slower travel keeps the wanted yaw
    static constexpr float RayLift = 1.0f;             ///< m above the target the obstacle ray starts
    /// Cosine below which a ray counts as grazing an obstacle; it then stops short by the reach over this.
    static constexpr float MinimumFacing = 0.1f;

    /// m from the origin along the direction the camera may go, at most Distance.
    float ClearDistance(Platform::PhysicsWorld& physics, const Platform::Vector3& origin,
                        const Platform::Vector3& direction) const;

    float currentBackwardsDelay = 0.0f;  ///< seconds spent reversing so far
    Platform::Vector3 lastPos{0.0f};
    Platform::Vector3 currentVelocity{0.0f};  ///< m/s, horizontal, smoothed
    float wantedRotationAngle = 0.0f;         ///< degrees
    bool reset = true;                        ///< set-up pending for the first frame with a target
    Platform::Ref<Platform::Rigidbody> targetBody;
};

}  // namespace TessaroEngine::Cameras
