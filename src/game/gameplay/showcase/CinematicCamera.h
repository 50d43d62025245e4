#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Vehicles {
class AdvancedCar;
}

namespace Velmora::Gameplay {

enum class CinematicCameraType { Static = 0, LookAt = 1, FirstPerson = 2 };

}  // namespace Velmora::Gameplay

template <>
struct Platform::EnumNames<Velmora::Gameplay::CinematicCameraType> {
    static std::span<const std::pair<std::string_view, Velmora::Gameplay::CinematicCameraType>> Values() {
        using Velmora::Gameplay::CinematicCameraType;
        static constexpr std::pair<std::string_view, CinematicCameraType> values[] = {
            {"Static", CinematicCameraType::Static},
            {"LookAt", CinematicCameraType::LookAt},
            {"FirstPerson", CinematicCameraType::FirstPerson}};
        return values;
    }
};

namespace Velmora::Gameplay {

/// One placement of the showcase's camera. Becoming active moves the camera to the placement's own pose; from
/// there it stays (Static), swings after its target car (LookAt), or rides on the target's bonnet (FirstPerson).
class CinematicCamera : public Platform::Component {
public:
    CinematicCameraType CameraType = CinematicCameraType::Static;
    Platform::Ref<Platform::Camera> Camera;  ///< the camera this placement drives; the showcase sets it

    static void Describe(Platform::Fields<CinematicCamera>& fields);

    float LerpSpeed() const { return lerpSpeed; }
    void SetLerpSpeed(float speed) { lerpSpeed = speed; }
    TessaroEngine::Vehicles::AdvancedCar* Target() const { return target.Get(); }
    /// A LookAt placement turns to the car at once.
    void SetTarget(TessaroEngine::Vehicles::AdvancedCar* car);

protected:
    void OnEnable() override;
    void OnLateFrame() override;

private:
    float lerpSpeed = 0.0f;  ///< share of the remaining turn a second
    Platform::Ref<TessaroEngine::Vehicles::AdvancedCar> target;
};

}  // namespace Velmora::Gameplay
