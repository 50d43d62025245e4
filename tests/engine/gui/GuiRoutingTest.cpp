#include <gtest/gtest.h>

#include "engine/gui/Button.h"
#include "engine/gui/GuiFixture.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

using namespace TessaroEngine::Gui;
using Platform::TouchPhase;
using Platform::Vector2;

namespace Velmora::Testing {
namespace {

/// The widget of the scene "Stack" sits in the middle of the GUI camera's view, 72 pixels square.
class GuiRoutingTest : public GuiFixture {
protected:
    GuiRoutingTest() {
        widget = World().FindObjectOfType<GuiTestWidget>();
        Gui().OnClickedNothing.Subscribe([this] { ++nothing; });
        widget->OnPressedDown.Subscribe([this](GuiComponent&) { ++downs; });
    }
    GuiTestWidget* widget = nullptr;
    int nothing = 0;
    int downs = 0;
    const Vector2 centre{640.0f, 360.0f};
    const Vector2 aside{100.0f, 600.0f};
};

TEST_F(GuiRoutingTest, TheMouseGoesThroughTheCanvasToTheWidgetUnderIt) {
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(Gui().GuiCamera()->Owner().Position(), Platform::Vector3(1000.0f));
    EXPECT_EQ(Gui().Raycast(centre).Component, widget);
    EXPECT_EQ(Gui().Raycast(aside).Component, nullptr);

    // Pressed on the widget, dragged off it and let go elsewhere: it follows the moves and still clicks.
    Input().QueueMouseButton(0, true, centre);
    Frames();
    EXPECT_TRUE(widget->IsDown());
    Input().QueueMouseMove({200.0f, 200.0f});
    Frames();
    EXPECT_EQ(widget->Moves.back(), Platform::Vector3(200.0f, 200.0f, 0.0f)) << "a held widget hears of moves";
    Input().QueueMouseButton(0, false, aside);
    Frames();
    EXPECT_FALSE(widget->IsDown());
    EXPECT_EQ(widget->Clicks, 1);
    EXPECT_EQ(nothing, 0);

    // Pressing nothing and letting go is a click on nothing.
    Click(aside);
    EXPECT_EQ(nothing, 1);
    EXPECT_EQ(widget->Clicks, 1);
}

TEST_F(GuiRoutingTest, AButtonIsFoundByARayAgainstTheBoxFittedToItsSprite) {
    Platform::SceneObject& object = World().CreateObject("Go", &Gui().GuiCamera()->Owner());
    object.SetLocalPosition({3.0f, 0.0f, 5.0f});
    auto& sprite = object.AddComponent<Platform::SpriteRenderer>();
    sprite.DrawMode = Platform::SpriteDrawMode::Sliced;
    sprite.Size = {2.0f, 1.0f};
    auto& button = object.AddComponent<Button>();
    button.ReceivesPointer = false;  // so that only the ray can find it
    auto* box = object.GetComponent<Platform::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Size, Platform::Vector3(2.0f, 1.0f, 0.1f));
    Frames();
    // 3 units right of the middle at 72 pixels a unit.
    EXPECT_EQ(Gui().Raycast(centre + Vector2(216.0f, 0.0f)).Component, &button);
    EXPECT_EQ(Gui().Raycast(centre + Vector2(216.0f, 50.0f)).Component, nullptr);
}

TEST_F(GuiRoutingTest, CanvasElementsAndSwitchesKeepPressesFromTheWidget) {
    // The message box's blocker covers the screen: the press stays on the canvas.
    TessaroEngine::Gui::Menus::MessageBox::Show("Modal", TessaroEngine::Gui::Menus::MessageBox::MessageBoxOptions::Ok);
    Frames(30);
    Click(centre);
    EXPECT_EQ(downs, 0);
    Menus().DeactivateMenu();
    Frames(30);
    Click(centre);
    EXPECT_EQ(downs, 1);

    // Input off: no press, no click; the GUI switched off: no routing either.
    GuiManager::SetInputEnabled(false);
    Click(centre);
    GuiManager::SetInputEnabled(true);
    Gui().SetGuiEnabled(false);
    EXPECT_FALSE(Gui().IsGuiEnabled());
    Click(centre);
    Gui().SetGuiEnabled(true);
    Gui().SetEnabled(false);
    Click(centre);
    Gui().SetEnabled(true);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(widget->Clicks, 1);
}

TEST_F(GuiRoutingTest, FingersPressFollowAndACancelledTouchLetsGoWithoutAClick) {
    Input().QueueTouch(7, TouchPhase::Began, centre);
    Frames();
    EXPECT_TRUE(widget->IsDown());
    Input().QueueTouch(7, TouchPhase::Moved, centre + Vector2(10.0f, 0.0f));
    Frames();
    EXPECT_EQ(widget->Moves.back(), Platform::Vector3(650.0f, 360.0f, 0.0f));
    Input().QueueTouch(7, TouchPhase::Cancelled, centre);
    Frames(2);
    EXPECT_FALSE(widget->IsDown());

    // The next touch, elsewhere, finds nothing held: no click on the old widget.
    Input().QueueTouch(8, TouchPhase::Began, aside);
    Frames();
    Input().QueueTouch(8, TouchPhase::Ended, aside);
    Frames(2);
    EXPECT_EQ(widget->Clicks, 0);
    EXPECT_EQ(nothing, 1);

    // A tap with a finger clicks.
    Input().QueueTouch(9, TouchPhase::Began, centre);
    Input().QueueTouch(9, TouchPhase::Ended, centre);
    Frames(3);
    EXPECT_EQ(widget->Clicks, 1);
}

TEST_F(GuiRoutingTest, AFingerTapWhoseClickLocksTheInputLetsGoOfEverything) {
    // A purchase or an advertisement locks the GUI from inside the click, while the finger is still being routed.
    widget->OnClicked.Subscribe([](GuiComponent&) { GuiManager::SetInputEnabled(false); });
    Input().QueueTouch(3, TouchPhase::Began, centre);
    Frames();
    Input().QueueTouch(3, TouchPhase::Ended, centre);
    Frames(2);
    EXPECT_EQ(widget->Clicks, 1);
    GuiManager::SetInputEnabled(true);
    Input().QueueTouch(4, TouchPhase::Began, centre);
    Frames();
    Input().QueueTouch(4, TouchPhase::Ended, centre);
    Frames(2);
    EXPECT_EQ(widget->Clicks, 2) << "the next finger starts afresh";
}

}  // namespace
}  // namespace Velmora::Testing
