#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "platform/content/Shapes.h"
#include "platform/render/MeshFilter.h"

using namespace TessaroEngine::Vehicles;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace Velmora::Testing {
namespace {

class VehiclePartTest : public VehicleFixture {
protected:
    VehiclePartTest() { Ground(); }

    /// Counts a part's breaks and the damage component's part events.
    struct Breaks {
        int Part = 0;
        std::vector<std::pair<VehiclePart*, Vehicle*>> Told;
        double At = 0.0;  ///< s, game time of the last break told
    };
    void Watch(VehiclePart& part, VehicleDamage& damage, Breaks& breaks) {
        part.OnPartBroke.Subscribe([&breaks](VehiclePart&) { ++breaks.Part; });
        damage.OnPartBroken.Subscribe([&breaks, this](VehiclePart& broken, Vehicle& owner) {
            breaks.Told.emplace_back(&broken, &owner);
            breaks.At = world.Time.Time();
        });
    }

    /// Runs the car into the wall ahead at a speed, then backs it off a little.
    void HitWallAt(CarRig& car, float speed, float wallFace) {
        const float front = 2.2f;  // the bumper's face, from the car's origin
        for (int i = 0; i < 200 && car.Root->Position().z + front < wallFace - 0.05f; ++i) {
            car.Body->SetVelocity({0.0f, 0.0f, speed});
            Frame();
        }
        Simulate(0.3f);
        car.Body->SetVelocity({0.0f, 0.0f, -2.0f});
        Simulate(0.5f);
        car.Body->SetVelocity({0.0f, 0.0f, 0.0f});
        Simulate(0.3f);
    }

    std::vector<std::unique_ptr<Platform::Mesh>> meshes;
};

TEST_F(VehiclePartTest, HealthIsClampedAnInvulnerablePartOnlyGainsAndEveryZeroBreaks) {
    CarRig car = BuildCar("Car", {0, 0, 0});
    Platform::SceneObject& plate = PartBox(world, *car.Root, "Plate", {0, 1.2f, 0}, {0.5f, 0.05f, 0.3f});
    VehiclePart* part = car.Damage->AddPart(&plate, false, false);
    ASSERT_NE(part, nullptr);
    part->AutoDetach = false;
    Breaks breaks;
    Watch(*part, *car.Damage, breaks);
    EXPECT_FLOAT_EQ(part->Health(), 100.0f) << "the part's own default";

    struct Step {
        float Set;
        bool Invulnerable;
        float Want;
        int BreaksAfter;
    };
    const Step steps[] = {
        {150.0f, false, 100.0f, 0}, {40.0f, true, 100.0f, 0}, {40.0f, false, 40.0f, 0},
        {-5.0f, false, 0.0f, 1},    {0.0f, false, 0.0f, 2},   {60.0f, true, 60.0f, 2},
    };
    for (const Step& step : steps) {
        part->IsInvulnerable = step.Invulnerable;
        part->SetHealth(step.Set);
        EXPECT_FLOAT_EQ(part->Health(), step.Want) << step.Set;
        EXPECT_EQ(breaks.Part, step.BreaksAfter) << step.Set;
    }
    part->IsInvulnerable = false;
    part->SetMaxHealth(20.0f);
    EXPECT_FLOAT_EQ(part->MaxHealth(), 20.0f);
    EXPECT_FLOAT_EQ(part->Health(), 20.0f);
    ASSERT_EQ(breaks.Told.size(), 2u) << "the damage component hears every break of the part";
    EXPECT_EQ(breaks.Told[0], std::make_pair(part, static_cast<Vehicle*>(car.Car)));
    EXPECT_EQ(car.Damage->FindPart(*part->Collider), nullptr) << "unregistered by the first";
}

TEST_F(VehiclePartTest, ABumperDentsInwardLosesItsImpactSpeedAndFallsOffOnTheSecondHit) {
    Wall({0, 1.5f, 10.0f}, {4.0f, 3.0f, 2.0f});
    CarRig car = BuildCar("Car", {0, 0, 0});
    car.Visuals->DeformMeshes = true;
    car.Visuals->DeformNoise = 0.0f;
    Platform::SceneObject& bumper = PartBox(world, *car.Root, "BumperFront", {0, 0.5f, 2.1f}, {1.7f, 0.3f, 0.2f});
    Platform::Shapes::Box shape;
    shape.Size = {1.7f, 0.3f, 0.2f};
    shape.Spacing = 0.1f;
    meshes.push_back(Platform::Shapes::Build(shape));
    auto& filter = bumper.AddComponent<Platform::MeshFilter>();
    filter.Mesh = meshes.back().get();

    VehiclePart* part = car.Damage->AddPart(&bumper, 10.0f, false, true);
    ASSERT_NE(part, nullptr);
    auto* deformer = bumper.GetComponent<MeshDeformer>();
    ASSERT_NE(deformer, nullptr) << "the visuals deform meshes, so the part dents";
    EXPECT_FLOAT_EQ(deformer->MaxDeform, car.Visuals->MaxDeform);
    Breaks breaks;
    Watch(*part, *car.Damage, breaks);
    Settle();

    HitWallAt(car, 5.0f, 9.0f);
    EXPECT_NEAR(part->Health(), 5.0f, 0.1f);
    EXPECT_EQ(bumper.Parent(), car.Root);
    EXPECT_FLOAT_EQ(car.Damage->Health(), 100.0f) << "0.25 is no damage to the car";
    // Pushed back into the car around the point of impact, never out toward the wall, and no further than allowed.
    const auto& now = filter.DrawnMesh()->Vertices;
    float deepest = 0.0f;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const Vector3 moved = now[i] - deformer->InitialVertices()[i];
        EXPECT_LE(moved.z, 1e-5f) << i;
        EXPECT_LE(Math::Magnitude(moved), car.Visuals->MaxDeform + 1e-4f) << i;
        deepest = std::min(deepest, moved.z);
    }
    EXPECT_LT(deepest, -0.05f);

    HitWallAt(car, 6.0f, 9.0f);
    EXPECT_TRUE(part->IsBroken());
    EXPECT_EQ(bumper.Parent(), nullptr) << "taken off the car";
    EXPECT_NE(bumper.GetComponent<Platform::Rigidbody>(), nullptr) << "falls away as a body of its own";
    EXPECT_EQ(car.Damage->FindPart(*part->Collider), nullptr);
    ASSERT_EQ(breaks.Told.size(), 1u);
    EXPECT_EQ(breaks.Told[0].first, part);

    Platform::Ref<Platform::SceneObject> loose(&bumper);
    Simulate(static_cast<float>(breaks.At + 4.8 - world.Time.Time()));
    EXPECT_TRUE(loose);
    Simulate(0.4f);
    EXPECT_FALSE(loose) << "gone 5 s after breaking";
}

TEST_F(VehiclePartTest, ADoorRidesOutAJerkHalvesWhenTheLockIsKnockedSwingsAndTearsOffAtAHarderKnock) {
    CarRig car = BuildCar("Car", {0, 0, 0});
    Platform::SceneObject& door = PartBox(world, *car.Root, "Left", {-0.87f, 0.9f, 0.0f}, {0.04f, 0.6f, 1.2f});
    auto& doorBody = door.AddComponent<Platform::Rigidbody>();
    doorBody.Mass = 20.0f;
    auto& placeholder = door.AddComponent<HingePlaceholder>();
    placeholder.Anchor = {0.0f, 0.0f, 0.6f};
    placeholder.Axis = {0.0f, 1.0f, 0.0f};
    placeholder.UseLimits = false;
    const Platform::JointLimits limits = placeholder.Limits.ToJointLimits();
    EXPECT_FLOAT_EQ(limits.Max, 110.0f);
    EXPECT_FLOAT_EQ(limits.Bounciness, 0.55f);

    auto& hinge = door.AddComponent<Platform::HingeJoint>();
    hinge.ConnectedBody = car.Body;
    hinge.Anchor = placeholder.Anchor;
    hinge.Axis = placeholder.Axis;
    hinge.UseLimits = placeholder.UseLimits;
    hinge.Limits = limits;
    hinge.BreakForce = 6000.0f;
    auto& lock = door.AddComponent<Platform::FixedJoint>();
    lock.ConnectedBody = car.Body;
    lock.BreakForce = 1000.0f;

    auto* part = dynamic_cast<JointVehiclePart*>(car.Damage->AddPart(&door, true, false));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->TotalJoints(), 2);
    EXPECT_FLOAT_EQ(part->Health(), 100.0f);
    Breaks breaks;
    Watch(*part, *car.Damage, breaks);
    int collisions = 0;
    car.Car->OnCollision.Subscribe([&](Vehicle&, const Platform::Contact& contact) {
        if (contact.Body.Get() == &doorBody) ++collisions;
    });
    Settle();
    EXPECT_FLOAT_EQ(part->Health(), 100.0f) << "the door stays shut while the car rests";
    EXPECT_EQ(collisions, 0) << "touching its own car is no collision";

    // Something light bounces off the shut door: the car hears of it through the door, and takes no damage.
    Platform::Rigidbody& pebble = [&]() -> Platform::Rigidbody& {
        Platform::SceneObject& o = world.CreateObject("Pebble");
        o.SetPosition({-3.0f, 0.9f, 0.0f});
        o.AddComponent<Platform::SphereCollider>().Radius = 0.1f;
        auto& body = o.AddComponent<Platform::Rigidbody>();
        body.UseGravity = false;
        return body;
    }();
    pebble.SetVelocity({4.0f, 0.0f, 0.0f});
    Simulate(1.0f);
    EXPECT_EQ(collisions, 1);
    EXPECT_FLOAT_EQ(car.Damage->Health(), 100.0f);
    EXPECT_FLOAT_EQ(part->Health(), 100.0f);

    // The car jerked sideways, as a hull rammed on its far side is: the door's joints carry the door along with a
    // load beyond both their limits, and it stays shut, as it is not what was hit.
    car.Body->SetVelocity({10.0f, 0.0f, 0.0f});
    Simulate(0.2f);
    car.Body->SetVelocity({0.0f, 0.0f, 0.0f});
    Simulate(0.5f);
    EXPECT_EQ(part->JointsLeft(), 2) << "a jerk is no blow";
    EXPECT_FLOAT_EQ(part->Health(), 100.0f);

    // A heavy block knocks the door at 3 m/s near its back edge: 19.2 kg (20 against 500) from 3 m/s in a step is
    // 2.9 kN, which springs the lock (1 kN) and not the hinge (6 kN); then a pull swings the door open.
    auto knock = [&](float speed) {
        Platform::SceneObject& o = world.CreateObject("Block");
        o.SetPosition(door.TransformPoint({-0.3f, 0.0f, -0.4f}));
        o.AddComponent<Platform::BoxCollider>().Size = {0.3f, 0.3f, 0.3f};
        auto& body = o.AddComponent<Platform::Rigidbody>();
        body.Mass = 500.0f;
        body.UseGravity = false;
        body.SetVelocity({speed, 0.0f, 0.0f});
        Simulate(0.1f);
        world.Destroy(o);
        Simulate(0.1f);
    };
    knock(3.0f);
    EXPECT_EQ(part->JointsLeft(), 1);
    EXPECT_FLOAT_EQ(part->Health(), 50.0f);
    EXPECT_FALSE(part->IsBroken());
    EXPECT_EQ(door.Parent(), car.Root);
    for (int i = 0; i < 15; ++i) {
        doorBody.AddForceAtPosition({-300.0f, 0.0f, 0.0f}, door.TransformPoint({0, 0, -0.5f}));
        Frame();
    }
    EXPECT_GT(std::fabs(hinge.Angle()), 20.0f) << "it swings on its hinge";

    // A knock at 10 m/s (9.6 kN) is more than the hinge takes.
    doorBody.SetVelocity({0.0f, 0.0f, 0.0f});
    knock(10.0f);
    EXPECT_EQ(part->JointsLeft(), 0);
    EXPECT_TRUE(part->IsBroken());
    EXPECT_EQ(door.Parent(), nullptr);
    ASSERT_EQ(breaks.Told.size(), 1u);
    EXPECT_EQ(car.Damage->FindPart(*door.GetComponent<Platform::BoxCollider>()), nullptr);
}

