// Render components without a window: bounds, camera projections, own copies of meshes and materials, particles.

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shapes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "support/WorldFixture.h"

using namespace Platform;
using namespace Velmora::Testing;

namespace {

// Each axis is compared by itself, so a failure names the one that is off. The tolerance holds per
// axis and is not a distance.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class RenderComponentsTest : public WorldFixture {
protected:
    // Runs for each test before its body, so the types are registered before any component is
    // added.
    RenderComponentsTest() { RegisterRenderTypes(); }
};

TEST_F(RenderComponentsTest, SpriteBoundsFollowEveryChangeAtOnce) {
    Texture picture(256, 128);
    Sprite sprite;
    sprite.Texture = &picture;
    sprite.Area = {0, 0, 200, 100};
    SceneObject& parent = world.CreateObject("Parent");
    SceneObject& card = world.CreateObject("Card", &parent);
    card.SetLocalPosition({1.0f, 2.0f, 3.0f});
    auto& renderer = card.AddComponent<SpriteRenderer>();
    // The renderer points at the sprite and the sprite at the picture, so the edits to sprite
    // below must show in the bounds with no call to refresh them.
    renderer.Sprite = &sprite;
    parent.SetActive(false);  // bounds do not wait for activity

    // 100 pixels a unit: 200 x 100 pixels are 2 x 1 units about the centre pivot.
    ExpectNear(renderer.Bounds().Size(), {2.0f, 1.0f, 0.0f});
    ExpectNear(renderer.Bounds().Center, {1.0f, 2.0f, 3.0f});
    // With the pivot in the lower left corner the card reaches from its own position to the right
    // and up, here from (1, 2) to (3, 3).
    sprite.Pivot = {0.0f, 0.0f};
    ExpectNear(renderer.Bounds().Min(), {1.0f, 2.0f, 3.0f});
    renderer.FlipX = true;  // mirrored about the pivot
    // Mirroring turns x from 1..3 into -1..1, so the largest x is now that of the card itself.
    ExpectNear(renderer.Bounds().Max(), {1.0f, 3.0f, 3.0f});
    renderer.DrawMode = SpriteDrawMode::Sliced;
    // A sliced sprite takes its size from here and not from the picture's pixels.
    renderer.Size = {4.0f, 0.5f};
    ExpectNear(renderer.Bounds().Size(), {4.0f, 0.5f, 0.0f});
    parent.SetLocalScale(Vector3(2.0f));
    ExpectNear(renderer.Bounds().Size(), {8.0f, 1.0f, 0.0f});
    sprite.PixelsPerUnit = 50.0f;
    renderer.DrawMode = SpriteDrawMode::Simple;
    // Back to the picture's own size: 200 x 100 pixels at 50 a unit are 4 x 2, doubled by the
    // parent's scale. The sliced size no longer counts.
    ExpectNear(renderer.Bounds().Size(), {8.0f, 4.0f, 0.0f});
}

TEST_F(RenderComponentsTest, CameraProjectionsAgreeAndCountFromTheBottomLeft) {
    RenderSystem system(world);  // headless: the screen size is what the test says
    system.HeadlessScreenSize = {800, 400};
    SceneObject& eye = world.CreateObject("Camera");
    eye.SetPosition({1.0f, 2.0f, -3.0f});
    eye.SetEulerAngles({10.0f, 30.0f, 0.0f});
    Camera& camera = eye.AddComponent<Camera>();
    // The object carries no tag, yet its camera, the only one in the world, is found as the main
    // one.
    EXPECT_EQ(Camera::Main(world), &camera);
    for (bool orthographic : {false, true}) {
        camera.Orthographic = orthographic;
        // On the 800 x 400 screen the second viewport covers 400 x 200 pixels from (400, 100),
        // centre (600, 200). Code that forgot the viewport's offset would pass the first rectangle
        // and fail this one.
        for (const Rect& viewport : {Rect{0, 0, 1, 1}, Rect{0.5f, 0.25f, 0.5f, 0.5f}}) {
            camera.Viewport = viewport;
            Rect pixels = camera.PixelRect();
            Vector2 centre = pixels.Center();
            Ray ray = camera.ScreenPointToRay(centre);
            ExpectNear(ray.Direction, eye.Forward());
            // Right and up in the world are right and up on the screen.
            Vector3 ahead = eye.Position() + eye.Forward() * 10.0f;
            Vector3 screen = camera.WorldToScreenPoint(ahead + eye.Right() + eye.Up());
            EXPECT_GT(screen.x, centre.x);
            EXPECT_GT(screen.y, centre.y);
            // Depth is measured along the view direction, not as a distance: the point lies 10
            // ahead and 1 to each side, about 10.1 from the eye, and still reads 10.
            EXPECT_NEAR(screen.z, 10.0f, 1e-3f);
            ExpectNear(camera.ScreenToWorldPoint(screen), ahead + eye.Right() + eye.Up());
            Vector3 corner = camera.ViewportToWorldPoint({0.0f, 0.0f, 5.0f});
            // Viewport (0, 0) is the lower left corner of the camera's own rectangle, not of the
            // screen, and the depth passes through unchanged.
            ExpectNear(camera.WorldToScreenPoint(corner), {pixels.X, pixels.Y, 5.0f});
            // A ray through a pixel passes through what that pixel shows.
            Ray through = camera.ScreenPointToRay(Vector2(screen));
            // The distance runs from the ray's own origin, because an orthographic ray does not
            // start at the eye.
            Vector3 onRay = through.GetPoint(Math::Distance(through.Origin, ahead + eye.Right() + eye.Up()));
            ExpectNear(onRay, ahead + eye.Right() + eye.Up(), 1e-2f);
        }
    }
}

