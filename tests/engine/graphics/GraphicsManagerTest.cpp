/*
 * Checks how the graphics manager turns a safe area into a render area, caps the frame rate and
 * measures frames per second. The first test calls the area calculation directly with plain
 * numbers; the others need a running game, which the fixture starts on its scene. The cap is read
 * back from the application, so these tests cover both the manager's stored limits and what it
 * passes on. Within the cap test each step builds on the limits left by the one before, so its
 * order must be kept.
 */
#include <gtest/gtest.h>

#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/ServicesFixture.h"
#include "platform/app/Application.h"
#include "platform/canvas/CanvasSystem.h"

using namespace TessaroEngine::Graphics;
using Platform::Rect;
using Platform::Vector2;

namespace Velmora::Testing {
namespace {

TEST(RenderAreaTest, BordersLeftUnclippedReachTheScreenEdge) {
    // As fractions of the screen: left 50 / 1000 = 0.05, right (50 + 900) / 1000 = 0.95, bottom 20
    // / 500 = 0.04, top (20 + 460) / 500 = 0.96. Y grows upward, so clipping the top lowers Max.y.
    const Rect safe{50.0f, 20.0f, 900.0f, 460.0f};
    const Vector2 screen{1000.0f, 500.0f};
    struct Case {
        const char* name;
        bool renderOutside;
        SafeAreaBorder clipped;
        Vector2 min, max;
    };
    // The first case clips every border yet expects the full screen: RenderOutsideSafeArea wins
    // over the borders.
    const Case cases[] = {
        {"outside the safe area", true, SafeAreaBorder::All, {0.0f, 0.0f}, {1.0f, 1.0f}},
        {"every border clipped", false, SafeAreaBorder::All, {0.05f, 0.04f}, {0.95f, 0.96f}},
        {"sides only", false, SafeAreaBorder::Left | SafeAreaBorder::Right, {0.05f, 0.0f}, {0.95f, 1.0f}},
        {"none clipped", false, SafeAreaBorder::None, {0.0f, 0.0f}, {1.0f, 1.0f}},
        {"top only", false, SafeAreaBorder::Top, {0.0f, 0.0f}, {1.0f, 0.96f}},
        {"bottom and right", false, SafeAreaBorder::Bottom | SafeAreaBorder::Right, {0.0f, 0.04f}, {0.95f, 1.0f}},
    };
    for (const Case& c : cases) {
        SafeAreaSettings settings;
        settings.RenderOutsideSafeArea = c.renderOutside;
        settings.ClippingBorders = c.clipped;
        RenderAnchors area = ComputeRenderArea(settings, safe, screen);
        EXPECT_NEAR(area.Min.x, c.min.x, 1e-5f) << c.name;
        EXPECT_NEAR(area.Min.y, c.min.y, 1e-5f) << c.name;
        EXPECT_NEAR(area.Max.x, c.max.x, 1e-5f) << c.name;
        EXPECT_NEAR(area.Max.y, c.max.y, 1e-5f) << c.name;
    }

    // Testing replaces the device's safe area.
    SafeAreaSettings testing;
    testing.RenderOutsideSafeArea = false;
    testing.TestSafeArea = true;
    // From 100 / 1000 = 0.1 to (100 + 800) / 1000 = 0.9. The device's own area would give 0.05 and
    // 0.95. The borders keep their default, so the sides must be clipped by default.
    testing.TestingSafeArea = {100.0f, 0.0f, 800.0f, 500.0f};
    RenderAnchors area = ComputeRenderArea(testing, safe, screen);
    EXPECT_FLOAT_EQ(area.Min.x, 0.1f);
    EXPECT_FLOAT_EQ(area.Max.x, 0.9f);
}

class GraphicsManagerTest : public ServicesFixture {};

TEST_F(GraphicsManagerTest, AppliesTheCapAndLeavesNoMaximumAlone) {
    GraphicsManager* graphics = GraphicsManager::Instance();
    ASSERT_NE(graphics, nullptr);
    EXPECT_EQ(app->TargetFrameRate(), 60) << "the defaults, applied when the manager wakes";

    graphics->SetLimitFps(false);
    // Here -1 stands for no cap. Switching the limit back on brings back the earlier 60, so the
    // maximum is kept meanwhile.
    EXPECT_EQ(app->TargetFrameRate(), -1);
    graphics->SetLimitFps(true);
    EXPECT_EQ(app->TargetFrameRate(), 60);

    graphics->SetMaxFps(3);
    EXPECT_EQ(graphics->MaxFps(), 5) << "never below the minimum";
    graphics->SetMinFps(70);
    EXPECT_EQ(graphics->MaxFps(), 70) << "a higher minimum raises the maximum";
    EXPECT_EQ(app->TargetFrameRate(), 70);

    graphics->SetMaxFps(-1);
    EXPECT_EQ(graphics->MaxFps(), -1);
    EXPECT_EQ(app->TargetFrameRate(), -1);
    // Lowered before the next maximum is set; with the minimum still at 70, the 30 below would be
    // raised to 70.
    graphics->SetMinFps(10);
    EXPECT_EQ(graphics->MinFps(), 10);
    EXPECT_EQ(graphics->MaxFps(), -1) << "no maximum is not turned into a cap at the minimum";
    EXPECT_EQ(app->TargetFrameRate(), -1);
    graphics->SetMaxFps(30);
    EXPECT_EQ(app->TargetFrameRate(), 30);
}

TEST_F(GraphicsManagerTest, MeasuresFramesOverHalfSecondWindows) {
    // A fresh manager of its own, so its first window starts with the frames below.
    auto& graphics = World().CreateObject("Meter").AddComponent<GraphicsManager>();
    // Above the step of 0.125 s, so that the steps are not cut short.
    World().Time.MaximumDeltaTime = 0.2f;
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        Frames(1, 0.125);
        seen.push_back(graphics.Fps());
    }
    // The first window closes on the fourth frame with three counted before it; the next after four more.
    EXPECT_EQ(seen, (std::vector<float>{0, 0, 0, 6, 6, 6, 6, 8}));
}

TEST_F(GraphicsManagerTest, RenderAreaFollowsTheCanvasSafeArea) {
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->SafeAreaSettings.RenderOutsideSafeArea = false;
    graphics->SafeAreaSettings.ClippingBorders = SafeAreaBorder::Left | SafeAreaBorder::Right;
    app->Canvas().SetScreen({1000, 500}, {50.0f, 20.0f, 900.0f, 460.0f});
    // The result is an origin and a size, not two corners: the sides give 0.05 and 0.95 - 0.05 =
    // 0.9, while the unclipped height runs from 0 to 1.
    Rect viewport = graphics->GetRenderArea();
    EXPECT_FLOAT_EQ(viewport.X, 0.05f);
    EXPECT_FLOAT_EQ(viewport.Y, 0.0f);
    EXPECT_FLOAT_EQ(viewport.Width, 0.9f);
    EXPECT_FLOAT_EQ(viewport.Height, 1.0f);
}

}  // namespace
}  // namespace Velmora::Testing
