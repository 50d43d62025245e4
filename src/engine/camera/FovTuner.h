#pragma once

#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

namespace TessaroEngine::Cameras {

/// Widens the camera's field of view with the speed of a target: flat up to a speed, then a fixed number of
/// degrees per km/h, eased and kept between a minimum and a maximum. It acts only while it has a target; clearing
/// the target freezes the view where it is. The target is expected to carry a rigid body (or sit under one); a
/// target without one counts as standing still.
class FovTuner : public Platform::Component {
public:
    float MinimumFov = 60.0f;     ///< degrees
    float MaximumFov = 80.0f;     ///< degrees
    float KmhLowerLimit = 75.0f;  ///< km/h at which the view starts to widen
    float FovPerKmh = 0.3f;       ///< degrees per km/h above that
    float LerpSpeed = 0.5f;       ///< 1/s

    static constexpr float KmhPerMs = 3.6f;
    static constexpr float MphPerMs = 2.237f;

    static void Describe(Platform::Fields<FovTuner>& fields);

    Platform::SceneObject* Target() const { return target.Get(); }
    void SetTarget(Platform::SceneObject* newTarget);

    /// m/s in the target's own horizontal plane: motion along its up axis does not count.
    float GetSpeedMs() const;
    float GetSpeedKmh() const { return GetSpeedMs() * KmhPerMs; }
    float GetSpeedMph() const { return GetSpeedMs() * MphPerMs; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    Platform::Ref<Platform::Camera> thisCamera;
    Platform::Ref<Platform::Rigidbody> targetBody;
    Platform::Ref<Platform::SceneObject> target;
};

}  // namespace TessaroEngine::Cameras
