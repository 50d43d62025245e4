/*
 * Builds a car whose camera component takes over the scene's camera rig, then reads the outcome
 * from the rig. The car is assembled inactive and activated last, so the takeover finds the chase
 * camera template, the centre object and the visuals already wired. The tests ask the rig which
 * controller serves a camera type, whom it follows, and where the camera stands once frames have
 * run. The last test uses a fixture without a camera and expects a warning instead.
 */
#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "engine/camera/CameraManager.h"
#include "engine/camera/CarFirstPersonCamera.h"
#include "engine/camera/CarThirdPersonCamera.h"
#include "engine/graphics/ServicesFixture.h"
#include "support/LogCapture.h"

using namespace TessaroEngine::Vehicles;
using namespace TessaroEngine::Cameras;

namespace Velmora::Testing {
namespace {

/// Car visuals that name a hood anchor, as the advanced car's do.
class HoodVisuals : public CarVisuals {
public:
    Platform::Ref<Platform::SceneObject> Hood;
    Platform::SceneObject* HoodCameraAnchor() const override { return Hood.Get(); }
};

class CarCamerasTest : public ServicesFixture {
protected:
    CarCamerasTest() {
        rig = CameraManager::Instance()->CameraInterface();
        // Owned by the fixture and not created in World(), so the template is no object of the
        // scene the rig films.
        chaseTemplate = std::make_unique<Platform::SceneObject>("ChaseTemplate");
        chaseTemplate->AddComponent<CarThirdPersonCamera>().CameraType = CameraType::ThirdPerson;
    }

    /// A car that takes the camera as soon as it is bound.
    Platform::SceneObject& Car(bool hoodAnchor) {
        Platform::SceneObject& root = World().CreateObject("Car");
        // Inactive until every field is set: with ActivateOnAwake the cameras would otherwise
        // start before their controllers and COM are assigned.
        root.SetActive(false);
        Platform::SceneObject& com = World().CreateObject("COM", &root);
        Platform::SceneObject& hood = World().CreateObject("HoodCamera", &root);
        hood.SetLocalPosition({0.0f, 1.2f, 0.8f});
        root.AddComponent<Platform::Rigidbody>().UseGravity = false;
        auto& visuals = root.AddComponent<HoodVisuals>();
        // The HoodCamera child exists either way; only the anchor that the visuals report differs
        // between the tests.
        if (hoodAnchor) visuals.Hood = &hood;
        auto& cameras = root.AddComponent<CarCameras>();
        cameras.ActivateOnAwake = true;
        cameras.CameraControllers = {chaseTemplate->GetComponent<CarThirdPersonCamera>()};
        root.AddComponent<DrivenCar>().COM = &com;
        root.SetActive(true);
        return root;
    }

    CameraInterface* rig = nullptr;
    std::unique_ptr<Platform::SceneObject> chaseTemplate;
};

TEST_F(CarCamerasTest, ACarThatTakesTheCameraAddsItsControllersFollowsItsCentreAndNamesItsHood) {
    // Read before the car exists, because the car replaces the controller registered for this
    // type.
    CameraController* sceneChase = rig->GetCameraByType(CameraType::ThirdPerson);
    Platform::SceneObject& car = Car(true);
    auto* cameras = car.GetComponent<DrivenCar>()->CarCameras();
    ASSERT_NE(cameras, nullptr);
    EXPECT_EQ(cameras->Vehicle(), car.GetComponent<DrivenCar>());

    CameraController* chase = rig->GetCameraByType(CameraType::ThirdPerson);
    ASSERT_NE(chase, nullptr);
    EXPECT_NE(chase, sceneChase) << "the car's own chase camera replaces the scene's";
    // The car's controller ends up in the rig's hierarchy, neither under the car nor under the
    // template.
    EXPECT_EQ(&chase->Owner().Root(), &rig->Owner().Root());
    EXPECT_EQ(rig->ActiveCamera(), chase);
    EXPECT_EQ(rig->Target(), car.FindChild("COM"));

    rig->SetCameraByType(CameraType::FirstPerson);
    Frames();
    auto* hood = static_cast<CarFirstPersonCamera*>(rig->GetCameraByType(CameraType::FirstPerson));
    EXPECT_EQ(hood->HoodTransform.Get(), car.FindChild("HoodCamera"));
    EXPECT_EQ(rig->Camera()->Owner().Position(), car.FindChild("HoodCamera")->Position());
}

TEST_F(CarCamerasTest, WithoutAHoodAnchorTheHoodViewKeepsWhatItHad) {
    Platform::SceneObject& car = Car(false);
    EXPECT_EQ(CarCameras::FindHoodAnchor(car), nullptr);
    Platform::SceneObject& plain = World().CreateObject("Crate");
    // The crate has no visuals at all, while the car above has visuals with a null anchor; both
    // lookups end in null.
    EXPECT_EQ(CarCameras::FindHoodAnchor(plain), nullptr);
    rig->SetCameraByType(CameraType::FirstPerson);
    Frames();
    auto* hood = static_cast<CarFirstPersonCamera*>(rig->GetCameraByType(CameraType::FirstPerson));
    EXPECT_FALSE(hood->HoodTransform);
    EXPECT_EQ(rig->Camera()->Owner().Position(), car.FindChild("COM")->Position()) << "the target itself";
}

using CarCamerasWithoutCameraTest = VehicleFixture;

TEST_F(CarCamerasWithoutCameraTest, ASceneWithoutACameraIsToldAndSkipped) {
    LogCapture capture;
    CarRig car = BuildCar("Car", {0, 0, 0}, 0.0f,
                          [](CarRig& rig) { rig.Root->AddComponent<CarCameras>().ActivateOnAwake = true; });
    // The component stays on the car and reachable even though it found no camera to drive.
    EXPECT_NE(car.Car->CarCameras(), nullptr);
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Warning, "No camera to follow Car"));
}

}  // namespace
}  // namespace Velmora::Testing
