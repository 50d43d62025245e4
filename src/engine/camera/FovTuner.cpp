/*
 * Widens and narrows the camera's view with the target's speed. SetTarget picks the object and
 * body that the speed is read from. OnFrame turns that speed into a goal, eases the current view
 * toward it and stores the clamped result.
 */
#include "engine/camera/FovTuner.h"

#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"

namespace TessaroEngine::Cameras {

namespace Math = Platform::Math;

void FovTuner::Describe(Platform::Fields<FovTuner>& fields) {
    fields.Add("MinimumFov", &FovTuner::MinimumFov);
    fields.Add("MaximumFov", &FovTuner::MaximumFov);
    fields.Add("KmhLowerLimit", &FovTuner::KmhLowerLimit);
    fields.Add("FovPerKmh", &FovTuner::FovPerKmh);
    fields.Add("LerpSpeed", &FovTuner::LerpSpeed);
}

void FovTuner::OnCreate() { thisCamera = GetComponent<Platform::Camera>(); }

void FovTuner::SetTarget(Platform::SceneObject* newTarget) {
    target = newTarget;
    // The body is looked up only here, so one added to the target later needs another SetTarget.
    targetBody = newTarget ? newTarget->GetComponentInParent<Platform::Rigidbody>() : nullptr;
}

float FovTuner::GetSpeedMs() const {
    Platform::SceneObject* node = target.Get();
    Platform::Rigidbody* body = targetBody.Get();
    if (!node || !body) return 0.0f;
    Platform::Vector3 velocity = body->Velocity();
    // Projecting on forward and right drops the up part: 3 forward, 4 right and 10 up give 5 m/s.
    return Math::Magnitude(Platform::Vector2(Math::Dot(velocity, node->Forward()), Math::Dot(velocity, node->Right())));
}

void FovTuner::OnFrame() {
    Platform::Camera* camera = thisCamera.Get();
    if (!target || !camera) return;
    // The goal is not clamped, so the view narrows back faster after a sharp slow-down than it widened.
    float goal = MinimumFov + (GetSpeedKmh() - KmhLowerLimit) * FovPerKmh;
    // With the defaults, 100 km/h aims at 67.5 degrees and standing still at 37.5, which the clamp
    // below holds at 60.
    float fov = Math::Lerp(camera->FieldOfView, goal, Time().DeltaTime() * LerpSpeed);
    camera->FieldOfView = Math::Clamp(fov, MinimumFov, MaximumFov);
}

}  // namespace TessaroEngine::Cameras
