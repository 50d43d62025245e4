/*
 * Sends queued touches through the running GUI to a held button and a scroll view, and lets an
 * arrow turn with no target. Two pieces of state outlast a frame and matter here. The button's
 * frame flags stay set until UpdateInput is called, and the GUI input switch, shared by the whole
 * GUI, is turned off by a scroll and must come back on however that scroll ends. Touch positions
 * are in pixels and scroll offsets in units, at 72 pixels a unit.
 */
#include <gtest/gtest.h>

#include "engine/gui/GuiFixture.h"
#include "engine/gui/ScrollView.h"
#include "engine/input/InputManager.h"
#include "platform/canvas/Image.h"

using namespace TessaroEngine::Gui;
using Platform::SceneObject;
using Platform::TouchPhase;
using Platform::Vector2;
using Platform::Vector3;
using TessaroEngine::Input::ObjectivePointer;
using TessaroEngine::Input::UiInputButton;

namespace Velmora::Testing {
namespace {

class InputControlsTest : public GuiFixture {
protected:
    // Anchors and pivot both sit in the lower right corner, so the 160 by 160 button lies flush
    // with it and its centre is 80 in from both edges. It hangs under the HUD root, so switching
    // the HUD off hides it.
    UiInputButton& Pedal() {
        SceneObject& object = World().CreateObject("Pedal", &Gui().UiRoot()->HudRoot->Owner());
        auto& rect = object.AddComponent<Platform::RectTransform>();
        rect.AnchorMin = rect.AnchorMax = {1.0f, 0.0f};
        rect.Pivot = {1.0f, 0.0f};
        rect.SizeDelta = {160.0f, 160.0f};
        object.AddComponent<Platform::Image>();
        return object.AddComponent<UiInputButton>();
    }
    /// A scroll view 8 units square in the middle of the GUI camera's view, with content of a height.
    ScrollViewController& View(float contentHeight) {
        SceneObject& object = World().CreateObject("View", &Gui().GuiCamera()->Owner());
        object.SetLocalPosition({0.0f, 0.0f, 5.0f});
        auto& view = object.AddComponent<ScrollView>();
        view.CustomSize = true;
        view.Size = {8.0f, 8.0f, 0.0f};
        ScrollViewController& controller = *view.Controller;
        SceneObject& item = World().CreateObject("Item", controller.Content.Get());
        // Lowering the item by half its height, 5 for a content of 10, lets the content hang down
        // from its origin.
        item.SetLocalPosition({0.0f, -contentHeight / 2.0f, 0.0f});
        auto& box = item.AddComponent<GuiComponent>();
        box.CustomSize = true;
        box.Size = {6.0f, contentHeight, 0.0f};
        // The item needs its place and size before this, as the scroll range depends on the
        // content's height.
        view.Refresh();
        controller.ResetView();
        return controller;
    }
};

TEST_F(InputControlsTest, ATouchButtonIsHeldUntilLetGoOrHidden) {
    HudManager::Instance()->SetHudEnabled(true);
    UiInputButton& pedal = Pedal();
    Frames();
    Vector2 at = CentreOf(pedal);
    Input().QueueTouch(1, TouchPhase::Began, at);
    Frames();
    EXPECT_TRUE(pedal.IsDown);
    EXPECT_TRUE(pedal.IsDownFrame);
    Input().QueueTouch(1, TouchPhase::Ended, at);
    Frames(2);
    EXPECT_FALSE(pedal.IsDown);
    EXPECT_TRUE(pedal.IsUpFrame) << "nobody cleared the frame flags";

    // Hidden while held: let go, and the finger's later release changes nothing.
    pedal.UpdateInput();
    Input().QueueTouch(2, TouchPhase::Began, at);
    Frames();
    ASSERT_TRUE(pedal.IsDown);
    HudManager::Instance()->SetHudEnabled(false);
    EXPECT_FALSE(pedal.IsDown);
    // UpdateInput has cleared the flag left by the first release, so this one comes from the
    // hiding. No frame runs in between: the button lets go inside SetHudEnabled.
    EXPECT_TRUE(pedal.IsUpFrame);
    HudManager::Instance()->SetHudEnabled(true);
    Input().QueueTouch(2, TouchPhase::Ended, at);
    Frames(2);
    EXPECT_FALSE(pedal.IsDown);
}

TEST_F(InputControlsTest, AScrollStopsAtItsEndsAndAlwaysGivesTheInputBack) {
    ScrollViewController& view = View(10.0f);
    // Content of 10 in a view of 8 leaves 2 units to scroll.
    EXPECT_NEAR(view.OffsetMax(), 2.0f, 1e-4f);
    // Five units up, in one move, stop at the bottom of the content; a scroll switches the GUI input off.
    Input().QueueTouch(1, TouchPhase::Began, {640.0f, 200.0f});
    Frames();
    Input().QueueTouch(1, TouchPhase::Moved, {640.0f, 560.0f});
    Frames();
    // The finger moved 560 - 200 = 360 pixels, or 5 units, and the offset is held at 2. Position
    // is the offset over its range, 2 / 2 = 1.
    EXPECT_NEAR(view.Offset(), 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(view.Position(), 1.0f);
    EXPECT_TRUE(view.IsScrolling());
    EXPECT_FALSE(GuiManager::EnableInput());
    // Lifting the finger gives it back.
    Input().QueueTouch(1, TouchPhase::Ended, {640.0f, 560.0f});
    Frames(3);
    EXPECT_TRUE(GuiManager::EnableInput());

    // A view that goes away in the middle of a scroll gives it back too.
    Input().QueueTouch(1, TouchPhase::Began, {640.0f, 560.0f});
    Frames();
    // The view rests at its far end, so this drag goes the other way, where there is room to
    // scroll.
    Input().QueueTouch(1, TouchPhase::Moved, {640.0f, 300.0f});
    Frames();
    ASSERT_FALSE(GuiManager::EnableInput());
    // The parent is switched off, not the view's own object, and the input must be back before
    // another frame runs.
    view.Owner().Parent()->SetActive(false);
    EXPECT_TRUE(GuiManager::EnableInput());
}

TEST_F(InputControlsTest, ContentThatFitsNeverMovesAndReadsPositionZero) {
    ScrollViewController& view = View(5.0f);
    // 5 - 8 would be -3; the range stops at 0, so SetPosition has nothing to move through.
    EXPECT_EQ(view.OffsetMax(), 0.0f);
    view.SetPosition(0.5f);
    EXPECT_EQ(view.Offset(), 0.0f);
    EXPECT_EQ(view.Position(), 0.0f) << "no range: 0, not 0 / 0";
}

TEST_F(InputControlsTest, AnArrowWithoutATargetTurnsBackToRest) {
    SceneObject& object = World().CreateObject("Arrow", &Gui().GuiCamera()->Owner());
    // The arrow starts a quarter turn away from rest, so the check cannot pass unless it turns.
    object.SetRotation(Platform::Math::Euler(0.0f, 90.0f, 0.0f));
    object.AddComponent<ObjectivePointer>();
    Frames(60);
    EXPECT_LT(Platform::Math::Angle(object.Rotation(), Platform::Math::Identity()), 0.5f);
}

}  // namespace
}  // namespace Velmora::Testing
