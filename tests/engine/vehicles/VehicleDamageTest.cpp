/*
 * Drives cars into walls and into each other and checks what VehicleDamage makes of the hits. A
 * log subscribes to a car's damage events before the crash, Cruise holds the speed until an event
 * arrives, and a short further run lets the contact play out. Two terms make up the damage: the
 * square of a tenth of the impact speed, and 0.08 times the amount by which the other car's
 * squared speed exceeds one's own. The later tests cover breaking, invincibility, the zones of a
 * box and the adding of parts.
 */
#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "support/LogCapture.h"

using namespace TessaroEngine::Vehicles;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace Velmora::Testing {
namespace {

/// Everything a damage component told, in order.
struct DamageLog {
    // One word per event across all four signals, so that tests can compare the order in which
    // they were raised.
    std::vector<std::string> Events;
    std::vector<DamageInformation> Damaged;
    std::vector<DamageInformation> Contacts;

    // The handlers hold the address of this log, so it has to stay where it is after the call.
    void Watch(VehicleDamage& damage) {
        damage.OnDamaged.Subscribe([this](const DamageInformation& info) {
            Events.push_back("damaged");
            Damaged.push_back(info);
        });
        damage.OnDamagedByVehicle.Subscribe([this](const DamageInformation&) { Events.push_back("byVehicle"); });
        damage.OnVehicleContact.Subscribe([this](const DamageInformation& info) {
            Events.push_back("contact");
            Contacts.push_back(info);
        });
        damage.OnBroken.Subscribe([this](const DamageInformation&) { Events.push_back("broken"); });
    }
};

/// Keeps back every loss while it has armour, as the game's car does.
class ArmouredDamage : public VehicleDamage {
public:
    float Armor = 1000.0f;
    // Losses come off the armour first, and only the uncovered rest reaches health. With 10 armour
    // and health going from 100 to 70, the loss of 30 leaves a rest of -20: armour drops to 0 and
    // health is set to 80. Gains, and losses without armour, go straight to the base class.
    void SetHealth(float value) override {
        const float loss = Health() - value;
        if (loss > 0.0f && Armor > 0.0f) {
            const float rest = Armor - loss;
            Armor = std::max(rest, 0.0f);
            // The armour covered everything, including the case where it is used up exactly, so
            // health is left as it was.
            if (rest >= 0.0f) return;
            value = Health() + rest;
        }
        VehicleDamage::SetHealth(value);
    }
};

class VehicleDamageTest : public VehicleFixture {
protected:
    // Every test in the fixture starts with ground under the cars.
    VehicleDamageTest() { Ground(); }

    /// Holds the cars at a speed along their heading until the predicate holds (or time runs out), the way a
    /// driver on the throttle would: the wheels roll, the body keeps its pace, the hit happens at full speed.
    template <class Predicate>
    void Cruise(std::vector<std::pair<CarRig*, float>> cars, Predicate done, float timeout = 5.0f) {
        // The predicate is asked before each step, so the speed is no longer forced once the hit
        // has been reported. Running out of time is not reported here; callers must check that the
        // event came.
        for (int i = 0; i < static_cast<int>(timeout / Platform::Clock::StepTime) && !done(); ++i) {
            // The heading is read anew in each step, and a negative speed drives the car
            // backwards.
            for (auto& [rig, speed] : cars) rig->Body->SetVelocity(rig->Root->Forward() * speed);
            Frame();
        }
    }
};

TEST_F(VehicleDamageTest, AWallHitCostsTheSquareOfATenthOfTheImpactSpeedAboveAThresholdOfOne) {
    struct Lane {
        const char* Name;
        float Speed;  ///< m/s
        const char* WallLayer;
        bool Damaged;
    };
    const Lane lanes[] = {
        {"Crash", 20.0f, "Default", true},
        {"Brush", 9.0f, "Default", false},  // 0.81
        {"Prop", 20.0f, "Props", false},
        {"Ignored", 20.0f, "IgnoreDamage", false},
    };
    std::vector<CarRig> cars;
    // Made at full size at once: the handlers keep the address of their log, and a growing vector
    // would move the logs away from them.
    std::vector<DamageLog> logs(std::size(lanes));
    for (std::size_t i = 0; i < std::size(lanes); ++i) {
        // Lanes are 8 m apart and the walls 4 m wide, so no car touches its neighbour's wall.
        const float x = static_cast<float>(i) * 8.0f;
        cars.push_back(BuildCar(lanes[i].Name, {x, 0.0f, 0.0f}));
        logs[i].Watch(*cars.back().Damage);
        Wall({x, 1.5f, 8.0f}, {4.0f, 3.0f, 2.0f}).Owner().Layer = Layer(lanes[i].WallLayer);
    }
    Settle();
    // On the throttle up to the last half metre before each wall, then the hit.
    for (int i = 0; i < 60; ++i) {
        for (std::size_t c = 0; c < cars.size(); ++c) {
            // The wall's near face is at z = 7. From z = 4.5 on the car rolls freely, so the crash
            // itself is not disturbed by a forced speed.
            if (cars[c].Root->Position().z < 4.5f) cars[c].Body->SetVelocity({0.0f, 0.0f, lanes[c].Speed});
        }
        Frame();
    }
    Simulate(0.2f);

    for (std::size_t i = 0; i < std::size(lanes); ++i) {
        SCOPED_TRACE(lanes[i].Name);
        const DamageLog& log = logs[i];
        EXPECT_TRUE(log.Contacts.empty()) << "a wall is no vehicle";
        if (!lanes[i].Damaged) {
            // A hit that costs nothing raises no event at all here, whether it was too weak or the
            // layer does not count.
            EXPECT_TRUE(log.Events.empty());
            EXPECT_FLOAT_EQ(cars[i].Damage->Health(), 100.0f);
            continue;
        }
        ASSERT_EQ(log.Damaged.size(), 1u);
        const DamageInformation& info = log.Damaged[0];
        // At 20 m/s a tenth is 2, and its square is 4. The Brush lane gets 0.9 squared, 0.81,
        // which is not above 1.
        EXPECT_NEAR(info.Damage, 4.0f, 0.05f);
        EXPECT_NEAR(Math::Magnitude(info.ContactForce), 2.0f, 0.1f);
        EXPECT_FLOAT_EQ(info.Damage, Math::SqrMagnitude(info.Collision.RelativeVelocity * 0.1f));
        EXPECT_LT(info.ContactForce.z, 0.0f) << "the wall comes at the car";
        ASSERT_TRUE(info.BoxColliderSection.has_value());
        EXPECT_EQ(info.BoxColliderSection->Name, "Front");
        EXPECT_EQ(info.BoxColliderSection->BoxCollider(), cars[i].Hull);
        EXPECT_EQ(info.Receiver.Get(), cars[i].Car);
        // Scenery leaves the inflicter empty, which the text form below shows as <N/A>.
        EXPECT_FALSE(info.Inflicter);
        EXPECT_NEAR(cars[i].Damage->Health(), 100.0f - info.Damage, 1e-4f);
        EXPECT_EQ(info.ToString(),
                  Platform::Format("Damage: {0:0.00}, receiver: Crash, inflicter: <N/A>", info.Damage));
    }
}

TEST_F(VehicleDamageTest, AStandingCarRammedAt20LosesAbout36FromTheRearAndTheRammerAbout4FromTheFront) {
    CarRig target = BuildCar("Target", {0.0f, 0.0f, 0.0f});
    CarRig rammer = BuildCar("Rammer", {0.0f, 0.0f, -30.0f});
    DamageLog targetLog, rammerLog;
    targetLog.Watch(*target.Damage);
    rammerLog.Watch(*rammer.Damage);
    Settle();
    Cruise({{&rammer, 20.0f}}, [&] { return !targetLog.Events.empty(); });
    Simulate(0.2f);

    // The cars stay in contact for a while after the crash, yet a single entry is expected,
    // because the pair is ignored for a time after a paid hit.
    ASSERT_EQ(targetLog.Damaged.size(), 1u);
    const DamageInformation& hit = targetLog.Damaged[0];
    // 0.08 × 20² from the rammer's speed, plus (0.1 × 20)² from the impact.
    EXPECT_NEAR(hit.Damage, 36.0f, 0.1f);
    EXPECT_NEAR(target.Damage->Health(), 100.0f - hit.Damage, 1e-3f);
    EXPECT_EQ(hit.Inflicter.Get(), rammer.Car);
    ASSERT_TRUE(hit.BoxColliderSection.has_value());
    EXPECT_EQ(hit.BoxColliderSection->Name, "Rear");
    // The general event comes first, then the one for damage by a vehicle, and the contact last.
    EXPECT_EQ(targetLog.Events, (std::vector<std::string>{"damaged", "byVehicle", "contact"}));

    // The rammer's own speed is the same way as nothing: the vehicle term is max(0 − 400, 0).
    ASSERT_EQ(rammerLog.Damaged.size(), 1u);
    EXPECT_NEAR(rammerLog.Damaged[0].Damage, 4.0f, 0.05f);
    EXPECT_EQ(rammerLog.Damaged[0].BoxColliderSection->Name, "Front");
    EXPECT_EQ(rammerLog.Damaged[0].Inflicter.Get(), target.Car);

    // Each logged its own hit from the other: within 0.5 s both ignore the pair, then the log lets go.
    EXPECT_TRUE(target.Car->HasRecentCollision(*rammer.Car));
    EXPECT_TRUE(rammer.Car->HasRecentCollision(*target.Car));
    // Together with the 0.2 s already run after the hit, this is past the half second for which
    // the pair is remembered.
    Simulate(0.5f);
    EXPECT_FALSE(target.Car->HasRecentCollision(*rammer.Car));
}

TEST_F(VehicleDamageTest, AHitOnWhatNoSplitterCoversNamesTheHullsNearestZone) {
    // A tow bar sticks out behind the hull: a ram from behind meets it first.
    CarRig target = BuildCar("Target", {0.0f, 0.0f, 0.0f});
    // The bar reaches from z = -2.6 to z = -2.0 and has no splitter of its own, so the zone has to
    // be taken from the hull.
    PartBox(world, *target.Root, "TowBar", {0.0f, 0.5f, -2.3f}, {0.3f, 0.2f, 0.6f});
    CarRig rammer = BuildCar("Rammer", {0.0f, 0.0f, -30.0f});
    DamageLog targetLog;
    targetLog.Watch(*target.Damage);
    Settle();
    Cruise({{&rammer, 10.0f}}, [&] { return !targetLog.Damaged.empty(); });
    ASSERT_FALSE(targetLog.Damaged.empty());
    const DamageInformation& hit = targetLog.Damaged[0];
    ASSERT_NE(hit.ContactPoint.ThisCollider.Get(), nullptr);
    EXPECT_EQ(hit.ContactPoint.ThisCollider->Owner().Name, "TowBar");
    ASSERT_TRUE(hit.BoxColliderSection.has_value());
    EXPECT_EQ(hit.BoxColliderSection->Name, "Rear");
}

TEST_F(VehicleDamageTest, OfTwoCarsGoingTheSameWayOnlyTheSlowerTakesTheVehicleTerm) {
    CarRig slow = BuildCar("Slow", {0.0f, 0.0f, 0.0f});
    CarRig fast = BuildCar("Fast", {0.0f, 0.0f, -12.0f});
    DamageLog slowLog, fastLog;
    slowLog.Watch(*slow.Damage);
    fastLog.Watch(*fast.Damage);
    Settle();
    // Waits for the contact event, because it also comes when a touch does no damage.
    Cruise({{&slow, 15.0f}, {&fast, 20.0f}}, [&] { return !slowLog.Contacts.empty(); }, 10.0f);
    Simulate(0.1f);

    ASSERT_EQ(slowLog.Damaged.size(), 1u);
    // The faster car's vehicle term is max(225 - 400, 0) = 0, which leaves 0.25 from the impact,
    // below the threshold of 1.
    ASSERT_EQ(fastLog.Damaged.size(), 0u) << "0.25 from a 5 m/s touch and nothing from the vehicle term";
    ASSERT_EQ(fastLog.Contacts.size(), 1u) << "a touch of 1 or less is still a vehicle contact";
    // (400 − 225) × 0.08 = 14, plus (0.1 × 5)² from the impact.
    EXPECT_NEAR(slowLog.Damaged[0].Damage, 14.25f, 0.1f);
    EXPECT_NEAR(fastLog.Contacts[0].Damage, 0.25f, 0.05f);
    EXPECT_FALSE(fast.Car->HasRecentCollision(*slow.Car)) << "an unpaid touch is not logged";
}

TEST_F(VehicleDamageTest, AWreckingHitBreaksOnceAndLaterHitsOnlyDamage) {
    CarRig car = BuildCar("Weak", {0.0f, 0.0f, 0.0f});
    // Lowering the maximum must bring the current health down with it, or a hit of 4 would leave
    // 96 and wreck nothing.
    car.Damage->SetMaxHealth(3.0f);
    DamageLog log;
    log.Watch(*car.Damage);
    Wall({0.0f, 1.5f, 8.0f}, {4.0f, 3.0f, 2.0f});
    Wall({0.0f, 1.5f, -8.0f}, {4.0f, 3.0f, 2.0f});
    Settle();
    Cruise({{&car, 20.0f}}, [&] { return !log.Events.empty(); });
    Simulate(0.2f);
    // Backs into the second wall, giving a hit from the other end on a car that is already
    // wrecked.
    Cruise({{&car, -20.0f}}, [&] { return log.Damaged.size() == 2; });
    Simulate(0.2f);

    // Breaking is raised while health is being reduced, before the damage event of the same hit.
    // The second hit adds a damage event and no second break.
    EXPECT_EQ(log.Events, (std::vector<std::string>{"broken", "damaged", "damaged"}));
    EXPECT_EQ(car.Damage->Health(), 0.0f);
    EXPECT_TRUE(car.Damage->IsBroken());
    ASSERT_TRUE(log.Damaged[1].BoxColliderSection.has_value());
    EXPECT_EQ(log.Damaged[1].BoxColliderSection->Name, "Rear");
}

TEST_F(VehicleDamageTest, InvincibilityKeepsHealthButNotTheEventsAndBreakAlwaysWrecks) {
    CarRig car = BuildCar("Car", {0.0f, 0.0f, 0.0f});
    DamageLog log;
    log.Watch(*car.Damage);
    Wall({0.0f, 1.5f, 8.0f}, {4.0f, 3.0f, 2.0f});
    Settle();
    car.Damage->IsInvincible = true;
    Cruise({{&car, 20.0f}}, [&] { return !log.Events.empty(); });
    // Invincibility holds the health, but listeners still hear about the hit.
    EXPECT_EQ(log.Events, (std::vector<std::string>{"damaged"}));
    EXPECT_FLOAT_EQ(car.Damage->Health(), 100.0f);

    car.Damage->Break();
    EXPECT_EQ(log.Events.back(), "broken") << "raised even while invincible";
    EXPECT_FLOAT_EQ(car.Damage->Health(), 100.0f);
    car.Damage->IsInvincible = false;

    // A health rule that keeps losses back (armour) does not keep a retired car alive.
    Platform::SceneObject& root = world.CreateObject("Armoured");
    root.SetActive(false);
    root.AddComponent<Platform::Rigidbody>();
    auto& armoured = root.AddComponent<ArmouredDamage>();
    root.AddComponent<DrivenCar>();
    root.SetActive(true);
    // Collects every health value announced, so that the last one can be compared with the state
    // after Break.
    std::vector<float> healths;
    armoured.OnHealthChanged.Subscribe([&](float health) { healths.push_back(health); });
    bool broken = false;
    // No collision lies behind a direct Break, but the information passed on must still name the
    // receiver.
    armoured.OnBroken.Subscribe([&](const DamageInformation& info) { broken = info.Receiver.Get() != nullptr; });
    armoured.TestInflictDamage();
    EXPECT_FLOAT_EQ(armoured.Health(), 100.0f) << "the armour took it";
    // Most of the 1000 armour is still there. If Break were an ordinary loss of 100, the override
    // would swallow it and the car would stay whole.
    armoured.Break();
    EXPECT_EQ(armoured.Health(), 0.0f);
    EXPECT_TRUE(armoured.IsBroken());
    EXPECT_TRUE(broken);
    EXPECT_EQ(healths.back(), 0.0f);
    // A break is not final: restoring brings the health back to full.
    armoured.TestRestoreHealth();
    EXPECT_FLOAT_EQ(armoured.Health(), 100.0f);
}

TEST_F(VehicleDamageTest, TheSplitterTellsSectionsAlongTheBoxStrictlyBetweenTheirAnchors) {
    Platform::SceneObject& hull = world.CreateObject("Hull");
    hull.SetPosition({5.0f, 1.0f, -3.0f});
    auto& box = hull.AddComponent<Platform::BoxCollider>();
    // The centre is moved off the object's origin, so the box runs from z = -1 to z = 3 and the
    // offset has to be taken into account.
    box.Center = {0.0f, 0.5f, 1.0f};
    box.Size = {2.0f, 1.0f, 4.0f};
    auto& splitter = hull.AddComponent<BoxColliderSplitter>();
    ASSERT_TRUE(splitter.IsInitialized()) << "made ready on creation";

    struct Case {
        float T;  ///< along the box from its rear face
        const char* Section;
        const char* Nearest;  ///< what a hit there names when it lands on no splitter's box of its own
    };
    // The borders at 0.25 and 0.75 belong to no section, and the nearest one is then the section
    // ahead. The rear face itself is outside as well, and points beyond either end fall to the end
    // section.
    const Case cases[] = {{0.1f, "Rear", "Rear"},     {0.5f, "Middle", "Middle"}, {0.9f, "Front", "Front"},
                          {0.25f, nullptr, "Middle"}, {0.75f, nullptr, "Front"},  {0.0f, nullptr, "Rear"},
                          {-0.25f, nullptr, "Rear"},  {1.25f, nullptr, "Front"}};
    auto pointAt = [&](float t) {
        // Turns the share into a local z: for 0.25 this is 1 - 2 + 0.25 × 4 = 0. The x and y
        // offsets are off centre and must make no difference.
        const float z = box.Center.z - box.Size.z * 0.5f + t * box.Size.z;
        return hull.TransformPoint({0.5f, 0.25f, z});
    };
    auto sectionAt = [&](float t, BoxColliderSplitter::BoxColliderSection& section) {
        return splitter.TryGetSection(pointAt(t), section);
    };
    for (const Case& c : cases) {
        // A new section for each case, so that a name found for the previous one cannot be
        // mistaken for this result.
        BoxColliderSplitter::BoxColliderSection section;
        const bool found = sectionAt(c.T, section);
        EXPECT_EQ(found, c.Section != nullptr) << c.T;
        EXPECT_EQ(section.Name, c.Section ? c.Section : "") << c.T;
        if (found) {
            EXPECT_EQ(section.BoxCollider(), &box);
        }
        ASSERT_TRUE(splitter.NearestSection(pointAt(c.T), section)) << c.T;
        EXPECT_EQ(section.Name, c.Nearest) << c.T;
    }
    // Along the box's own length, however it is turned.
    hull.SetRotation(Math::Euler(0.0f, 90.0f, 0.0f));
    BoxColliderSplitter::BoxColliderSection section;
    EXPECT_TRUE(sectionAt(0.9f, section));
    EXPECT_EQ(section.Name, "Front");
}

TEST_F(VehicleDamageTest, PartsWithoutAnythingToHitAreRefusedWithAWarning) {
    CarRig car = BuildCar("Car", {0.0f, 0.0f, 0.0f});
    Platform::SceneObject& bare = world.CreateObject("Sticker", car.Root);
    Platform::SceneObject& holder = world.CreateObject("Mirror", car.Root);
    // The holder has no collider itself; the one on its child is what makes it acceptable as a
    // part.
    world.CreateObject("Glass", &holder).AddComponent<Platform::SphereCollider>();
    {
        LogCapture capture;
        // Refusal is a null return plus a warning, so callers have to check the result.
        EXPECT_EQ(car.Damage->AddPart(nullptr, false, false), nullptr);
        EXPECT_EQ(car.Damage->AddPart(&bare, 10.0f, false, false), nullptr);
        EXPECT_TRUE(capture.Contains(Platform::LogLevel::Warning, "Trying to add a null part. Ignoring."));
        EXPECT_TRUE(capture.Contains(Platform::LogLevel::Warning,
                                     "Trying to add part \"Sticker\" without a collider. Ignoring."));
    }
    // Refused parts must leave no trace in the list.
    EXPECT_TRUE(car.Damage->Parts().empty());
    VehiclePart* mirror = car.Damage->AddPart(&holder, 10.0f, false, false);
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->Collider.Get(), holder.Find("Glass")->GetComponent<Platform::Collider>())
        << "the first direct child with a collider";
    // Parts are looked up by the collider that was hit, so the child's collider has to lead back
    // to the holder's part.
    EXPECT_EQ(car.Damage->FindPart(*mirror->Collider), mirror);
    EXPECT_FLOAT_EQ(mirror->Health(), 10.0f);
    EXPECT_EQ(mirror->OwnerVehicle(), car.Car);
}

}  // namespace
}  // namespace Velmora::Testing
