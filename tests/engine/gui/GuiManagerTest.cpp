/*
 * Drives the GUI manager through scene loads, screen changes, UI routines and a load with no root
 * template, and steps frames between a cause and its check. The manager stays the same object
 * across loads while the UI root is replaced with its scene, so the old root is watched through a
 * Ref, which turns false once its object is gone. Screen changes are seen through the static
 * OnScreenSizeChanged event, raised while frames run and not inside the call that sets the size.
 */
#include <gtest/gtest.h>

#include "engine/gui/GuiFixture.h"
#include "platform/render/Camera.h"
#include "support/LogCapture.h"

using namespace TessaroEngine::Gui;
using Platform::Rect;
using Platform::Ref;
using Platform::Vector2;

namespace Velmora::Testing {
namespace {

class GuiManagerTest : public GuiFixture {};

/// Counts its frames until stopped.
Platform::Routine Counting(int* count) {
    // The loop has no exit of its own, so a count that stops rising means the routine was stopped
    // from outside.
    for (;;) {
        ++*count;
        co_await Platform::NextFrame();
    }
}

TEST_F(GuiManagerTest, EverySceneGetsItsOwnRootAndTheScreenFollowsRotationsAndSafeAreas) {
    GuiManager& gui = Gui();
    int changes = 0;
    Rect viewportSeen;
    Vector2 anchorSeen(-1.0f);
    // The handler samples the camera and the anchor while the event is being raised. Reading them
    // after Frames() would also pass if they were fitted too late for subscribers.
    GuiManager::OnScreenSizeChanged().Subscribe([&] {
        ++changes;
        viewportSeen = gui.GuiCamera()->Viewport;
        anchorSeen = gui.UiRoot()->InternalRoot->AnchorMin;
    });
    for (int round = 0; round < 25; ++round) {
        Ref<UiRoot> before(gui.UiRoot());
        Load(round % 2 ? "Stack" : "Empty");
        ASSERT_EQ(GuiManager::Instance(), &gui) << "one GUI manager for the run";
        ASSERT_FALSE(before) << "the old root went with its scene";
        ASSERT_NE(gui.UiRoot(), nullptr);
        EXPECT_EQ(gui.UiRoot()->Owner().Name, "UI");
        EXPECT_TRUE(gui.IsGuiEnabled()) << "every scene starts with its GUI on";

        // A rotation with a notch on the left: the camera and the safe-area root are fitted before the event.
        bool portrait = round % 2 == 1;
        Platform::Vector2Int size = portrait ? Platform::Vector2Int{720, 1280} : Platform::Vector2Int{1280, 720};
        // In landscape the safe area starts at 64 of 1280 pixels, so the expected left edge is 64
        // / 1280 = 0.05; in portrait it fills the screen and the edge is 0. The two shapes
        // alternate, so no round repeats the last one's size.
        Rect safe = portrait ? Rect{0, 0, 720, 1280} : Rect{64, 0, 1216, 720};
        app->Canvas().SetScreen(size, safe);
        Frames();
        EXPECT_EQ(changes, round + 1);
        float left = portrait ? 0.0f : 64.0f / 1280.0f;
        EXPECT_FLOAT_EQ(viewportSeen.X, left);
        EXPECT_FLOAT_EQ(anchorSeen.x, left);
        // Odd rounds leave a shop and a message box open, so the next load has to tear down a
        // stack in use.
        if (round % 2) {
            Menus().ActivateMenu<GuiTestShop>();
            TessaroEngine::Gui::Menus::MessageBox::Show(
                "Leaving?", TessaroEngine::Gui::Menus::MessageBox::MessageBoxOptions::YesNo);
            Frames(3);
        }
    }
}

TEST_F(GuiManagerTest, AResizeWithoutAWindowReachesTheCanvasTheInputAndTheGuiCamera) {
    int changes = 0;
    GuiManager::OnScreenSizeChanged().Subscribe([&] { ++changes; });
    app->SetScreenSize(720, 1280);
    Frames();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(app->ScreenWidth(), 720);
    EXPECT_EQ(app->ScreenHeight(), 1280);
    EXPECT_EQ(app->Canvas().ScreenSize(), Platform::Vector2Int(720, 1280));
    EXPECT_EQ(Input().ScreenSize, Platform::Vector2Int(720, 1280));
    EXPECT_EQ(Gui().GuiCamera()->ScreenSize(), Platform::Vector2Int(720, 1280)) << "world-space picks see it too";
    // One zero side rejects the whole size: the height stays 1280 and does not become 300.
    app->SetScreenSize(0, 300);
    Frames();
    EXPECT_EQ(changes, 1) << "an empty size is no size";
    EXPECT_EQ(app->ScreenHeight(), 1280);
}

TEST_F(GuiManagerTest, UiRoutinesRunOnePerTargetAndStopWithIt) {
    Platform::SceneObject& target = World().CreateObject("Target");
    int first = 0, second = 0;
    GuiManager::StartUiRoutine(Counting(&first), target);
    Frames(3);
    GuiManager::StartUiRoutine(Counting(&second), target);
    // Taken before another frame runs, so even one more step of the first routine would show.
    int stopped = first;
    Frames(3);
    EXPECT_EQ(first, stopped) << "a second routine for the target stops the first";
    EXPECT_GT(second, 2);
    target.SetActive(false);
    int whileInactive = second;
    Frames(2);
    EXPECT_GT(second, whileInactive) << "it runs on the GUI manager, also while its target is inactive";
    World().Destroy(target);
    // Destruction takes effect as the frame ends, so one frame passes before the count is sampled.
    Frames();
    int atDeath = second;
    Frames(3);
    EXPECT_EQ(second, atDeath);
}

TEST_F(GuiManagerTest, WithoutARootTemplateTheSceneHasNoRootAndSaysSo) {
    GuiManager& gui = Gui();
    Ref<UiRoot> rootTemplate(gui.UiRootTemplate);
    gui.UiRootTemplate.Reset();
    LogCapture capture;
    Load("Empty");
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Error,
                                 "Can't instantiate UI root because No UI root prefab could be found. "));
    EXPECT_EQ(gui.UiRoot(), nullptr);
    // The manager outlives scene loads, so a template left empty would be missing at later loads
    // too.
    gui.UiRootTemplate = rootTemplate;
}

}  // namespace
}  // namespace Velmora::Testing
