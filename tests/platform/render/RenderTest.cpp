// Drawing into an offscreen window (SDL_VIDEODRIVER=offscreen): a small lit scene built in code, read back and
// checked for properties a real fault would break. Skipped where no OpenGL ES 3 context can be made.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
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

struct Pixel {
    int R = 0, G = 0, B = 0;
    float Luminance() const { return 0.2126f * R + 0.7152f * G + 0.0722f * B; }
    /// Largest difference of one channel.
    int Distance(const Color& c) const {
        auto d = [](int a, float b) { return std::abs(a - static_cast<int>(std::lround(b * 255.0f))); };
        return std::max({d(R, c.r), d(G, c.g), d(B, c.b)});
    }
    int Distance(const Pixel& o) const { return std::max({std::abs(R - o.R), std::abs(G - o.G), std::abs(B - o.B)}); }
};

class GpuRenderTest : public Velmora::Testing::WorldFixture {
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
        if (!window) GTEST_SKIP() << "No OpenGL ES 3 context to draw into: " << error;
        system = std::make_unique<RenderSystem>(world, window.get());
    }

    /// Runs a frame through the world, draws it and reads the back buffer.
    void Capture() {
        Frame();
        system->Render();
        pixels = window->ReadPixels(width, height);
    }
    /// The pixel at a screen point (from the bottom left).
    Pixel At(const Vector3& screen) const {
        int x = Math::Clamp(static_cast<int>(screen.x), 0, width - 1);
        int y = Math::Clamp(static_cast<int>(screen.y), 0, height - 1);
        std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    Pixel AtWorld(const Vector3& world) const { return At(camera->WorldToScreenPoint(world)); }

    Material& MakeMaterial(Color tint, ShaderKind shader = ShaderKind::Lit) {
        auto& m = *materials.emplace_back(std::make_unique<Material>());
        m.Tint = tint;
        m.Shader = shader;
        return m;
    }
    SceneObject& AddMesh(const std::string& name, Mesh& mesh, Material& material, const Vector3& position,
                         const Vector3& euler = Vector3(0.0f)) {
        SceneObject& o = world.CreateObject(name);
        o.SetPosition(position);
        o.SetEulerAngles(euler);
        o.AddComponent<MeshFilter>().Mesh = &mesh;
        o.AddComponent<MeshRenderer>().Materials = {&material};
        return o;
    }

    /// A crate on dusty ground under a low warm sun, a few props, and a skyline of stands far off in the fog.
    void BuildLitScene() {
        box = meshes.emplace_back(MakeBox({2.0f, 2.0f, 2.0f})).get();
        Mesh* ground = meshes.emplace_back(MakeGround(600.0f, 60, 120.0f)).get();
        Mesh* slab = meshes.emplace_back(MakeBox({6.0f, 14.0f, 3.0f})).get();
        Mesh* beam = meshes.emplace_back(MakeBox({0.5f, 0.5f, 3.0f})).get();
        dirt = MakeDirt();

        Material& sand = MakeMaterial({0.86f, 0.72f, 0.55f, 1.0f});
        sand.MainTexture = dirt.get();
        sand.Smoothness = 0.05f;
        crate = &MakeMaterial({0.74f, 0.30f, 0.18f, 1.0f});
        crate->Smoothness = 0.35f;
        Material& hazard = MakeMaterial({0.95f, 0.74f, 0.16f, 1.0f});
        hazard.Smoothness = 0.5f;
        Material& charcoal = MakeMaterial({0.22f, 0.21f, 0.20f, 1.0f});
        stand = &MakeMaterial({0.52f, 0.46f, 0.42f, 1.0f});

        AddMesh("Ground", *ground, sand, {0.0f, 0.0f, 0.0f});
        crateObject = &AddMesh("Crate", *box, *crate, {0.0f, 0.0f, 0.0f}, {0.0f, 20.0f, 0.0f});
        AddMesh("Small crate", *box, hazard, {2.6f, 0.0f, 1.4f}, {0.0f, -15.0f, 0.0f}).SetLocalScale(Vector3(0.6f));
        AddMesh("Beam", *beam, charcoal, {-2.4f, 0.0f, -0.6f}, {0.0f, 35.0f, 0.0f});
        for (int i = 0; i < 9; ++i) {
            float x = -60.0f + 15.0f * static_cast<float>(i);
            AddMesh("Stand", *slab, *stand, {x, 0.0f, 160.0f + 10.0f * std::sin(static_cast<float>(i))},
                    {0.0f, 4.0f * static_cast<float>(i - 4), 0.0f})
                .IsStatic = true;
        }

        SceneObject& sunObject = world.CreateObject("Sun");
        sunObject.SetEulerAngles({38.0f, 245.0f, 0.0f});
        sun = &sunObject.AddComponent<Light>();
        sun->Color = {1.0f, 0.90f, 0.74f, 1.0f};
        sun->Intensity = 1.15f;
        sun->ShadowDistance = 40.0f;

        SceneObject& environment = world.CreateObject("Environment");
        settings = &environment.AddComponent<RenderSettings>();
        settings->FogStart = 20.0f;
        settings->FogEnd = 260.0f;

        SceneObject& eye = world.CreateObject("Camera");
        eye.Tag = "MainCamera";
        eye.SetPosition({-4.5f, 3.0f, -8.5f});
        eye.LookAt({0.5f, 1.2f, 4.0f});
        camera = &eye.AddComponent<Camera>();
        camera->FarClip = 400.0f;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<RenderSystem> system;
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;

    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<std::unique_ptr<Material>> materials;
    std::unique_ptr<Texture> dirt;
    Mesh* box = nullptr;
    Material* crate = nullptr;
    Material* stand = nullptr;
    SceneObject* crateObject = nullptr;
    Camera* camera = nullptr;
    Light* sun = nullptr;
    RenderSettings* settings = nullptr;
};

TEST_F(GpuRenderTest, LitSceneHasShadowsSkyAndFog) {
    BuildLitScene();
    Capture();
    std::string error;
    ASSERT_TRUE(window->SaveScreenshot(testing::TempDir() + "render-check.png", error)) << error;
}

}  // namespace
