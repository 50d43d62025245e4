/*
 * Builds the car that the physics tests share: a root with the body, eight boxes and four wheels
 * as children. Build hands back plain pointers to objects in the given world, so a TestCar is of
 * use only while its root exists. The order of both tables matters, because Drive and Steer pick
 * wheels by index.
 */
#include "PhysicsFixture.h"

using namespace Platform;

namespace Velmora::Testing {

TestCar TestCar::Build(World& world, const Vector3& position, const Quaternion& rotation) {
    TestCar car;
    const int layer = Layers::NameToLayer("Vehicles");
    SceneObject& root = world.CreateObject("Car");
    root.Layer = layer;
    root.SetPose(position, rotation);
    car.Root = &root;

    struct Piece {
        const char* Name;
        Vector3 Center;
        Vector3 Size;
    };
    // The last two are the doors, lying against the chassis's sides: they span 0.85 to 0.89 from
    // the middle, and the chassis ends at 0.85.
    const Piece pieces[] = {
        {"Chassis", {0.0f, 0.55f, 0.0f}, {1.7f, 0.5f, 4.0f}},
        {"Cabin", {0.0f, 1.15f, -0.2f}, {1.5f, 0.7f, 2.0f}},
        {"FrontBumper", {0.0f, 0.5f, 2.1f}, {1.7f, 0.3f, 0.2f}},
        {"RearBumper", {0.0f, 0.5f, -2.1f}, {1.7f, 0.3f, 0.2f}},
        {"Bonnet", {0.0f, 0.85f, 1.5f}, {1.6f, 0.1f, 1.0f}},
        {"Boot", {0.0f, 0.85f, -1.6f}, {1.6f, 0.1f, 0.8f}},
        {"DoorLeft", {-0.87f, 0.9f, 0.0f}, {0.04f, 0.6f, 1.2f}},
        {"DoorRight", {0.87f, 0.9f, 0.0f}, {0.04f, 0.6f, 1.2f}},
    };
    for (std::size_t i = 0; i < std::size(pieces); ++i) {
        SceneObject& piece = world.CreateObject(pieces[i].Name, &root);
        piece.Layer = layer;
        piece.SetLocalPosition(pieces[i].Center);
        auto& box = piece.AddComponent<BoxCollider>();
        box.Size = pieces[i].Size;
        car.Boxes[i] = &box;
    }
    // Index 2 is the front bumper's place in the table above, so reordering the pieces must change
    // this too.
    car.FrontBumper = car.Boxes[2];

    const Vector3 mounts[] = {{-0.8f, 0.5f, 1.35f}, {0.8f, 0.5f, 1.35f}, {-0.8f, 0.5f, -1.35f}, {0.8f, 0.5f, -1.35f}};
    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (std::size_t i = 0; i < 4; ++i) {
        SceneObject& mount = world.CreateObject(names[i], &root);
        mount.Layer = layer;
        mount.SetLocalPosition(mounts[i]);
        // No wheel fields are set here, so radius, mass and travel are the component's defaults.
        car.Wheels[i] = &mount.AddComponent<WheelCollider>();
    }

    auto& body = root.AddComponent<Rigidbody>();
    body.Mass = 1500.0f;
    body.CenterOfMass = Vector3(0.0f, 0.5f, 0.0f);
    body.Drag = 0.05f;
    // Measured awake: a sleeping car would stand still for the wrong reason.
    body.SleepThreshold = 0.0f;
    car.Body = &body;
    return car;
}

}  // namespace Velmora::Testing
