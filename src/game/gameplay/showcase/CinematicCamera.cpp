/*
 * Drives a shared camera from one placement. OnEnable puts the camera at the placement's pose,
 * SetTarget aims it, and OnLateFrame keeps it on the car. Camera must be set before the placement
 * is enabled, and SetTarget should follow enabling, since it aims from where the camera stands
 * then.
 */
#include "game/gameplay/showcase/CinematicCamera.h"

#include "engine/vehicles/AdvancedCar.h"
#include "engine/vehicles/presentation/AdvancedCarVisuals.h"
#include "platform/math/Math.h"
#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Gameplay {

using namespace Platform;

namespace {

/// The rotation that looks from one point to another; the current one when they coincide.
Quaternion Facing(const Vector3& from, const Vector3& to, const Quaternion& current) {
    Vector3 along = to - from;
    // Normalizing a vector of almost no length would give no usable direction.
    if (glm::dot(along, along) < 1e-6f) return current;
    return Math::LookRotation(glm::normalize(along));
}

}  // namespace

void CinematicCamera::Describe(Fields<CinematicCamera>& fields) {
    fields.Add("CameraType", &CinematicCamera::CameraType).Add("Camera", &CinematicCamera::Camera);
}

void CinematicCamera::OnEnable() {
    if (Camera) Camera->Owner().SetPose(Owner().Position(), Owner().Rotation());
}

void CinematicCamera::SetTarget(TessaroEngine::Vehicles::AdvancedCar* car) {
    target = car;
    if (CameraType != CinematicCameraType::LookAt || !Camera || !car) return;
    SceneObject& eye = Camera->Owner();
    eye.SetRotation(Facing(eye.Position(), car->Owner().Position(), eye.Rotation()));
}

void CinematicCamera::OnLateFrame() {
    // After the cars have moved this frame, so that the picture does not lag a frame behind them.
    if (!Camera || !target) return;
    SceneObject& eye = Camera->Owner();
    switch (CameraType) {
        case CinematicCameraType::Static:
            break;
        case CinematicCameraType::LookAt: {
            Quaternion wanted = Facing(eye.Position(), target->Owner().Position(), eye.Rotation());
            // At speed 2 a frame of 0.02 s covers 0.04 of the remaining turn; the clamp keeps a
            // long frame from turning past the car.
            eye.SetRotation(Math::Slerp(eye.Rotation(), wanted, Math::Clamp01(Time().DeltaTime() * lerpSpeed)));
            break;
        }
        case CinematicCameraType::FirstPerson: {
            auto* visuals = target->VehicleVisuals();
            SceneObject* hood = visuals ? visuals->HoodCameraTransform.Get() : nullptr;
            // Without visuals or a hood point the camera keeps its last pose.
            if (hood) eye.SetPose(hood->Position(), hood->Rotation());
            break;
        }
    }
}

}  // namespace Velmora::Gameplay
