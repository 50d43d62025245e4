/*
 * Controls a car during a cutscene by feeding it motor, steering and brake inputs. Play finds the
 * car and its rigid body first, since the other methods read them from members. Driving and
 * braking run as routines that Play waits for and that renew their inputs every frame, while
 * setting raw inputs is done at once and leaves them in force when the action ends.
 */
#include "game/cutscenes/actions/CarAction.h"

#include <array>

#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace Platform {
using namespace Velmora::Cutscenes;
std::span<const std::pair<std::string_view, CarFunction>> EnumNames<CarFunction>::Values() {
    // The length is spelled out: a further row fails to compile until it is raised, and raising it
    // without a row adds an empty name with value 0.
    static constexpr std::array<std::pair<std::string_view, CarFunction>, 4> names{{
        {"DriveAlongPath", CarFunction::DriveAlongPath},
        {"DriveTo", CarFunction::DriveTo},
        {"BrakeUntillStopped", CarFunction::BrakeUntillStopped},
        {"SetInput", CarFunction::SetInput},
    }};
    return names;
}
}  // namespace Platform

namespace Velmora::Cutscenes {

void CarAction::Describe(Platform::Fields<CarAction>& fields) {
    fields.Add("Target", &CarAction::Target)
        .Add("Function", &CarAction::Function)
        .Add("NodeDistanceToleration", &CarAction::NodeDistanceToleration)
        .Add("PathNodes", &CarAction::PathNodes)
        .Add("DestiationTarget", &CarAction::DestiationTarget)
        .Add("StopVelocityToleration", &CarAction::StopVelocityToleration)
        .Add("MotorInput", &CarAction::MotorInput)
        .Add("SteerInput", &CarAction::SteerInput)
        .Add("BrakeInput", &CarAction::BrakeInput)
        .Add("CarSpeed", &CarAction::CarSpeed);
}

Platform::Routine CarAction::Play() {
    car = Platform::Ref<TessaroEngine::Vehicles::Car>(Target.GetComponent<TessaroEngine::Vehicles::Car>());
    if (!car) {
        PrintInvalidTargetWarning();
        co_return;
    }
    body = Platform::Ref<Platform::Rigidbody>(car->Rigidbody());
    switch (Function) {
        case CarFunction::DriveAlongPath: {
            Platform::RoutineHandle drive = StartRoutine(DriveAlongPath());
            co_await drive;
            break;
        }
        case CarFunction::BrakeUntillStopped: {
            Platform::RoutineHandle brake = StartRoutine(BrakeUntillStopped());
            co_await brake;
            break;
        }
        case CarFunction::SetInput:
            SetInput();
            break;
        case CarFunction::DriveTo:
            break;
    }
}

void CarAction::SetInput() {
    // This method is public, so it can be called before Play has found a car.
    if (!car) return;
    car->SetBrakeInput(BrakeInput);
    car->SetMotorInput(MotorInput);
    car->SetSteerInput(SteerInput);
}

float CarAction::GetAngle(const Platform::SceneObject& from, const Platform::SceneObject& to) {
    // Multiplying by the inverse of the first object's rotation turns the world direction into its
    // own frame, so y is the yaw relative to where it faces.
    Platform::Quaternion look = Platform::Math::LookRotation(to.Position() - from.Position());
    return Platform::Math::EulerAngles(glm::inverse(from.Rotation()) * look).y;
}

Platform::Routine CarAction::DriveAlongPath() {
    if (IsSkipping()) {
        // If the last node is missing, the car stays where it is; no earlier node is tried.
        if (!PathNodes.empty() && PathNodes.back() && car)
            car->Transform().SetPose(PathNodes.back()->Position(), PathNodes.back()->Rotation());
        co_return;
    }
    // The loop waits across frames, so it walks a copy that changes to PathNodes cannot disturb.
    std::vector<Platform::Ref<Platform::SceneObject>> nodes = PathNodes;
    for (const auto& node : nodes) {
        if (!node) continue;
        Platform::RoutineHandle drive = StartRoutine(DriveTo(node));
        co_await drive;
        if (!car) co_return;
    }
}

Platform::Routine CarAction::DriveTo(Platform::Ref<Platform::SceneObject> node) {
    // Infinity makes the loop run at least once, before any distance has been measured.
    float distance = Platform::Math::Infinity;
    while (distance > NodeDistanceToleration) {
        // A car or node that went away ends the drive.
        if (!car || !node) co_return;
        car->SetMotorInput(CarSpeed);
        // Steering needs a signed angle: a node 10 degrees to the negative side is reported as 350
        // and becomes 350 - 360 = -10.
        car->SetSteerInputAngle(AngleToAcuteAngle(GetAngle(car->Transform(), *node)));
        distance = Platform::Math::Distance(car->Transform().Position(), node->Position());
        co_await Platform::NextFrame();
    }
    if (!car) co_return;
    car->SetMotorInput(0.0f);
    car->SetSteerInput(0.0f);
}

Platform::Routine CarAction::BrakeUntillStopped() {
    if (IsSkipping()) {
        if (body) {
            body->SetVelocity(Platform::Vector3(0.0f));
            body->SetAngularVelocity(Platform::Vector3(0.0f));
        }
        co_return;
    }
    float speed = Platform::Math::Infinity;
    // A kinematic body keeps the loop waiting whatever its speed.
    while (speed > StopVelocityToleration || (body && body->IsKinematic)) {
        if (!car || !body) co_return;
        car->SetBrakeInput(1.0f);
        speed = Platform::Math::Magnitude(body->Velocity());
        co_await Platform::NextFrame();
    }
    // Releases the full brake set in the loop; the car may have gone during the last wait.
    if (car) car->SetBrakeInput(0.0f);
}

}  // namespace Velmora::Cutscenes
