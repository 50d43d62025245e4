/*
 * Checks how a car's visuals sort renderers into groups, apply skins to them, and answer damage
 * and tyre slip with dents, sparks and smoke. The fixture owns the materials, meshes and effect
 * templates, since the cars are handed only their addresses. Each test wires the visuals in the
 * Configure callback, then acts through the skin setters, the damage component or the body's
 * velocity and reads the renderers, deformers or effect instances. Objects are also destroyed
 * midway, to check that the visuals cope with parts that are gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AdvancedCarFixture.h"
#include "engine/vehicles/presentation/CarCameras.h"
#include "platform/content/Shapes.h"
#include "platform/render/MeshFilter.h"
#include "support/LogCapture.h"

using namespace Platform;
using namespace TessaroEngine::Vehicles;

namespace Velmora::Testing {
namespace {

class CarVisualsTest : public AdvancedCarFixture {
protected:
    void SetUp() override { Ground(); }

    Material& NewMaterial(const char* name) {
        // Each material sits behind its own pointer, so references handed out earlier stay valid
        // when the vector grows.
        materials.push_back(std::make_unique<Material>());
        materials.back()->Name = name;
        return *materials.back();
    }
    /// A renderer of a box mesh, with vertices 0.2 m apart, on an object of the car.
    MeshRenderer& Shell(SceneObject& object, Material* material, Vector3 size = {1.6f, 0.5f, 3.9f}) {
        // The close spacing puts vertices all over the faces, so a dent has something to move
        // besides the corners.
        meshes.push_back(Shapes::Build(Shapes::Box{.Size = size, .Spacing = 0.2f}));
        object.AddComponent<MeshFilter>().Mesh = meshes.back().get();
        auto& renderer = object.AddComponent<MeshRenderer>();
        // One slot per renderer, which is why the tests look only at Materials[0].
        renderer.Materials = {material};
        return renderer;
    }
    /// An inert effect template.
    ParticleSystem& Effect(const char* name) {
        templates.push_back(std::make_unique<SceneObject>(name));
        return templates.back()->AddComponent<ParticleSystem>();
    }
    std::vector<SceneObject*> Children(const AdvancedTestCar& car, const std::string& name) const {
        std::vector<SceneObject*> found;
        for (const auto& child : car.Root->Children()) {
            // A destroyed child can still be listed while its destruction is pending, so it is
            // left out of the count. Only direct children are searched, not deeper descendants.
            if (child->Name == name && !child->IsDestroying()) found.push_back(child.get());
        }
        return found;
    }

    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<std::unique_ptr<SceneObject>> templates;
};

TEST_F(CarVisualsTest, SkinsReachTheRenderersThatBoreTheTemplateMaterials) {
    Material& paint = NewMaterial("Paint");
    Material& rubber = NewMaterial("Rubber");
    Material& suit = NewMaterial("Suit");
    Material& glass = NewMaterial("Glass");
    Material& red = NewMaterial("Red");
    Material& blue = NewMaterial("Blue");
    std::vector<MeshRenderer*> shell, tyres, other;
    // The renderers and the template skins must be in place before the visuals form their groups,
    // so both are made inside the callback.
    AdvancedTestCar car = Car({0, 0.05f, 0}, {.Visuals = true, .Configure = [&](AdvancedTestCar& c) {
                                                  shell = {&Shell(*c.Hull->Owner().Parent()->Find("Hull"), &paint),
                                                           &Shell(world.CreateObject("Door", c.Root), &paint)};
                                                  tyres = {&Shell(*c.Anchors[0], &rubber)};
                                                  other = {&Shell(world.CreateObject("Helmet", c.Root), &suit),
                                                           &Shell(world.CreateObject("Window", c.Root), &glass)};
                                                  // The slots are body, wheels and driver, and both
                                                  // lists pair up by index: Paint becomes Red on the
                                                  // hull and the door, Rubber becomes null on the
                                                  // tyre, Suit stays Suit on the helmet. Glass is in
                                                  // no slot, so the window joins no group.
                                                  c.Visuals->TemplateSkins = {&paint, &rubber, &suit};
                                                  c.Visuals->DefaultSkins = {&red, nullptr, &suit};
                                              }});
    EXPECT_EQ(car.Visuals->BodyMeshRenderers().size(), 2u);
    EXPECT_EQ(car.Visuals->WheelMeshRenderers().size(), 1u);
    EXPECT_EQ(car.Visuals->DriverMeshRenderers().size(), 1u);
    EXPECT_EQ(shell[0]->Materials[0], &red) << "the default skin";
    EXPECT_EQ(shell[1]->Materials[0], &red);
    EXPECT_EQ(tyres[0]->Materials[0], nullptr) << "an unset default is applied too";
    EXPECT_EQ(other[1]->Materials[0], &glass);

    // The groups were fixed at set-up: a window painted later is no body panel.
    other[1]->Materials[0] = &paint;
    car.Visuals->SetBodySkin(&blue);
    EXPECT_EQ(shell[0]->Materials[0], &blue);
    EXPECT_EQ(other[1]->Materials[0], &paint);

    // A panel that came off and was destroyed is skipped.
    world.Destroy(shell[1]->Owner());
    // The frame lets the destruction finish before the skin is changed.
    Frame();
    LogCapture log;
    car.Visuals->SetBodySkin(&red);
    car.Visuals->SetBodyEnabled(false);
    EXPECT_EQ(shell[0]->Materials[0], &red);
    EXPECT_FALSE(shell[0]->Enabled());
    // Both calls above run into the missing door, yet only one warning is logged.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    car.Visuals->SetDriverEnabled(false);
    EXPECT_FALSE(other[0]->Enabled());
    // The window belongs to no group, so neither switching off the body nor the driver reaches it.
    EXPECT_TRUE(other[1]->Enabled());
}

TEST_F(CarVisualsTest, HitsDentAndFlashAndSkipWhatIsGone) {
    Material& paint = NewMaterial("Paint");
    ParticleSystem& sparks = Effect("Sparks");
    MeshFilter* hullMesh = nullptr;
    SceneObject* bonnet = nullptr;
    AdvancedTestCar car =
        Car({0, 0.05f, 0}, {.Damage = true, .Visuals = true, .Configure = [&](AdvancedTestCar& c) {
                                Shell(c.Hull->Owner(), &paint);
                                hullMesh = c.Hull->Owner().GetComponent<MeshFilter>();
                                bonnet = &world.CreateObject("Bonnet", c.Root);
                                bonnet->SetLocalPosition({0, 0.85f, 1.5f});
                                Shell(*bonnet, &paint, {1.6f, 0.1f, 1.0f});
                                // The order matters: the hull comes first, so MeshDeformers()[0]
                                // is the hull's deformer in the checks below.
                                c.Visuals->BodyMeshes = {hullMesh, bonnet->GetComponent<MeshFilter>()};
                                c.Visuals->DeformMeshes = true;
                                c.Visuals->UseHitEffect = true;
                                c.Visuals->HitEffect = &sparks;
                            }});
    ASSERT_EQ(car.Visuals->MeshDeformers().size(), 2u);
    Simulate(1.0f);

    // Made-up records for the thresholds: below 1 damage, or without a point, nothing shows.
    DamageInformation touch;
    touch.Receiver = car.Car;
    touch.Damage = 0.99f;
    touch.HasContactPoint = true;
    touch.ContactPoint.Point = car.Root->TransformPoint({0, 0.6f, 2.0f});
    touch.ContactForce = {0, 0, -3.0f};
    car.Damage->OnDamaged.Raise(touch);
    // Now the damage suffices and only the point is missing. Each record thus fails on a single
    // condition: the first had a point but only 0.99 damage.
    touch.Damage = 1.0f;
    touch.HasContactPoint = false;
    car.Damage->OnDamaged.Raise(touch);
    EXPECT_TRUE(Children(car, "Sparks").empty());
    // Comparing the whole vertex lists catches a dent anywhere on the hull, not just near the
    // contact point.
    EXPECT_EQ(hullMesh->MutableMesh().Vertices, car.Visuals->MeshDeformers()[0]->InitialVertices()) << "no dent";

    // The bonnet has come off and gone; a real hit on a wall at 20 m/s dents the hull and flashes.
    world.Destroy(*bonnet);
    Frame();
    // The wall is 1 m deep around z = 6, so its near face stands at 5.5 m, in the way of a car
    // driving forward from the origin.
    world.CreateObject("Wall").SetPosition({0, 1.0f, 6.0f});
    world.Find("Wall")->AddComponent<BoxCollider>().Size = {10.0f, 2.0f, 1.0f};
    std::vector<DamageInformation> hits;
    car.Damage->OnDamaged.Subscribe([&](const DamageInformation& info) { hits.push_back(info); });
    LogCapture log;
    car.Body->SetVelocity(car.Root->Forward() * 20.0f);
    // Stops at the first hit, so later contacts with the wall add no further records or sparks;
    // the limit of 25 frames ends the loop if the car misses.
    for (int i = 0; i < 25 && hits.empty(); ++i) Frame();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].Damage, 4.0f, 0.4f);
    std::vector<SceneObject*> flashes = Children(car, "Sparks");
    ASSERT_EQ(flashes.size(), 1u);
    // The flash is a child of the car, but it is placed at the point of contact.
    EXPECT_LT(Math::Distance(flashes[0]->Position(), hits[0].ContactPoint.Point), 1e-3f);
    const std::vector<Vector3>& before = car.Visuals->MeshDeformers()[0]->InitialVertices();
    const std::vector<Vector3>& after = hullMesh->MutableMesh().Vertices;
    float deepest = 0.0f;
    // Vertices keep their index when dented, so old and new can be paired. Starting from 0 and
    // taking the minimum of the z changes, only movement towards the rear counts; a vertex pushed
    // forward leaves the result at 0.
    for (std::size_t i = 0; i < after.size(); ++i) deepest = std::min(deepest, after[i].z - before[i].z);
    EXPECT_LT(deepest, -0.01f) << "m: the nose is pushed in";
    // The bonnet's filter is still listed in BodyMeshes after its object was destroyed; the hit
    // reports it and still dents the hull.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is gone"));
}

TEST_F(CarVisualsTest, BadlyHurtCarsSmokeFromTheirBonnetOrElseFromThemselves) {
    ParticleSystem& smoke = Effect("Smoke");
    ParticleSystem& tyreSmoke = Effect("TyreSmoke");
    SceneObject* hood = nullptr;
    AdvancedTestCar car = Car({0, 0.05f, 0}, {.Damage = true, .Visuals = true, .Configure = [&](AdvancedTestCar& c) {
                                                  hood = &world.CreateObject("EngineSmoke", c.Root);
                                                  hood->SetLocalPosition({0, 1.0f, 1.6f});
                                                  c.Visuals->HoodTransform = hood;
                                                  c.Visuals->HoodCameraTransform = hood;
                                                  c.Visuals->UseSmokeEffect = true;
                                                  c.Visuals->SmokeEffect = &smoke;
                                                  c.Visuals->UseTireSmokeEffect = true;
                                                  c.Visuals->TireSmokeEffect = &tyreSmoke;
                                              }});
    EXPECT_EQ(CarCameras::FindHoodAnchor(*car.Root), hood) << "where the hood view sits";
    // The limit is inclusive: 25.01 shows no smoke, exactly 25 does.
    car.Damage->SetHealth(25.01f);
    EXPECT_EQ(car.Visuals->SmokeEffectInstance(), nullptr);
    car.Damage->SetHealth(25.0f);
    ParticleSystem* instance = car.Visuals->SmokeEffectInstance();
    ASSERT_NE(instance, nullptr);
    // The smoke hangs on the car itself and only takes its position from the hood object.
    EXPECT_EQ(instance->Owner().Parent(), car.Root);
    EXPECT_LT(Math::Distance(instance->Owner().Position(), hood->Position()), 1e-4f);
    EXPECT_TRUE(instance->IsPlaying());
    car.Damage->SetHealth(30.0f);
    EXPECT_EQ(car.Visuals->SmokeEffectInstance(), nullptr) << "a repaired car stops smoking";

    // The hood goes while no smoke exists, so the next instance has to find its place anew and
    // falls back to the car's own position.
    world.Destroy(*hood);
    Frame();
    LogCapture log;
    car.Damage->SetHealth(10.0f);
    instance = car.Visuals->SmokeEffectInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_LT(Math::Distance(instance->Owner().Position(), car.Root->Position()), 1e-4f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the smoke rises from the car"));

    // Thrown sideways the tyres slip and smoke; a tyre smoke that was destroyed is left alone.
    Simulate(1.0f);
    // Tyre smoke differs from engine smoke: an instance for every wheel already exists at rest and
    // is merely started and stopped, whereas engine smoke is created and removed.
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(car.Visuals->TireSmokeInstance(i), nullptr);
        EXPECT_FALSE(car.Visuals->TireSmokeInstance(i)->IsPlaying());
    }
    // Only wheel 3 loses its smoke, so wheel 0 can show that the others still work during the same
    // slide.
    world.Destroy(car.Visuals->TireSmokeInstance(3)->Owner());
    car.Body->SetVelocity(car.Root->Right() * 8.0f);
    // Two frames give the slide time to register as slip and to start the smoke.
    Frame();
    Frame();
    EXPECT_TRUE(car.Car->IsSlipping());
    EXPECT_TRUE(car.Visuals->TireSmokeInstance(0)->IsPlaying());
    EXPECT_EQ(car.Visuals->TireSmokeInstance(3), nullptr);
    // Three seconds are enough for the 8 m/s slide to die down.
    Simulate(3.0f);
    EXPECT_FALSE(car.Visuals->TireSmokeInstance(0)->IsPlaying()) << "stopped with the slide";
}

}  // namespace
}  // namespace Velmora::Testing