TEST_F(RenderComponentsTest, OwnMeshAndMaterialCopiesLeaveTheSharedOnesAlone) {
    auto shared = MakeBox({2.0f, 2.0f, 2.0f});
    Material paint;
    paint.Tint = Color::Red();
    SceneObject& a = world.CreateObject("A");
    auto& filter = a.AddComponent<MeshFilter>();
    filter.Mesh = shared.get();
    auto& renderer = a.AddComponent<MeshRenderer>();
    renderer.Materials = {&paint};
    // Copied before anything is edited, so b still refers to the shared mesh and paint and shows
    // whether an edit leaks into them.
    SceneObject& b = world.Instantiate(a);

    // The first call gives the filter a mesh of its own; later calls must return that same one, or
    // earlier edits would be lost.
    Mesh& dented = filter.MutableMesh();
    for (Vector3& v : dented.Vertices) v.y *= 0.5f;
    // Comes after the last vertex edit. Halving y makes the box 1 high, and the renderer's bounds
    // must show that without a frame in between.
    dented.MarkChanged();
    EXPECT_NEAR(renderer.Bounds().Size().y, 1.0f, 1e-4f);  // at once
    EXPECT_NEAR(b.GetComponent<MeshRenderer>()->Bounds().Size().y, 2.0f, 1e-4f);
    EXPECT_NEAR(shared->GetBounds().Size().y, 2.0f, 1e-4f);
    EXPECT_EQ(&filter.MutableMesh(), &dented);

    renderer.OwnMaterial().Tint = Color::Blue();
    EXPECT_EQ(renderer.MaterialAt(0)->Tint, Color::Blue());
    EXPECT_EQ(paint.Tint, Color::Red());
    EXPECT_EQ(b.GetComponent<MeshRenderer>()->MaterialAt(0), &paint);

    // Naming another shared mesh or material drops the copies.
    auto other = MakeBox({1.0f, 1.0f, 1.0f});
    filter.Mesh = other.get();
    EXPECT_EQ(filter.DrawnMesh(), other.get());
    Material otherPaint;
    // Only an entry of the list changes, not the list itself, and that alone must put the
    // renderer's own copy out of use.
    renderer.Materials[0] = &otherPaint;
    EXPECT_EQ(renderer.MaterialAt(0), &otherPaint);
}

TEST_F(RenderComponentsTest, LineBoundsCoverItsPointsAndWidth) {
    SceneObject& o = world.CreateObject("Line");
    o.SetPosition({10.0f, 0.0f, 0.0f});
    auto& line = o.AddComponent<LineRenderer>();
    line.Points = {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}};
    line.StartWidth = 0.5f;
    // World space is the default here, so the object's x of 10 plays no part. Half the width,
    // 0.25, is added on every side, even along z where the points are flat.
    ExpectNear(line.Bounds().Min(), {-0.25f, -0.25f, -0.25f});
    line.UseWorldSpace = false;
    // Now the points are relative to the object: 10 + 2 + 0.25 gives 12.25 in x.
    ExpectNear(line.Bounds().Max(), {12.25f, 3.25f, 0.25f});
}

class ParticleTest : public RenderComponentsTest {
protected:
    // One cycle lasts 1 s and gives 15 particles: ten from the rate and a burst of five at 0.5 s.
    // The world is a parameter so that a test can build the same system in two worlds.
    ParticleSystem& MakeSystem(World& into) {
        SceneObject& o = into.CreateObject("Sparks");
        auto& p = o.AddComponent<ParticleSystem>();
        p.StartLifetime = {1.0f, 2.0f};
        p.StartSpeed = {2.0f, 4.0f};
        p.EmissionRate = 10.0f;
        p.Bursts = {{0.5f, 5}};
        p.Duration = 1.0f;
        p.Looping = false;
        p.SimulationSpace = ParticleSpace::World;
        return p;
    }
};