TEST_F(VehiclePartTest, PartsWithoutJointsBecomeHullAndAJointedPartWithNoneStaysWhole) {
    CarRig car = BuildCar("Car", {0, 0, 0});
    // A jointed piece made a plain part: its joint and body go, its collider joins the car's body.
    Platform::SceneObject& boot = PartBox(world, *car.Root, "Boot", {0, 1.0f, -1.6f}, {1.6f, 0.1f, 0.8f});
    boot.AddComponent<Platform::Rigidbody>();
    boot.AddComponent<Platform::FixedJoint>().ConnectedBody = car.Body;
    auto* bootPart = car.Damage->AddPart(&boot, 20.0f, false, false);
    ASSERT_NE(dynamic_cast<StaticVehiclePart*>(bootPart), nullptr);
    Frame();
    EXPECT_EQ(boot.GetComponent<Platform::Joint>(), nullptr);
    EXPECT_EQ(boot.GetComponent<Platform::Rigidbody>(), nullptr);
    EXPECT_EQ(boot.GetComponent<Platform::BoxCollider>()->AttachedRigidbody(), car.Body);

    // Asked for joints but given none: full health, not 0 of 0, and nothing to lose.
    Platform::SceneObject& flap = PartBox(world, *car.Root, "Flap", {0, 1.0f, 1.6f}, {1.6f, 0.1f, 0.8f});
    flap.AddComponent<Platform::Rigidbody>().Mass = 5.0f;
    auto* flapPart = dynamic_cast<JointVehiclePart*>(car.Damage->AddPart(&flap, true, false));
    ASSERT_NE(flapPart, nullptr);
    EXPECT_EQ(flapPart->TotalJoints(), 0);
    EXPECT_FLOAT_EQ(flapPart->Health(), 100.0f);
    EXPECT_FALSE(flapPart->IsBroken());
    flapPart->UpdateHealth();
    EXPECT_FLOAT_EQ(flapPart->Health(), 100.0f);
    EXPECT_NE(car.Damage->FindPart(*flapPart->Collider), nullptr);

    // When the car is wrecked every part comes off.
    car.Damage->BreakAllParts();
    EXPECT_TRUE(bootPart->IsBroken());
    EXPECT_TRUE(flapPart->IsBroken());
    EXPECT_TRUE(car.Damage->Parts().empty());
}

}  // namespace
}  // namespace Velmora::Testing
