/*
 * Checks the life of a Vehicle from binding its components to driving and colliding. Some cars are
 * put together by hand on an inactive object and bind when it is activated; the others come from
 * the fixture's BuildCar. Small recording types note the order of binding and count collision
 * events. The driving tests set inputs, advance the simulation and then read speed, wheel contacts
 * and position, so each phase starts from the state the one before it left.
 */
#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "platform/input/Input.h"

using namespace TessaroEngine::Vehicles;
using Platform::Vector3;

namespace Velmora::Testing {
namespace {

/// Remembers the order in which the vehicle bound its components.
class BindingProbe : public CarComponent {
public:
    // Shared by the probe and the two Ordered classes below. It points at a vector local to the
    // test, so it must go back to null before that vector is gone; while it is null, nothing is
    // recorded.
    static inline std::vector<std::string>* Order = nullptr;
    std::string Label;

protected:
    // Called when a vehicle binds the component, so a label in the list means that binding took
    // place.
    void OnVehicleSet() override {
        if (Order) Order->push_back(Label);
    }
};

// Runs the base class's binding first and records afterwards, so the component still works as
// usual and the entry marks a finished step.
class OrderedDamage : public VehicleDamage {
protected:
    void OnVehicleSet() override {
        VehicleDamage::OnVehicleSet();
        if (BindingProbe::Order) BindingProbe::Order->push_back("damage");
    }
};

// Records the same way as the damage class above, under its own label.
class OrderedVisuals : public VehicleVisuals {
protected:
    void OnVehicleSet() override {
        VehicleVisuals::OnVehicleSet();
        if (BindingProbe::Order) BindingProbe::Order->push_back("visuals");
    }
};

/// Counts the vehicle's collision events.
struct CollisionCounts {
    int Collisions = 0;
    int VehicleCollisions = 0;
    // Stays null until the first vehicle collision, then holds the other vehicle of the latest
    // one.
    Vehicle* LastInflicter = nullptr;

