// Drawing into an offscreen window (SDL_VIDEODRIVER=offscreen): a small lit scene built in code, read back and
// checked for properties a real fault would break. Skipped where no OpenGL ES 3 context can be made.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/GlDrivers.h"
#include "platform/render/Light.h"
#include "platform/render/Lightmaps.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shapes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneObject.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"

using namespace Platform;
using namespace Velmora::Testing;

namespace {

// Channels are kept as int, so that differences can go below zero instead of wrapping round as
// bytes.
struct Pixel {
    int R = 0, G = 0, B = 0;
    // The weights add up to 1, so the result runs from 0 to 255 like the channels.
    float Luminance() const { return 0.2126f * R + 0.7152f * G + 0.0722f * B; }
    /// Largest difference of one channel.
    int Distance(const Color& c) const {
        // The colour's channel is rounded to the nearest byte value first: 0.5 becomes 128.
        auto d = [](int a, float b) { return std::abs(a - static_cast<int>(std::lround(b * 255.0f))); };
        return std::max({d(R, c.r), d(G, c.g), d(B, c.b)});
    }
    int Distance(const Pixel& o) const { return std::max({std::abs(R - o.R), std::abs(G - o.G), std::abs(B - o.B)}); }
};

// Opens a hidden window for each test, lets the test build a scene in the world and reads the
// drawn frame back for checks on single pixels. Capture must run before At has a picture to read,
// and camera must be set before AtWorld can project a point. The helpers keep meshes and materials
// in the fixture's lists, because the components in the world hold only pointers to them.
class RenderTest : public Velmora::Testing::WorldFixture {
protected:
    static constexpr int Width = 640;
    static constexpr int Height = 360;

    void SetUp() override {
        RegisterRenderTypes();
        WindowOptions options;
        options.Width = Width;
        options.Height = Height;
        options.Hidden = true;
        options.VSync = false;
        std::string error;
        window = Window::Open(options, error);
        // Skipping in SetUp also skips the test body, so no test runs with window or system still
        // null.
        if (!window) GTEST_SKIP() << "No OpenGL ES 3 context to draw into: " << error;
        PinGlDrivers();
        system = std::make_unique<RenderSystem>(world, window.get());
    }

