#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/CameraManager.h"
#include "engine/camera/CarThirdPersonCamera.h"
#include "engine/camera/FovTuner.h"
#include "engine/graphics/ServicesFixture.h"
#include "platform/physics/Physics.h"

using namespace TessaroEngine::Cameras;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace Velmora::Testing {
namespace {

/// A plain moving body stands in for a car: no gravity, no drag, drawn between its physics steps, with the centre-of-
/// mass anchor a car would give its cameras.
class CarCameraTest : public ServicesFixture {
protected:
    CarCameraTest() {
        rig = CameraManager::Instance()->CameraInterface();
        camera = &rig->Owner();
        Platform::SceneObject& car = World().CreateObject("Car");
        car.AddComponent<Platform::BoxCollider>().Size = {2.0f, 1.0f, 4.0f};
        body = &car.AddComponent<Platform::Rigidbody>();
        body->UseGravity = false;
        body->Interpolate = true;
        anchor = &World().CreateObject("COM", &car);
        anchor->SetLocalPosition({0.0f, 0.5f, 0.0f});
        rig->SetTarget(anchor);
    }

    void Drive(float heading, const Vector3& velocity) {
        body->Owner().SetEulerAngles({0.0f, heading, 0.0f});
        body->SetVelocity(velocity);
    }
    float Seconds(float seconds, double frame = 1.0 / 60.0) {
        Frames(static_cast<int>(std::lround(seconds / frame)), frame);
        return seconds;
    }
    float CameraYaw() const { return camera->EulerAngles().y; }

    CameraInterface* rig = nullptr;
    Platform::SceneObject* camera = nullptr;
    Platform::Rigidbody* body = nullptr;
    Platform::SceneObject* anchor = nullptr;
};

TEST_F(CarCameraTest, TheChaseCameraFollowsAMovingBodySmoothlyFromBehind) {
    // Heading east at 20 m/s from a camera that looks north: the camera swings round behind the travel.
    Drive(90.0f, {20.0f, 0.0f, 0.0f});
    Seconds(4.0f);
    EXPECT_NEAR(CameraYaw(), 90.0f, 0.05f);

    // Frames of 1/60 s do not line up with the 0.02 s physics steps; the camera still advances by the same step
    // every frame because it follows the drawn, interpolated pose, not the simulated one.
    const float expected = 20.0f / 60.0f;  // m a frame
    float previous = camera->Position().x;
    for (int i = 0; i < 30; ++i) {
        Frames(1, 1.0 / 60.0);
        float now = camera->Position().x;
        EXPECT_NEAR(now - previous, expected, expected * 0.01f) << "frame " << i;
        previous = now;
    }
    Vector3 target = anchor->Position();
    Vector3 offset = camera->Position() - target;
    EXPECT_NEAR(offset.x, -5.0f, 0.01f) << "5 m behind";
    EXPECT_NEAR(offset.z, 0.0f, 0.01f);
    EXPECT_NEAR(offset.y, 2.0f, 0.01f) << "2 m above";
    Vector3 look = Math::Normalized(target + Math::Up * 1.0f - camera->Position());
    EXPECT_NEAR(Math::Angle(camera->Forward(), look), 0.0f, 0.1f) << "looking 1 m above the target";
}

TEST_F(CarCameraTest, AReversingCarKeepsTheCameraBehindItsHeadingForTwoSeconds) {
    auto* chase = static_cast<CarThirdPersonCamera*>(rig->GetCameraByType(CameraType::ThirdPerson));
    Drive(0.0f, {0.0f, 0.0f, -5.0f});
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(chase->WantedRotationAngle(), 0.0f);
    Seconds(1.5f);
    EXPECT_NEAR(std::abs(chase->WantedRotationAngle()), 180.0f, 0.5f) << "then it follows the travel";

    // Forward again resets the count: the next reversal waits its two seconds anew.
    Drive(0.0f, {0.0f, 0.0f, 5.0f});
    Seconds(1.0f);
    EXPECT_NEAR(chase->WantedRotationAngle(), 0.0f, 0.5f);
    Drive(0.0f, {0.0f, 0.0f, -5.0f});
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(chase->WantedRotationAngle(), 0.0f);
}

TEST_F(CarCameraTest, AWallBehindTheCarPullsTheCameraInFrontOfIt) {
    // A wall 3 m behind the target: the camera would sit 5 m back, inside it; it comes to rest in front of the
    // wall's face, by more than the near clip plane.
    auto* chase = static_cast<CarThirdPersonCamera*>(rig->GetCameraByType(CameraType::ThirdPerson));
    chase->LayerMask = 1;  // Default
    Platform::SceneObject& wall = World().CreateObject("Wall");
    wall.SetPosition({0.0f, 1.5f, -3.6f});
    wall.AddComponent<Platform::BoxCollider>().Size = {10.0f, 6.0f, 1.2f};
    Drive(0.0f, {0.0f, 0.0f, 0.0f});
    Seconds(2.0f);
    float face = -3.0f;
    EXPECT_GT(camera->Position().z - face, 0.3f);
    EXPECT_LT(camera->Position().z - face, 0.6f) << "but no nearer the car than it must";
}

TEST_F(CarCameraTest, TheHoodViewSitsOnTheTargetWhenTheCarHasNoAnchor) {
    Drive(30.0f, {0.0f, 0.0f, 0.0f});
    rig->SetCameraByType(CameraType::FirstPerson);
    Frames();
    EXPECT_LT(Math::Distance(camera->Position(), anchor->Position()), 1e-4f);
    EXPECT_LT(Math::Angle(camera->Rotation(), anchor->Rotation()), 0.01f);
}

TEST_F(CarCameraTest, TheFieldOfViewWidensWithSpeed) {
    auto& tuner = camera->AddComponent<FovTuner>();
    tuner.SetTarget(&body->Owner());
    struct Case {
        Vector3 velocity;  // m/s
        float fov;         // degrees
    };
    const float kmh = 1.0f / 3.6f;
    const Case cases[] = {
        {{0.0f, 0.0f, 100.0f * kmh}, 67.5f},  // 60 + (100 - 75) × 0.3
        {{0.0f, 0.0f, 200.0f * kmh}, 80.0f},  // capped
        {{0.0f, 0.0f, 0.0f}, 60.0f},
        {{0.0f, 30.0f, 100.0f * kmh}, 67.5f},  // motion along the car's up axis does not count
        {{100.0f * kmh * 0.6f, 0.0f, 100.0f * kmh * 0.8f}, 67.5f},
    };
    for (const Case& c : cases) {
        Drive(0.0f, c.velocity);
        Seconds(20.0f, 0.1);
        EXPECT_NEAR(rig->Camera()->FieldOfView, c.fov, 0.05f)
            << c.velocity.x << ", " << c.velocity.y << ", " << c.velocity.z;
    }
    tuner.SetTarget(nullptr);
    Drive(0.0f, {0.0f, 0.0f, 200.0f * kmh});
    Seconds(2.0f, 0.1);
    EXPECT_NEAR(rig->Camera()->FieldOfView, 67.5f, 0.05f) << "without a target the view stays where it was";
}

}  // namespace
}  // namespace Velmora::Testing