    // The handlers keep the address of this object, so it must not be copied or moved elsewhere
    // once it is watching.
    void Watch(Vehicle& vehicle) {
        vehicle.OnCollision.Subscribe([this](Vehicle&, const Platform::Contact&) { ++Collisions; });
        vehicle.OnVehicleCollision.Subscribe([this](Vehicle&, Vehicle& inflicter, const Platform::Contact&) {
            ++VehicleCollisions;
            LastInflicter = &inflicter;
        });
    }
};

using VehicleBaseTest = VehicleFixture;

TEST_F(VehicleBaseTest, DamageIsBoundFirstThenVisualsThenTheKindsTheCarAsksFor) {
    std::vector<std::string> order;
    BindingProbe::Order = &order;
    Platform::SceneObject& root = world.CreateObject("Car");
    // Nothing binds while the root is inactive, which leaves time to add the parts and to set COM.
    root.SetActive(false);
    root.Layer = Layer("Vehicles");
    Platform::SceneObject& com = world.CreateObject("COM", &root);
    com.SetLocalPosition({0.0f, 0.4f, 0.1f});
    auto& body = root.AddComponent<Platform::Rigidbody>();
    // Visuals are added before damage on purpose of the check: the expected order is the reverse,
    // so it cannot come from the order in which components were added.
    auto& visuals = root.AddComponent<OrderedVisuals>();
    auto& probe = root.AddComponent<BindingProbe>();
    probe.Label = "probe";
    auto& damage = root.AddComponent<OrderedDamage>();
    auto& car = root.AddComponent<DrivenCar>();
    car.COM = &com;
    root.SetActive(true);
    // Recording ends here, so the later ForceAttach adds nothing to the list.
    BindingProbe::Order = nullptr;

    EXPECT_EQ(order, (std::vector<std::string>{"damage", "visuals"}));
    ASSERT_EQ(car.VehicleComponents().size(), 2u) << "no audio and no cameras on this car";
    EXPECT_EQ(car.VehicleComponents()[0].Get(), &damage);
    EXPECT_EQ(car.VehicleComponents()[1].Get(), &visuals);
    EXPECT_EQ(damage.Vehicle(), &car);
    // The qualified call reaches the base accessor, which returns any damage component. The car's
    // own accessor of the same name hides it and answers null for this plain kind.
    EXPECT_EQ(car.Vehicle::VehicleDamage(), &damage);
    EXPECT_EQ(car.VehicleDamage(), nullptr) << "a plain damage component is no car's damage";
    EXPECT_EQ(probe.Vehicle(), nullptr) << "a kind nobody asks for stays unbound";
    EXPECT_FLOAT_EQ(damage.Health(), 100.0f) << "full health from binding on";
    // The position of the COM object, local to the root, has become the body's centre of mass.
    EXPECT_EQ(body.CenterOfMass, Vector3(0.0f, 0.4f, 0.1f));
    EXPECT_EQ(car.VehicleLayer(), Layer("Vehicles"));

    // Binds the probe by request, although its kind was passed over when the car bound its own
    // components.
    probe.ForceAttach();
    EXPECT_EQ(probe.Vehicle(), &car);
}

TEST_F(VehicleBaseTest, AVehicleWithoutDamageOrVisualsStillBindsTheRest) {
    Platform::SceneObject& root = world.CreateObject("Bare");
    root.SetActive(false);
    root.AddComponent<Platform::Rigidbody>();
    auto& visuals = root.AddComponent<VehicleVisuals>();
    auto& car = root.AddComponent<DrivenCar>();
    root.SetActive(true);

    EXPECT_EQ(car.Vehicle::VehicleDamage(), nullptr);
    EXPECT_EQ(car.Vehicle::VehicleVisuals(), &visuals);
    EXPECT_EQ(visuals.Vehicle(), &car);
    EXPECT_EQ(car.VehicleComponents().size(), 1u);
    EXPECT_TRUE(car.WheelData().empty());
    // Being grounded means that no wheel is off the ground; with an empty wheel list there is none
    // to say otherwise.
    car.UpdateIsGrounded();
    EXPECT_TRUE(car.IsGrounded()) << "a car with no wheels counts as grounded";
}

TEST_F(VehicleBaseTest, InputsAreClampedAndTheSteeringAngleFollowsTheRange) {
    CarRig rig = BuildCar("Car", {0, 0, 0});
    DrivenCar& car = *rig.Car;
    struct Case {
        float Motor, Brake, Steer;
        float WantMotor, WantBrake, WantSteer;
    };
    // Motor and steering are held to -1..1 and the brake to 0..1, so a brake of -1 becomes 0 while
    // a motor of -0.5 passes unchanged.
    const Case cases[] = {
        {2.0f, -1.0f, -3.0f, 1.0f, 0.0f, -1.0f},
        {-0.5f, 0.25f, 0.5f, -0.5f, 0.25f, 0.5f},
        {-7.0f, 9.0f, 1.5f, -1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        car.SetMotorInput(c.Motor);
        car.SetBrakeInput(c.Brake);
        car.SetSteerInput(c.Steer);
        EXPECT_FLOAT_EQ(car.MotorInput(), c.WantMotor);
        EXPECT_FLOAT_EQ(car.BrakeInput(), c.WantBrake);
        EXPECT_FLOAT_EQ(car.SteerInput(), c.WantSteer);
    }
    // A range of 35 degrees.
    car.SetSteerInputAngle(17.5f);
    // The input is the angle divided by the range: 17.5 / 35 = 0.5. An angle of 90 is cut to full
    // lock and reads back as 35.
    EXPECT_FLOAT_EQ(car.SteerInput(), 0.5f);
    EXPECT_FLOAT_EQ(car.SteerInputAngle(), 17.5f);
    car.SetSteerInputAngle(90.0f);
    EXPECT_FLOAT_EQ(car.SteerInput(), 1.0f);
    EXPECT_FLOAT_EQ(car.SteerInputAngle(), 35.0f);
    car.ResetInput();
    EXPECT_EQ(car.MotorInput(), 0.0f);
    EXPECT_EQ(car.BrakeInput(), 0.0f);
    EXPECT_EQ(car.SteerInput(), 0.0f);
}

TEST_F(VehicleBaseTest, DropSettleDriveBrakeAndReverse) {
    Ground();
    // Dropped from half a metre and turned by 90 degrees, so forward is world +x and the distance
    // covered shows up in x.
    CarRig rig = BuildCar("Car", {0, 0.5f, 0}, 90.0f);
    DrivenCar& car = *rig.Car;
    ASSERT_EQ(car.WheelData().size(), 4u);
    EXPECT_EQ(car.WheelData()[3].Index, 3);
    EXPECT_EQ(car.WheelData()[3].ModelAnchor.Get(), rig.Root->Find("Wheels/RR"));

    Settle();
    EXPECT_TRUE(car.IsGrounded());
    EXPECT_NEAR(car.SpeedMs(), 0.0f, 0.01f);
    for (const WheelData& wheel : car.WheelData()) EXPECT_NEAR(wheel.GroundHit.Normal.y, 1.0f, 1e-4f);

    car.SetMotorInput(1.0f);
    Simulate(3.0f);
    EXPECT_GT(car.SpeedKmh(), 30.0f) << "heading east, driving forward";
    EXPECT_FLOAT_EQ(car.AbsSpeedKmh(), car.SpeedKmh());
    EXPECT_GT(rig.Root->Position().x, 10.0f);

    // Clears the throttle first, so that the brake works alone; the next reset releases the brake
    // again before reversing.
    car.ResetInput();
    car.SetBrakeInput(1.0f);
    Simulate(3.0f);
    EXPECT_NEAR(car.SpeedMs(), 0.0f, 0.05f);

    car.ResetInput();
    car.SetMotorInput(-0.5f);
    Simulate(1.0f);
    // Speed is signed along the heading: negative in reverse, while the absolute speed turns the
    // sign round.
    EXPECT_LT(car.SpeedMs(), -1.0f);
    EXPECT_FLOAT_EQ(car.SpeedKmh(), car.SpeedMs() * 3.6f);
    EXPECT_FLOAT_EQ(car.AbsSpeedKmh(), -car.SpeedKmh());
    EXPECT_TRUE(car.IsGrounded());
}

TEST_F(VehicleBaseTest, AWheelOffTheGroundClearsGroundedWhileTheOthersGetFreshHits) {
    Ground();
    CarRig rig = BuildCar("Car", {0, 0.5f, 0});
    // Mounted too high to reach the ground.
    rig.Wheels[1]->Owner().SetLocalPosition({0.8f, 2.0f, 1.35f});
    Settle();
    DrivenCar& car = *rig.Car;
    // One wheel in the air is enough to make the whole car count as not grounded.
    EXPECT_FALSE(car.IsGrounded());
    EXPECT_FALSE(car.WheelData()[1].IsGrounded);
    EXPECT_EQ(car.WheelData()[1].GroundHit.Normal, Vector3(0.0f));
    // Wheel 1 misses before wheels 2 and 3 have had their turn. Stopping at the first miss would
    // leave those two without a current hit.
    for (int i : {0, 2, 3}) {
        EXPECT_TRUE(car.WheelData()[static_cast<std::size_t>(i)].IsGrounded) << i;
        EXPECT_NEAR(car.WheelData()[static_cast<std::size_t>(i)].GroundHit.Point.y, 0.0f, 0.01f) << i;
    }
}

TEST_F(VehicleBaseTest, OnlyABodyOnTheVehicleLayerWithAVehicleRaisesAVehicleCollision) {
    // A sled of a car without gravity, so nothing but the obstacles touches it.
    auto launch = [&](CarRig& rig, float speed) {
        rig.Body->UseGravity = false;
        rig.Body->SetVelocity({0, 0, speed});
    };
    CarRig car = BuildCar("Car", {0, 1, 0});
    CollisionCounts counts;
    counts.Watch(*car.Car);

    // Static scenery.
    Wall({0, 1.5f, 6}, {6, 3, 1});
    // The wall's near face is at z = 5.5, well within the ten metres the car could cover in a
    // second.
    launch(car, 10.0f);
    Simulate(1.0f);
    EXPECT_EQ(counts.Collisions, 1);
    EXPECT_EQ(counts.VehicleCollisions, 0);

    // A body on the vehicle layer that is no vehicle, then a real one behind the car.
    Platform::SceneObject& crate = world.CreateObject("Crate");
    // The right layer and a body, but no Vehicle component: it must count as a collision and not
    // as a vehicle collision.
    crate.Layer = Layer("Vehicles");
    crate.SetPosition({0, 1.5f, -6});
    crate.AddComponent<Platform::BoxCollider>().Size = {2, 2, 2};
    crate.AddComponent<Platform::Rigidbody>().UseGravity = false;
    launch(car, -10.0f);
    Simulate(1.0f);
    EXPECT_EQ(counts.Collisions, 2);
    EXPECT_EQ(counts.VehicleCollisions, 0);

    CarRig other = BuildCar("Other", {0, 1, 12});
    other.Body->UseGravity = false;
    car.Body->SetVelocity({0, 0, 0});
    // Placed beyond the other car, so that driving along -z meets it before the wall.
    car.Root->SetPosition({0, 1, 20});
    launch(car, -10.0f);
    Simulate(1.0f);
    EXPECT_EQ(counts.VehicleCollisions, 1);
    EXPECT_EQ(counts.LastInflicter, other.Car);
}

TEST_F(VehicleBaseTest, TheDebugControllerDrivesFromTheAxesAndNeverBrakes) {
    Platform::Input input{&world};
    // The input goes to the front of the fixture's list by address. It is a local variable, so the
    // last line takes the entry out before it goes away.
    subsystems.insert(subsystems.begin(), &input);
    CarRig rig = BuildCar("Car", {0, 0, 0}, 0.0f, [](CarRig& car) { car.Root->AddComponent<DebugCarController>(); });
    auto* controller = rig.Root->GetComponent<DebugCarController>();
    ASSERT_NE(controller, nullptr);
    input.QueueKey(Platform::Key::S, true);
    input.QueueKey(Platform::Key::D, true);
    Simulate(1.0f);
    // S asks for full reverse through the motor input, which is why the brake remains at zero.
    EXPECT_FLOAT_EQ(rig.Car->MotorInput(), -1.0f);
    EXPECT_FLOAT_EQ(rig.Car->SteerInput(), 1.0f);
    EXPECT_EQ(rig.Car->BrakeInput(), 0.0f);
    subsystems.erase(subsystems.begin());
}

}  // namespace
}  // namespace Velmora::Testing
