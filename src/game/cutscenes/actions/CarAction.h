#pragma once

#include <span>
#include <utility>
#include <vector>

#include "engine/vehicles/Car.h"
#include "game/cutscenes/Action.h"
#include "game/cutscenes/DynamicTarget.h"

namespace Velmora::Cutscenes {

enum class CarFunction { DriveAlongPath = 0, DriveTo = 1, BrakeUntillStopped = 2, SetInput = 3 };

/// Drives a car through path nodes by steering toward each in turn, brakes it to a standstill or sets its raw
/// inputs. Skipped, a drive puts the car on the last node and a brake stops it dead. DriveTo does nothing: whether
/// it should drive to DestiationTarget was never settled.
class CarAction : public Action {
public:
    DynamicTarget Target;
    CarFunction Function = CarFunction::DriveAlongPath;
    float NodeDistanceToleration = 1.0f;  ///< m
    std::vector<Platform::Ref<Platform::SceneObject>> PathNodes;
    DynamicTarget DestiationTarget;       ///< carried
    float StopVelocityToleration = 1.0f;  ///< m/s
    float MotorInput = 0.0f;
    float SteerInput = 0.0f;
    float BrakeInput = 0.0f;
    float CarSpeed = 0.5f;  ///< the motor input while driving to a node

    static void Describe(Platform::Fields<CarAction>& fields);

    Platform::Routine Play() override;
    void SetInput();
    /// Yaw in degrees, 0..360, of the direction from one object to another as seen from the first.
    static float GetAngle(const Platform::SceneObject& from, const Platform::SceneObject& to);
    static float AngleToAcuteAngle(float angle) { return angle > 180.0f ? angle - 360.0f : angle; }
    static float GetAcuteAngle(const Platform::SceneObject& from, const Platform::SceneObject& to) {
        return AngleToAcuteAngle(GetAngle(from, to));
    }

private:
    Platform::Routine DriveAlongPath();
    Platform::Routine DriveTo(Platform::Ref<Platform::SceneObject> node);
    Platform::Routine BrakeUntillStopped();

    Platform::Ref<TessaroEngine::Vehicles::Car> car;
    Platform::Ref<Platform::Rigidbody> body;
};

}  // namespace Velmora::Cutscenes

namespace Platform {
template <>
struct EnumNames<Velmora::Cutscenes::CarFunction> {
    static std::span<const std::pair<std::string_view, Velmora::Cutscenes::CarFunction>> Values();
};
}  // namespace Platform