TEST_F(ParticleTest, EmitsByRateAndBurstsOnlyOncePlayed) {
    ParticleSystem& sparks = MakeSystem(world);
    Frames(10, 0.1);
    EXPECT_EQ(sparks.ParticleCount(), 0);  // play on awake is off
    sparks.Play();
    Frames(10, 0.1);  // one whole cycle: ten from the rate, five from the burst
    // The shortest lifetime is as long as the cycle, so none has died yet and the count equals
    // what was emitted.
    EXPECT_EQ(sparks.ParticleCount(), 15);
    // Playing covers emission only: the cycle is over while its particles still live.
    EXPECT_FALSE(sparks.IsPlaying());
    Frames(21, 0.1);  // everything has outlived its longest lifetime
    EXPECT_EQ(sparks.ParticleCount(), 0);
    EXPECT_FALSE(sparks.IsAlive());
    // Works on a system that is not playing, and the particles exist at once, without a frame.
    sparks.Emit(3);
    EXPECT_EQ(sparks.ParticleCount(), 3);
    sparks.Stop(true);
    EXPECT_EQ(sparks.ParticleCount(), 0);

    ParticleSystem& looping = MakeSystem(world);
    looping.Looping = true;
    looping.PlayOnAwake = true;
    // Far longer than the test, so no particle dies and three cycles add up: 3 * 15 = 45.
    looping.StartLifetime = 100.0f;
    Frames(30, 0.1);  // three cycles
    EXPECT_EQ(looping.ParticleCount(), 45);
}

TEST_F(ParticleTest, SameSeedSameParticlesAndTheyFall) {
    World other;
    ParticleSystem& a = MakeSystem(world);
    ParticleSystem& b = MakeSystem(other);
    for (ParticleSystem* p : {&a, &b}) {
        p->GravityModifier = 1.0f;
        p->Shape = ParticleShape::Sphere;
        p->Play();
    }
    std::vector<Subsystem*> none;
    for (int i = 0; i < 8; ++i) {
        Frame(0.05);
        // Both worlds must advance by the same steps, since positions are compared for exact
        // equality. The 0.4 s in all end before the burst at 0.5 s, so these particles come from
        // the rate alone.
        RunFrame(other, none, 0.05);
    }
    ASSERT_EQ(a.ParticleCount(), b.ParticleCount());
    ASSERT_GT(a.ParticleCount(), 0);
    float fall = 0.0f;
    for (int i = 0; i < a.ParticleCount(); ++i) {
        EXPECT_EQ(a.Particles()[i].Position, b.Particles()[i].Position);
        // Each term is divided by the count, so the sum is the mean vertical speed.
        fall += a.Particles()[i].Velocity.y / static_cast<float>(a.ParticleCount());
    }
    EXPECT_LT(fall, -1.0f);  // thrown every way, on average they have picked up speed downward
    Bounds around = a.Bounds();
    for (const Particle& p : a.Particles()) EXPECT_TRUE(around.Contains(p.Position));
    // Particles in world space stay behind when the emitter moves.
    Vector3 before = a.Particles()[0].Position;
    a.Owner().SetPosition({50.0f, 0.0f, 0.0f});
    // A step this short moves a particle by micrometres at most, so a jump of 50 could come only
    // from the emitter.
    a.Simulate(1e-6f);
    ExpectNear(a.Particles()[0].Position, before, 1e-3f);
}

TEST_F(ParticleTest, AnEffectThatRemovesItselfWaitsForItsLastParticle) {
    ParticleSystem& sparks = MakeSystem(world);
    sparks.DestroyWhenDone = true;
    sparks.StartLifetime = 0.5f;
    ParticleSystem& idle = MakeSystem(world);  // never played: it stays
    idle.DestroyWhenDone = true;
    // Dust below the sparks lives longer than they do; the effect waits for it.
    SceneObject& dustObject = world.CreateObject("Dust", &sparks.Owner());
    auto& dust = dustObject.AddComponent<ParticleSystem>();
    dust.Looping = false;
    dust.Duration = 0.2f;
    dust.EmissionRate = 0.0f;
    dust.Bursts = {{0.0f, 4}};
    dust.StartLifetime = 3.0f;
    // A reference that turns false once its object is destroyed, so it can be asked after the
    // effect is gone.
    Ref<SceneObject> effect = &sparks.Owner();
    sparks.Play();
    dust.Play();
    // After 2 s the sparks are over (1 s of cycle plus 0.5 s of life), but the dust lives until 3
    // s. The next 15 frames reach 3.5 s.
    Frames(20, 0.1);  // the sparks' cycle and their last particle are over
    EXPECT_FALSE(sparks.IsAlive());
    EXPECT_TRUE(dust.IsAlive());
    EXPECT_TRUE(effect);
    Frames(15, 0.1);
    EXPECT_FALSE(effect);
    EXPECT_TRUE(Ref<SceneObject>(&idle.Owner()));
}

TEST_F(RenderComponentsTest, WithoutAWindowDrawingIsANoOp) {
    RenderSystem system(world);
    // Only listed subsystems take part in Frames, so without this line the drawing path would not
    // run.
    subsystems.push_back(&system);
    world.CreateObject("Camera").AddComponent<Camera>();
    system.DebugText("hello", {10.0f, 10.0f});
    EXPECT_EQ(system.DebugLines().size(), 1u);
    Frames(2);
    EXPECT_EQ(system.Stats().DrawCalls, 0);
    EXPECT_TRUE(system.DebugLines().empty());  // debug text lasts one frame
    EXPECT_EQ(world.Service<RenderSystem>(), &system);
}

}  // namespace
