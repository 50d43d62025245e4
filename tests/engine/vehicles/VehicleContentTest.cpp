/*
 * Reads a whole car from YAML text and checks that the settings arrive in the components. The text
 * is parsed into a node, the library builds a template object from it, and the world instantiates
 * a copy, which binds itself as a car. The checks run on that copy, so they cover the reading of
 * fields, the resolving of ./ paths and the binding together. Component types have to be
 * registered before the template is built.
 */
#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "platform/app/Application.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Yaml.h"
#include "platform/scene/Registry.h"
#include "support/Paths.h"

using namespace TessaroEngine::Vehicles;

namespace Velmora::Testing {

/// The test's car kind, read from content by name.
class ContentCar : public DrivenCar {};

namespace {

// A car in the shape of the shipped template, with every vehicle field a designer sets.
constexpr const char* CarTemplate = R"(
name: Car
layer: Vehicles
components:
  - Rigidbody: {Mass: 1200}
  - VehicleDamage:
      MaxHealth: 150
      AttackDamageMultiplier: 1.5
      Colliders: [./Hull]
  - VehicleVisuals: {BodyMeshes: [./Body/Shell], DeformMeshes: false, DeformRadius: 0.5, MaxDeform: 0.25}
  - CarCameras: {ActivateOnAwake: false}
  - ContentCar: {ID: Saloon, COM: ./COM, WheelAnchors: [./Wheels/FL, ./Wheels/FR]}
children:
  - name: COM
    position: [0, 0.45, 0.1]
  - name: Hull
    components:
      - BoxCollider: {Size: [1.7, 0.7, 4]}
      - BoxColliderSplitter:
          Sections: [{Name: Back, Anchor: 0.5, Color: "#ff000050"}, {Name: Nose, Anchor: 1}]
  - name: Body
    children:
      - name: Shell
        components: [MeshFilter, MeshRenderer]
  - name: Wheels
    children: [{name: FL}, {name: FR}]
  - name: Doors
    children:
      - name: Left
        components:
          - BoxCollider: {Size: [0.05, 0.6, 1.2]}
          - Rigidbody: {Mass: 20}
          - HingePlaceholder: {Anchor: [0, 0, 0.6], Axis: [0, 1, 0], Limits: {Min: -5, Max: 80, MinBounce: 0, MaxBounce: 0.4}}
  - name: Bumper
    components:
      - BoxCollider: {Size: [1.7, 0.3, 0.2]}
      - StaticVehiclePart: {MaxHealth: 10, AttachRigidbodyOnBreak: false, AutoDetach: false}
  - name: Debug
    components: [DebugCarController]
)";

class VehicleContentTest : public VehicleFixture {
protected:
    // Content names a component by its type, so ContentCar has to be registered before the
    // template that uses it is built. The test framework makes a new fixture for each test, so
    // this runs again every time.
    VehicleContentTest() : library(Testing::TestData("content")) {
        Platform::RegisterPlatformTypes();
        Platform::RegisterType<ContentCar, Car>();
    }
    Platform::ContentLibrary library;
};

TEST_F(VehicleContentTest, ACarTemplateReadsEveryVehicleFieldAndItsCopyBindsItself) {
    Platform::Node description;
    std::string error;
    ASSERT_TRUE(Platform::ParseYaml(CarTemplate, "Car.yaml", description, error)) << error;
    std::unique_ptr<Platform::SceneObject> made = library.BuildTemplate(description, "Car");
    ASSERT_NE(made, nullptr);
    // A template can come back even though parts of it were rejected, so the error count is
    // checked as well as the pointer.
    EXPECT_EQ(library.ErrorCount(), 0);

    // From here on, references must lead into the copy. The wheel anchor and body mesh checks
    // compare with objects found under this car, not under the template.
    Platform::SceneObject& car = world.Instantiate(*made);
    auto* vehicle = car.GetComponent<ContentCar>();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->ID, "Saloon");
    EXPECT_EQ(vehicle->WheelData().size(), 2u);
    EXPECT_EQ(vehicle->WheelData()[1].ModelAnchor.Get(), car.Find("Wheels/FR"));
    // The COM path was resolved and its local position handed to the body during binding.
    EXPECT_EQ(car.GetComponent<Platform::Rigidbody>()->CenterOfMass, Platform::Vector3(0.0f, 0.45f, 0.1f));
    EXPECT_NE(vehicle->CarCameras(), nullptr);

    auto* damage = car.GetComponent<VehicleDamage>();
    EXPECT_FLOAT_EQ(damage->MaxHealth(), 150.0f);
    // Current health starts at the maximum from the content, not at the default.
    EXPECT_FLOAT_EQ(damage->Health(), 150.0f);
    EXPECT_FLOAT_EQ(damage->AttackDamageMultiplier, 1.5f);
    ASSERT_EQ(damage->Colliders.size(), 1u);
    // The path ./Hull names an object, while the list holds the splitter found on it.
    const auto& sections = damage->Colliders[0]->Sections;
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].Name, "Back");
    // The last two hex digits of the colour are its alpha: 0x50 is 80, and 80 / 255 is about 0.31.
    EXPECT_FLOAT_EQ(sections[0].Color.a, 0x50 / 255.0f);
    // A section points back to its splitter, and after copying that must be the copy's own.
    EXPECT_EQ(sections[1].BoxColliderSplitter.Get(), damage->Colliders[0].Get());

    auto* visuals = car.GetComponent<VehicleVisuals>();
    ASSERT_EQ(visuals->BodyMeshes.size(), 1u);
    EXPECT_EQ(&visuals->BodyMeshes[0]->Owner(), car.Find("Body/Shell"));
    EXPECT_FLOAT_EQ(visuals->MaxDeform, 0.25f);
    EXPECT_EQ(visuals->MeshRenderers().size(), 1u);

    const auto* hinge = car.Find("Doors/Left")->GetComponent<HingePlaceholder>();
    EXPECT_EQ(hinge->Axis, Platform::Vector3(0, 1, 0));
    const Platform::JointLimits limits = hinge->Limits.ToJointLimits();
    EXPECT_FLOAT_EQ(limits.Min, -5.0f);
    EXPECT_FLOAT_EQ(limits.Max, 80.0f);
    // The content gives two bounce values and the joint takes one: 0.2, the mean of 0 and 0.4.
    EXPECT_FLOAT_EQ(limits.Bounciness, 0.2f);

    const auto* bumper = car.Find("Bumper")->GetComponent<StaticVehiclePart>();
    EXPECT_FLOAT_EQ(bumper->MaxHealth(), 10.0f);
    EXPECT_FLOAT_EQ(bumper->Health(), 10.0f);
    EXPECT_FALSE(bumper->AttachRigidbodyOnBreak);
    EXPECT_EQ(car.Find("Debug")->GetComponent<DebugCarController>()->Car(), nullptr) << "no car on its own object";
}

}  // namespace
}  // namespace Velmora::Testing