    /// Runs a frame through the world, draws it and reads the back buffer.
    void Capture() {
        // The world's frame comes first, so changes made since the last capture have passed
        // through the components before they are drawn.
        Frame();
        system->Render();
        // Also writes width and height, so At keeps working after the window changes size.
        pixels = window->ReadPixels(width, height);
    }
    /// The pixel at a screen point (from the bottom left).
    Pixel At(const Vector3& screen) const {
        // A point off the screen reads the nearest edge pixel instead of running past the buffer.
        int x = Math::Clamp(static_cast<int>(screen.x), 0, width - 1);
        int y = Math::Clamp(static_cast<int>(screen.y), 0, height - 1);
        // Rows are stored from the top, four bytes a pixel, while screen points count from the
        // bottom. At 640 x 360, y = 0 is row 359 and starts at byte 359 * 640 * 4 = 919040.
        std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Reads whatever is drawn at that place, so a point hidden behind something gives the colour
    // of the thing in front.
    Pixel AtWorld(const Vector3& world) const { return At(camera->WorldToScreenPoint(world)); }

    Material& MakeMaterial(Color tint, ShaderKind shader = ShaderKind::Lit) {
        // Each material has its own allocation, so references returned earlier stay valid when the
        // list grows.
        auto& m = *materials.emplace_back(std::make_unique<Material>());
        m.Tint = tint;
        m.Shader = shader;
        return m;
    }
    // The mesh and the material are stored by pointer, so the caller must keep both alive for as
    // long as the object is drawn.
    SceneObject& AddMesh(const std::string& name, Mesh& mesh, Material& material, const Vector3& position,
                         const Vector3& euler = Vector3(0.0f)) {
        SceneObject& o = world.CreateObject(name);
        o.SetPosition(position);
        o.SetEulerAngles(euler);
        o.AddComponent<MeshFilter>().Mesh = &mesh;
        o.AddComponent<MeshRenderer>().Materials = {&material};
        return o;
    }

    /// A spot light pointing straight down: 12 m of range, a 40-degree cone.
    SceneObject& AddSpotDown(const Vector3& position) {
        SceneObject& o = world.CreateObject("Spot");
        o.SetPosition(position);
        // A quarter turn about x takes the forward axis from +z to straight down.
        o.SetEulerAngles({90.0f, 0.0f, 0.0f});
        Light& spot = o.AddComponent<Light>();
        spot.Type = LightType::Spot;
        spot.Range = 12.0f;
        // This is the full angle, 20 degrees to either side. From a height of 6 m the lit pool is
        // about 2.2 m in radius (6 * tan 20).
        spot.SpotAngle = 40.0f;
        spot.Intensity = 2.0f;
        return o;
    }

    /// A camera at the origin looking along +z over a plain backdrop.
    void AddPlainCamera() {
        SceneObject& eye = world.CreateObject("Camera");
        camera = &eye.AddComponent<Camera>();
        camera->ClearFlags = CameraClear::SolidColor;
    }

    /// A crate on dusty ground under a low warm sun, tyre stacks, a dust cloud, and a skyline of stands far off in
    /// the fog.
    void BuildLitScene() {
        box = meshes.emplace_back(MakeBox({2.0f, 2.0f, 2.0f})).get();
        Mesh* ground = meshes.emplace_back(MakeGround(600.0f, 60, 120.0f)).get();
        Mesh* slab = meshes.emplace_back(MakeBox({6.0f, 14.0f, 3.0f})).get();
        Mesh* beam = meshes.emplace_back(MakeBox({0.5f, 0.5f, 3.0f})).get();
        Mesh* tyre = meshes.emplace_back(MakeCylinder(0.45f, 0.3f, 20)).get();
        dirt = MakeDirt();

        Material& sand = MakeMaterial({0.88f, 0.74f, 0.57f, 1.0f});
        sand.MainTexture = dirt.get();
        sand.Smoothness = 0.05f;
        crate = &MakeMaterial({0.74f, 0.30f, 0.18f, 1.0f});
        crate->Smoothness = 0.35f;
        Material& hazard = MakeMaterial({0.95f, 0.74f, 0.16f, 1.0f});
        hazard.Smoothness = 0.5f;
        Material& charcoal = MakeMaterial({0.22f, 0.21f, 0.20f, 1.0f});
        Material& rubber = MakeMaterial({0.17f, 0.16f, 0.16f, 1.0f});
        rubber.Smoothness = 0.25f;
        stand = &MakeMaterial({0.52f, 0.46f, 0.42f, 1.0f});

        AddMesh("Ground", *ground, sand, {0.0f, 0.0f, 0.0f});
        crateObject = &AddMesh("Crate", *box, *crate, {0.0f, 0.0f, 0.0f}, {0.0f, -25.0f, 0.0f});
        AddMesh("Small crate", *box, hazard, {3.0f, 0.0f, 0.4f}, {0.0f, -15.0f, 0.0f}).SetLocalScale(Vector3(0.6f));
        AddMesh("Beam", *beam, charcoal, {3.2f, 0.0f, -2.6f}, {0.0f, 35.0f, 0.0f});
        const Vector3 stacks[3] = {{-3.6f, 0.0f, 2.5f}, {-2.6f, 0.0f, 3.3f}, {5.5f, 0.0f, 5.0f}};
        for (const Vector3& at : stacks) {
            for (int level = 0; level < 3; ++level) {
                // Each tyre sits one thickness, 0.3, above the last and is shifted by 0.02, so the
                // stack is slightly uneven.
                AddMesh("Tyre", *tyre, rubber, at + Vector3(0.02f * level, 0.3f * level, 0.0f));
            }
        }
        for (int i = 0; i < 9; ++i) {
            // The nine stands run from x -60 to 60. The fifth (i = 4) stands at x 0 without any
            // yaw, and the fog check aims at it.
            float x = -60.0f + 15.0f * static_cast<float>(i);
            AddMesh("Stand", *slab, *stand, {x, 0.0f, 160.0f + 10.0f * std::sin(static_cast<float>(i))},
                    {0.0f, 4.0f * static_cast<float>(i - 4), 0.0f})
                .IsStatic = true;
        }

        SceneObject& dustObject = world.CreateObject("Dust");
        dustObject.SetPosition({-1.2f, 0.1f, 5.5f});
        // Turned so that forward points up: the cone throws the dust upward.
        dustObject.SetEulerAngles({-90.0f, 0.0f, 0.0f});
        auto& dust = dustObject.AddComponent<ParticleSystem>();
        dust.StartLifetime = {2.5f, 4.0f};
        dust.StartSpeed = {0.4f, 1.2f};
        dust.StartSize = {1.2f, 2.4f};
        dust.StartRotation = {0.0f, 360.0f};
        dust.RotationSpeed = {-20.0f, 20.0f};
        dust.StartColor = ColorRange(Color(0.66f, 0.58f, 0.50f, 0.6f), Color(0.58f, 0.52f, 0.47f, 0.45f));
        // The alpha starts and ends at zero, so a particle neither pops in nor vanishes suddenly.
        dust.ColorOverLife = {{0.0f, Color(1, 1, 1, 0)}, {0.2f, Color::White()}, {1.0f, Color(1, 1, 1, 0)}};
        dust.SizeOverLife = Curve::Linear(0.0f, 0.6f, 1.0f, 1.6f);
        dust.ShapeAngle = 35.0f;
        dust.EmissionRate = 12.0f;
        dust.Play();

        SceneObject& sunObject = world.CreateObject("Sun");
        sunObject.SetEulerAngles({40.0f, 320.0f, 0.0f});
        sun = &sunObject.AddComponent<Light>();
        sun->Color = {1.0f, 0.90f, 0.74f, 1.0f};
        sun->Intensity = 1.1f;
        sun->ShadowDistance = 40.0f;

        SceneObject& environment = world.CreateObject("Environment");
        settings = &environment.AddComponent<RenderSettings>();
        // The crate, about 10 m from the camera, lies before the fog begins; the stands, about 160
        // m away, lie well inside it.
        settings->FogStart = 20.0f;
        settings->FogEnd = 260.0f;

        SceneObject& eye = world.CreateObject("Camera");
        eye.Tag = "MainCamera";
        eye.SetPosition({-4.5f, 3.0f, -8.5f});
        eye.LookAt({0.5f, 1.2f, 4.0f});
        camera = &eye.AddComponent<Camera>();
        camera->FarClip = 400.0f;
        // These 2 s are shorter than the shortest dust lifetime of 2.5 s, so the cloud has only
        // grown and lost nothing.
        Frames(40, 0.05);  // the dust rises
    }

    // Members are destroyed in reverse order, so the system goes before the window it was given.
    // The world belongs to the base class and outlives both.
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderSystem> system;
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;

    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<std::unique_ptr<Material>> materials;
    std::unique_ptr<Texture> dirt;
    // Pointers into the lists above or into the world; they own nothing and stay null until the
    // helper or test that sets them has run.
    Mesh* box = nullptr;
    Material* crate = nullptr;
    Material* stand = nullptr;
    SceneObject* crateObject = nullptr;
    Camera* camera = nullptr;
    Light* sun = nullptr;
    RenderSettings* settings = nullptr;
};

TEST_F(RenderTest, LitSceneHasShadowsSkyAndFog) {
    BuildLitScene();
    Capture();
    std::string error;
    std::string path = testing::TempDir() + "render-check.png";
    // The picture goes out to a file and back through the texture loader, so writing and reading
    // are checked together.
    ASSERT_TRUE(window->SaveScreenshot(path, error)) << error;
    auto saved = Texture::Load(path, error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->Width(), Width);

    // The ground in the crate's shadow is darker than open ground, and the crate's top (toward the sun) is
    // brighter than its face turned away.
    Vector3 towardSun = -sun->Direction();
    // The sun's direction flattened onto the ground and reversed is the way shadows fall.
    Vector3 downwind = Math::Normalized(Vector3(-towardSun.x, 0.0f, -towardSun.z));
    // A crate 2 m high under a sun 40 degrees up throws its shadow about 2.4 m past its sides (2 /
    // tan 40). A point 2.2 m from the centre is clear of the crate's corner at 1.41 m and still in
    // shadow.
    Pixel shadowed = AtWorld(downwind * 2.2f);
    Pixel open = AtWorld({0.0f, 0.0f, -4.0f});
    EXPECT_LT(shadowed.Luminance(), open.Luminance() * 0.75f);
    Vector3 away = crateObject->TransformDirection(Math::Left);
    // These two guard the comparison below: the chosen face must be turned from the sun and toward
    // the camera, or its brightness would prove nothing.
    ASSERT_LT(Math::Dot(away, towardSun), 0.0f);
    ASSERT_GT(Math::Dot(away, camera->Owner().Position()), 0.0f);
    Pixel top = AtWorld({0.0f, 2.0f, 0.0f});
    EXPECT_GT(top.Luminance(), AtWorld(Vector3(0.0f, 1.0f, 0.0f) + away).Luminance() * 1.5f);

    // Right is right: the yellow crate at +X shows on the right, where the processor's projection puts it.
    Vector3 smallTop = camera->WorldToScreenPoint({3.0f, 1.2f, 0.4f});
    EXPECT_GT(smallTop.x, Width * 0.5f);
    Pixel yellow = At(smallTop);
    EXPECT_GT(yellow.R, 150);
    EXPECT_GT(yellow.G, 100);
    EXPECT_LT(yellow.B, 90);

    // The sky is drawn with the colours the settings promise.
    Vector2 skyPoint(Width * 0.5f, Height - 8.0f);
    Ray skyRay = camera->ScreenPointToRay(skyPoint);
    // The same settings computed on the processor for the same ray. The drawn sky may differ by
    // three byte steps a channel.
    Color expected = settings->SkyColor(skyRay.Direction, towardSun, sun->Color);
    EXPECT_LE(At(Vector3(skyPoint, 0.0f)).Distance(expected), 3);

    // Fog tints the far stands toward its colour and leaves the near crate alone.
    Vector3 standPoint(0.0f, 7.0f, 160.0f + 10.0f * std::sin(4.0f) - 1.6f);
    // The point lies 0.1 m in front of the middle stand, whose centre is at z 152.4 and whose face
    // is 1.5 m nearer, so it projects onto that face.
    Pixel farFogged = AtWorld(standPoint);
    settings->Fog = FogMode::None;
    // The same view again without fog. Comparing two captures keeps the check free of the stand's
    // exact shade.
    Capture();
    Pixel farClear = AtWorld(standPoint);
    EXPECT_LT(farFogged.Distance(settings->FogColor), farClear.Distance(settings->FogColor) / 2);
    EXPECT_LE(top.Distance(AtWorld({0.0f, 2.0f, 0.0f})), 2);
}

TEST_F(RenderTest, CullingSkipsWhatNoCameraSees) {
    BuildLitScene();
    // Local z of -6 puts the crate 6 m behind the camera, whichever way the camera looks.
    SceneObject& behind = AddMesh("Behind", *box, *crate, camera->Owner().TransformPoint({0.0f, -1.0f, -6.0f}));
    SceneObject& hidden = AddMesh("Other layer", *box, *crate, {-1.0f, 0.0f, 3.0f});
    hidden.Layer = 9;
    // Takes out bit 9 alone. The object is in plain view, so only its layer can hide it.
    camera->CullingMask &= ~(1u << 9);
    Capture();
    EXPECT_TRUE(crateObject->GetComponent<MeshRenderer>()->IsVisible());
    EXPECT_FALSE(behind.GetComponent<MeshRenderer>()->IsVisible());
    EXPECT_FALSE(hidden.GetComponent<MeshRenderer>()->IsVisible());
    // Kept as a baseline, so the check below does not depend on how many draws the rest of the
    // scene needs.
    int drawn = system->Stats().DrawCalls;
    // Putting it in front of the camera brings it back, one draw more.
    behind.SetPosition(camera->Owner().TransformPoint({0.0f, 0.0f, 5.0f}));
    Capture();
    EXPECT_TRUE(behind.GetComponent<MeshRenderer>()->IsVisible());
    EXPECT_EQ(system->Stats().DrawCalls, drawn + 1);
}

TEST_F(RenderTest, StaticSceneryMergesAndLooksTheSame) {
    BuildLitScene();
    std::vector<SceneObject*> crates;
    for (int i = 0; i < 12; ++i) {
        // The remainder picks the column and the whole-number division the row: i = 7 gives x 4
        // and z 9.
        float x = 1.5f + 2.5f * static_cast<float>(i % 6);
        float z = 6.0f + 3.0f * static_cast<float>(i / 6);
        crates.push_back(
            &AddMesh("Row crate", *box, *crate, {x, 0.0f, z}, {0.0f, 10.0f * static_cast<float>(i), 0.0f}));
    }
    Capture();
    // A copy, because the next capture overwrites pixels.
    std::vector<std::uint8_t> moving = pixels;
    int movingDraws = system->Stats().DrawCalls;
    for (SceneObject* o : crates) o->IsStatic = true;
    // The scene's own crate has the same mesh and material, which makes it the thirteenth in the
    // batch.
    crateObject->IsStatic = true;
    Capture();
    // Thirteen crates of one material in one cell of the grid become one batch.
    EXPECT_EQ(system->Stats().DrawCalls, movingDraws - 12);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // Bytes become int before the subtraction, so the difference may be negative. Alpha, the
        // fourth byte, is not compared.
        int d = std::max({std::abs(pixels[i] - moving[i]), std::abs(pixels[i + 1] - moving[i + 1]),
                          std::abs(pixels[i + 2] - moving[i + 2])});
        if (d > 3) ++differing;
    }
    // At 640 x 360 this allows fewer than 1152 pixels, half a percent of the picture.
    EXPECT_LT(differing, pixels.size() / 4 / 200);  // a few edge pixels may round the other way
    // Merged objects are no longer drawn singly but must still report that they were seen.
    EXPECT_TRUE(crates.back()->GetComponent<MeshRenderer>()->IsVisible());
}

TEST_F(RenderTest, CanvasListDrawsOverEveryCameraInsideItsClip) {
    BuildLitScene();
    UiDrawList list;
    auto quad = [](UiBatch& batch, Rect r, Color c) {
        // Indices count from the vertices already there, so several quads can share one batch.
        auto base = static_cast<std::uint32_t>(batch.Vertices.size());
        batch.Vertices.push_back({{r.X, r.Y}, {0, 0}, c});
        batch.Vertices.push_back({{r.X, r.Y + r.Height}, {0, 1}, c});
        batch.Vertices.push_back({{r.X + r.Width, r.Y + r.Height}, {1, 1}, c});
        batch.Vertices.push_back({{r.X + r.Width, r.Y}, {1, 0}, c});
        batch.Indices.insert(batch.Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    quad(list.Batches.emplace_back(), {20, 20, 100, 60}, Color::Red());
    UiBatch& clipped = list.Batches.emplace_back();
    quad(clipped, {200, 200, 200, 100}, Color::Green());
    clipped.Clipped = true;
    // The quad spans x 200 to 400 and the clip ends at 300, so x 250 shows green while x 350 must
    // show the scene.
    clipped.Clip = {200, 200, 100, 100};
    // A fader at rest over the whole screen: clear at every corner, so it is not drawn at all.
    quad(list.Batches.emplace_back(), {0, 0, 4000, 4000}, Color::Clear());
    system->SetUiDrawList(&list);
    Capture();
    // Two of the three batches: the clear one is left out.
    EXPECT_EQ(system->Stats().UiBatches, 2);
    EXPECT_LE(At({70, 50, 0}).Distance(Color::Red()), 1);
    EXPECT_LE(At({250, 250, 0}).Distance(Color::Green()), 1);
    Pixel outsideClip = At({350, 250, 0});
    EXPECT_GT(outsideClip.Distance(Color::Green()), 60);
    system->SetUiDrawList(nullptr);
    Capture();
    // With the list gone, the clipped-off pixel looks as it did before, so the clip had left the
    // scene there untouched.
    EXPECT_LE(At({350, 250, 0}).Distance(outsideClip), 1);
    EXPECT_GT(At({70, 50, 0}).Distance(Color::Red()), 60);
}

TEST_F(RenderTest, CamerasDrawInDepthOrderIntoTheirViewports) {
    BuildLitScene();
    SceneObject& overlay = world.CreateObject("Overlay camera");
    Camera& corner = overlay.AddComponent<Camera>();
    // Fractions of the screen: 160 x 90 pixels in the upper right corner.
    corner.Viewport = {0.75f, 0.75f, 0.25f, 0.25f};
    corner.ClearFlags = CameraClear::SolidColor;
    corner.Background = Color::Blue();
    // This camera sees no layer, so all it can add is its background colour.
    corner.CullingMask = 0;
    // A higher depth draws later, on top of the main camera's picture.
    corner.Depth = 1.0f;
    Capture();
    EXPECT_LE(At({Width - 4.0f, Height - 4.0f, 0}).Distance(Color::Blue()), 1);
    EXPECT_GT(At({4.0f, Height - 4.0f, 0}).Distance(Color::Blue()), 60);
    // Drawn first, the corner is painted over by the main camera.
    corner.Depth = -1.0f;
    Capture();
    EXPECT_GT(At({Width - 4.0f, Height - 4.0f, 0}).Distance(Color::Blue()), 60);
}

TEST_F(RenderTest, PointAndSpotLightsLightPoolsAtNight) {
    Mesh* ground = meshes.emplace_back(MakeGround(80.0f, 16, 1.0f)).get();
    AddMesh("Ground", *ground, MakeMaterial({0.7f, 0.7f, 0.7f, 1.0f}), {0.0f, 0.0f, 0.0f});
    SceneObject& environment = world.CreateObject("Night");
    settings = &environment.AddComponent<RenderSettings>();
    // Almost no ambient light and no sun, so brightness on the ground has to come from the two
    // lamps.
    settings->AmbientIntensity = 0.1f;
    settings->Fog = FogMode::None;
    SceneObject& lamp = world.CreateObject("Lamp");
    lamp.SetPosition({-4.0f, 2.0f, 10.0f});
    Light& point = lamp.AddComponent<Light>();
    point.Type = LightType::Point;
    point.Range = 5.0f;
    point.Intensity = 2.0f;
    AddSpotDown({4.0f, 6.0f, 10.0f});
    SceneObject& eye = world.CreateObject("Camera");
    eye.SetPosition({0.0f, 12.0f, -2.0f});
    eye.LookAt({0.0f, 0.0f, 10.0f});
    camera = &eye.AddComponent<Camera>();
    Capture();
    // Between the pools: about 34 degrees off the spot's axis, outside its cone, and 4.5 m from
    // the lamp, near the end of its 5 m range.
    float dark = AtWorld({0.0f, 0.0f, 10.0f}).Luminance();
    EXPECT_GT(AtWorld({-4.0f, 0.0f, 10.0f}).Luminance(), dark + 80.0f);
    EXPECT_GT(AtWorld({4.0f, 0.0f, 10.0f}).Luminance(), dark + 80.0f);
    // Outside the cone, at the same distance from the spot as the lit pool's rim, it is dark again.
    EXPECT_LT(AtWorld({4.0f, 0.0f, 16.0f}).Luminance(), dark + 10.0f);
}

TEST_F(RenderTest, LightsAndShadowsGoOnlyToWhatTheyCanReach) {
    Mesh* ground = meshes.emplace_back(MakeGround(80.0f, 16, 1.0f)).get();
    Mesh* cube = meshes.emplace_back(MakeBox({1.0f, 1.0f, 1.0f})).get();
    Material& grey = MakeMaterial({0.7f, 0.7f, 0.7f, 1.0f});
    AddMesh("Ground", *ground, grey, {0.0f, 0.0f, 0.0f});
    SceneObject& under = AddMesh("Under the spot", *cube, grey, {4.0f, 0.5f, 10.0f});
    // In the spot's range, 50 degrees off its axis: outside its 20-degree half cone.
    AddMesh("Beside the cone", *cube, grey, {4.0f, 0.5f, 16.5f});
    // Behind the camera, with the sun behind it too: its shadow falls away from everything seen.
    AddMesh("Behind the camera", *cube, grey, {0.0f, 0.5f, -8.0f});
    SceneObject& spotObject = AddSpotDown({4.0f, 6.0f, 10.0f});
    SceneObject& sunObject = world.CreateObject("Sun");
    // Shines down and along +z, the way the camera looks, so shadows fall away from the camera.
    sunObject.SetEulerAngles({45.0f, 0.0f, 0.0f});
    sunObject.AddComponent<Light>().Type = LightType::Directional;
    SceneObject& eye = world.CreateObject("Camera");
    eye.SetPosition({0.0f, 3.0f, -2.0f});
    eye.LookAt({0.0f, 0.0f, 10.0f});
    camera = &eye.AddComponent<Camera>();
    Capture();
    // Counts pairs of a lamp and an object it reaches. The sun is not included, or the figure
    // would be higher.
    EXPECT_EQ(system->Stats().SurfaceLights, 2);  // the ground and the cube under it
    EXPECT_EQ(system->Stats().ShadowCasters, 4);  // the ground and the three cubes
    // Shining toward the camera, the sun throws that cube's shadow behind it, where nothing is seen.
    sunObject.SetEulerAngles({45.0f, 180.0f, 0.0f});
    Capture();
    // The ground and the two cubes ahead remain; the cube behind the camera drops out.
    EXPECT_EQ(system->Stats().ShadowCasters, 3);
    // Over the second cube and away from the first, the spot follows.
    under.SetPosition({-4.0f, 0.5f, 10.0f});
    spotObject.SetPosition({4.0f, 6.0f, 16.5f});
    Capture();
    // Still two, but now the ground and the second cube: the first has moved some 10 m to the side
    // of the spot.
    EXPECT_EQ(system->Stats().SurfaceLights, 2);
}

TEST_F(RenderTest, TexturesUploadAgainWhenTheirVersionChanges) {
    AddPlainCamera();
    Texture picture(2, 2, Color::Red());
    // Point filtering reads single texels without mixing neighbours, so exact colours can be
    // expected.
    picture.Filter = TextureFilter::Point;
    // Unlit, so the pixel shows the picture's colour with no light or shade mixed in.
    Material& flat = MakeMaterial(Color::White(), ShaderKind::Unlit);
    flat.MainTexture = &picture;
    Mesh* quad = meshes.emplace_back(MakeBox({4.0f, 4.0f, 0.1f}, true)).get();
    AddMesh("Card", *quad, flat, {0.0f, 0.0f, 5.0f});
    Vector3 middle(Width * 0.5f, Height * 0.5f, 0.0f);
    Capture();
    EXPECT_LE(At(middle).Distance(Color::Red()), 1);
    for (int y = 0; y < 2; ++y) {
        // SetPixel changes only the copy in memory; the drawn picture follows after Apply.
        for (int x = 0; x < 2; ++x) picture.SetPixel(x, y, Color(0.2f, 0.4f, 0.8f, 1.0f));
    }
    Capture();
    EXPECT_LE(At(middle).Distance(Color::Red()), 1);  // not applied yet
    picture.Apply();
    Capture();
    EXPECT_LE(At(middle).Distance(Color(0.2f, 0.4f, 0.8f)), 1);
    // A single-channel picture reads its red channel as grey.
    picture.SingleChannel = true;
    picture.Apply();
    // The red channel of the blue shade is 0.2, so all three channels now read 0.2.
    Capture();
    EXPECT_LE(At(middle).Distance(Color(0.2f, 0.2f, 0.2f)), 1);
}

TEST_F(RenderTest, LightmapDarkensWhereItsTexelsAreDark) {
    AddPlainCamera();
    // Dark on the west half, full light on the east half; the card's ground plan runs from x -2 to 2.
    Texture baked(2, 1, Color::White());
    baked.Filter = TextureFilter::Point;
    baked.Mipmaps = false;
    // Set before the picture is first drawn, so the texel counts without a call to Apply.
    baked.SetPixel(0, 0, Color(0.25f, 0.25f, 0.25f, 1.0f));
    Lightmaps::SetList({{&baked, {}}});
    Material& flat = MakeMaterial(Color::White(), ShaderKind::Unlit);
    Mesh* quad = meshes.emplace_back(MakeBox({4.0f, 4.0f, 0.1f}, true)).get();
    SceneObject& card = AddMesh("Card", *quad, flat, {0.0f, 0.0f, 5.0f});
    auto& renderer = *card.GetComponent<MeshRenderer>();
    renderer.LightmapIndex = 0;
    // The first and third numbers map x to the picture: u = x * 0.25 + 0.5, so -2 gives 0 and 2
    // gives 1. West at x -1 reads u 0.25, in the dark texel; east at x 1 reads 0.75, in the white
    // one.
    renderer.LightmapScaleOffset = {0.25f, 1.0f, 0.5f, 0.5f};
    Vector3 west = camera->WorldToScreenPoint({-1.0f, 0.0f, 5.0f});
    Vector3 east = camera->WorldToScreenPoint({1.0f, 0.0f, 5.0f});
    Capture();
    EXPECT_LE(At(west).Distance(Color(0.25f, 0.25f, 0.25f)), 2);
    EXPECT_LE(At(east).Distance(Color::White()), 2);
    // Merged into static scenery, it reads the same texels.
    card.IsStatic = true;
    Capture();
    EXPECT_EQ(system->Stats().StaticBatches, 1);
    EXPECT_LE(At(west).Distance(Color(0.25f, 0.25f, 0.25f)), 2);
    EXPECT_LE(At(east).Distance(Color::White()), 2);
    // An index past the list draws plain, with one warning.
    card.IsStatic = false;
    renderer.LightmapIndex = 3;
    LogCapture log;
    Capture();
    // The second capture with the same bad index shows that the warning is not repeated each
    // frame.
    Capture();
    EXPECT_LE(At(west).Distance(Color::White()), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // The list is not part of this fixture and points at a texture local to this test, so it is
    // emptied before that texture goes.
    Lightmaps::SetList({});
}

TEST_F(RenderTest, SpriteDrawsInsideItsBounds) {
    SceneObject& eye = world.CreateObject("Camera");
    camera = &eye.AddComponent<Camera>();
    camera->Orthographic = true;
    // Half the height of the view: 4 units over 360 pixels make 90 pixels a unit.
    camera->OrthographicSize = 2.0f;
    camera->ClearFlags = CameraClear::SolidColor;
    camera->Background = Color::Black();
    Texture picture(100, 50, Color::White());
    Sprite sprite;
    sprite.Texture = &picture;
    sprite.Area = {0, 0, 100, 50};
    SceneObject& card = world.CreateObject("Sprite");
    card.SetPosition({0.5f, 0.25f, 5.0f});
    auto& renderer = card.AddComponent<SpriteRenderer>();
    renderer.Sprite = &sprite;
    renderer.Color = Color::Green();
    Capture();
    Bounds b = renderer.Bounds();
    Vector3 lo = camera->WorldToScreenPoint(b.Min());
    Vector3 hi = camera->WorldToScreenPoint(b.Max());
    // The sprite is 100 pixels wide at 100 a unit, so one unit, or 90 pixels on the screen.
    EXPECT_NEAR(hi.x - lo.x, Height / 4.0f, 1.0f);  // one unit is a quarter of a four-unit-high view
    EXPECT_LE(At((lo + hi) * 0.5f).Distance(Color::Green()), 1);
    // Two pixels inside and two outside the corners: the drawn edge must agree with the bounds to
    // within that margin.
    EXPECT_LE(At(lo + Vector3(2, 2, 0)).Distance(Color::Green()), 1);
    EXPECT_LE(At(hi + Vector3(2, 2, 0)).Distance(Color::Black()), 1);
    EXPECT_LE(At(lo - Vector3(2, 2, 0)).Distance(Color::Black()), 1);
}

TEST_F(RenderTest, TransparentSurfacesBlendBackToFront) {
    SceneObject& eye = world.CreateObject("Camera");
    camera = &eye.AddComponent<Camera>();
    camera->ClearFlags = CameraClear::SolidColor;
    camera->Background = Color::Black();
    Mesh* card = meshes.emplace_back(MakeBox({4.0f, 4.0f, 0.01f}, true)).get();
    Material& red = MakeMaterial({1.0f, 0.0f, 0.0f, 0.5f}, ShaderKind::Transparent);
    Material& blue = MakeMaterial({0.0f, 0.0f, 1.0f, 0.5f}, ShaderKind::Transparent);
    // Added near first, so that insertion order alone would draw them the wrong way round.
    AddMesh("Near", *card, red, {0.0f, 0.0f, 5.0f});
    SceneObject& far = AddMesh("Far", *card, blue, {0.0f, 0.0f, 8.0f});
    Vector3 middle(Width * 0.5f, Height * 0.5f, 0.0f);
    Capture();
    // Far blue first, then near red over it: red 0.5, blue 0.25.
    EXPECT_LE(At(middle).Distance(Color(0.5f, 0.0f, 0.25f)), 2);
    // A higher sorting order draws later whatever the distance.
    far.GetComponent<MeshRenderer>()->SortingOrder = 1;
    Capture();
    // Blue is now blended over red although it lies behind, so red must not block it by depth:
    // half blue over red at 0.5 leaves red 0.25 and blue 0.5.
    EXPECT_LE(At(middle).Distance(Color(0.25f, 0.0f, 0.5f)), 2);
}

TEST_F(RenderTest, DistanceFieldTextHasAnEdgeAndAnOutline) {
    SceneObject& eye = world.CreateObject("Camera");
    camera = &eye.AddComponent<Camera>();
    camera->ClearFlags = CameraClear::SolidColor;
    camera->Background = Color::Black();
    // Distance rises left to right across the picture: outside, the outline band, inside.
    Texture field(3, 1);
    field.SingleChannel = true;
    field.Filter = TextureFilter::Point;
    field.Mipmaps = false;
    field.Wrap = TextureWrap::Clamp;
    field.SetPixel(0, 0, Color(0.1f, 0, 0));
    // With an outline of 0.15 this value falls in the outline band; without one it counts as
    // outside.
    field.SetPixel(1, 0, Color(0.42f, 0, 0));
    field.SetPixel(2, 0, Color(0.9f, 0, 0));
    field.Apply();
    Material& text = MakeMaterial(Color::White(), ShaderKind::Text);
    text.MainTexture = &field;
    text.OutlineColor = Color::Red();
    text.OutlineWidth = 0.15f;
    // At 6 units wide each of the three texels covers 2 units, centred on x -2, 0 and 2.
    Mesh* card = meshes.emplace_back(MakeBox({6.0f, 2.0f, 0.01f}, true)).get();
    AddMesh("Label", *card, text, {0.0f, 1.5f, 5.0f});

    // The canvas shades text the same way, without the outline.
    UiDrawList list;
    UiBatch& batch = list.Batches.emplace_back();
    batch.Texture = &field;
    batch.Shade = UiShade::Text;
    Color green = Color::Green();
    // The quad is 300 pixels wide, so each texel covers 100 and the samples at x 50, 150 and 250
    // hit their middles.
    batch.Vertices = {
        {{0, 0}, {0, 0}, green}, {{0, 60}, {0, 1}, green}, {{300, 60}, {1, 1}, green}, {{300, 0}, {1, 0}, green}};
    batch.Indices = {0, 1, 2, 0, 2, 3};
    system->SetUiDrawList(&list);
    Capture();
    // Reads the middle of the label's i-th third: 0, 1 and 2 give x -2, 0 and 2.
    auto third = [&](int i, float y) { return AtWorld({-2.0f + 2.0f * static_cast<float>(i), y, 5.0f}); };
    EXPECT_LE(third(0, 1.5f).Distance(Color::Black()), 1);
    EXPECT_LE(third(1, 1.5f).Distance(Color::Red()), 1);
    EXPECT_LE(third(2, 1.5f).Distance(Color::White()), 1);
    EXPECT_LE(At({50, 30, 0}).Distance(Color::Black()), 1);
    // The same texel that is red on the label stays clear here, because the batch has no outline.
    EXPECT_LE(At({150, 30, 0}).Distance(Color::Black()), 1);
    EXPECT_LE(At({250, 30, 0}).Distance(Color::Green()), 1);
}

TEST_F(RenderTest, ResizingTheWindowResizesTheScreen) {
    BuildLitScene();
    window->SetSize(320, 200);
    Capture();
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);
    // The camera must take the new size as well, or the ray through the sky point below would be
    // computed for the old screen.
    EXPECT_EQ(camera->ScreenSize(), Vector2Int(320, 200));
    Vector2 skyPoint(160.0f, 195.0f);
    Color expected = settings->SkyColor(camera->ScreenPointToRay(skyPoint).Direction, -sun->Direction(), sun->Color);
    EXPECT_LE(At(Vector3(skyPoint, 0.0f)).Distance(expected), 3);
}

// Stands outside the fixture, whose SetUp would open a window of its own first.
TEST(WindowTest, NoDisplayIsOneClearLineAndNoExit) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // Copied at once, because the pointer from getenv may no longer hold the old value after
    // setenv.
    std::string saved = previous ? previous : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::string error;
    auto window = Window::Open({}, error);
    // Put back before any check, so a failure cannot leave the wrong driver set for later tests. A
    // variable that was not set is removed again, not left empty.
    if (previous) {
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
    EXPECT_FALSE(window);
    EXPECT_NE(error.find("No display"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
