#include <gtest/gtest.h>

#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasFixture.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/ScrollRect.h"

using namespace Platform;

namespace {

std::vector<std::string>* journal = nullptr;

/// Writes down the pointer events it gets.
class Recorder : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    void OnPointerDown(const PointerEvent&) override { Note("Down"); }
    void OnPointerUp(const PointerEvent&) override { Note("Up"); }
    void OnPointerClick(const PointerEvent&) override { Note("Click"); }

private:
    void Note(const char* what) { journal->push_back(Owner().Name + "." + what); }
};

class PointerEventTest : public Velmora::Testing::CanvasFixture {
protected:
    PointerEventTest() {
        RegisterType<Recorder, Component>();
        journal = &log;
    }
    ~PointerEventTest() override { journal = nullptr; }

    /// A white square with a recorder at a position.
    RectTransform& Square(const std::string& name, Vector2 at, Vector2 size = {100, 100}, SceneObject* parent = nullptr,
                          bool record = true) {
        RectTransform& rect = Element(name, parent, {0, 0}, {0, 0}, {0, 0}, size, at);
        rect.Owner().AddComponent<Image>();
        if (record) rect.Owner().AddComponent<Recorder>();
        return rect;
    }

    std::vector<std::string> log;
};

TEST_F(PointerEventTest, WithNothingToDrawItStillHitsAndClicks) {
    canvasSystem.BuildsDrawList = false;
    Square("Button", {0, 0});
    Frame();
    EXPECT_TRUE(canvasSystem.DrawList().Batches.empty());
    Tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"Button.Down", "Button.Up", "Button.Click"}));
}

TEST_F(PointerEventTest, TopmostIsHitFirstAndTheUpGoesToTheDown) {
    Square("Back", {0, 0});
    Square("Front", {50, 50});  // drawn later, so on top where they overlap
    Frame();
    EXPECT_EQ(canvasSystem.Raycast({75, 75}).front()->Owner().Name, "Front");
    EXPECT_EQ(canvasSystem.Raycast({75, 75}).size(), 2u);

    Tap({75, 75});
    EXPECT_EQ(log, (std::vector<std::string>{"Front.Down", "Front.Up", "Front.Click"}));
    EXPECT_TRUE(canvasSystem.Events().IsPointerOverElement());

    // Pressed on Front, released over Back only: the up still goes to Front, and nobody clicks.
    log.clear();
    input.QueueMouseButton(0, true, {120, 120});
    Frame();
    input.QueueMouseButton(0, false, {10, 10});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Front.Down", "Front.Up"}));

    // An element without handlers lets the events through to what is below it.
    log.clear();
    Square("Veil", {0, 0}, {200, 200}, nullptr, false);
    Tap({20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"Back.Down", "Back.Up", "Back.Click"}));

    // Nothing there: no events, and the pointer is over no element.
    log.clear();
    Tap({900, 600});
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(canvasSystem.Events().IsPointerOverElement());
    EXPECT_EQ(canvasSystem.Events().DragThreshold, 25.0f);
}

TEST_F(PointerEventTest, FingersAndParentsHandleEventsOfChildren) {
    RectTransform& card = Square("Card", {0, 0}, {300, 300});
    Square("Icon", {10, 10}, {50, 50}, &card.Owner(), false);
    input.QueueTouch(42, TouchPhase::Began, {20, 20});
    input.QueueTouch(42, TouchPhase::Ended, {20, 20});
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Card.Down", "Card.Up", "Card.Click"}));
    EXPECT_TRUE(canvasSystem.Events().IsPointerOverElement(0));

    // A cancelled touch lets go without a click.
    log.clear();
    input.QueueTouch(43, TouchPhase::Began, {20, 20});
    input.QueueTouch(43, TouchPhase::Cancelled, {20, 20});
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Card.Down", "Card.Up"}));
}

TEST_F(PointerEventTest, ButtonTintsClicksAndSubmits) {
    RectTransform& rect = Element("Play", nullptr, {0, 0}, {0, 0}, {0, 0}, {200, 80}, {100, 100});
    auto& image = rect.Owner().AddComponent<Image>();
    auto& button = rect.Owner().AddComponent<Button>();
    int clicks = 0;
    button.OnClick.Subscribe([&] { ++clicks; });

    input.QueueMouseMove({150, 130});
    input.QueueMouseButton(0, true, {150, 130});
    Frame();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(button.TargetColor(), button.PressedColor);
    Frames(10);
    EXPECT_EQ(image.StateTint, button.PressedColor) << "faded in";
    input.QueueMouseButton(0, false, {150, 130});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.TargetColor(), button.HighlightedColor) << "still under the mouse";
    EXPECT_EQ(canvasSystem.Events().Selected(), &button);

    // Losing focus with the button held lets it go without a click.
    input.QueueMouseButton(0, true, {150, 130});
    Frame();
    input.QueueFocus(false);
    Frame();
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(clicks, 1);
    input.QueueFocus(true);

    // Enter submits the selected button; a group that forbids interaction stops both.
    input.QueueKey(Key::Enter, true);
    input.QueueKey(Key::Enter, false);
    Frames(2);
    EXPECT_EQ(clicks, 2);
    root->AddComponent<CanvasGroup>().Interactable = false;
    Tap({150, 130});
    input.QueueKey(Key::Enter, true);
    Frame();
    EXPECT_EQ(clicks, 2);
    Frames(10);
    EXPECT_EQ(image.StateTint, button.DisabledColor);
}

TEST_F(PointerEventTest, ScrollDragOfTheThresholdCancelsTheClick) {
    // A 200 x 200 view over a 200 x 1000 column hung from its top, holding one button.
    RectTransform& view = Element("View", nullptr, {0, 0}, {0, 0}, {0, 0}, {200, 200}, {100, 100});
    view.Owner().AddComponent<Image>();
    auto& scroll = view.Owner().AddComponent<ScrollRect>();
    RectTransform& content = Element("Content", &view.Owner(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 1000});
    scroll.Content = &content;
    scroll.Horizontal = false;
    scroll.Inertia = false;
    RectTransform& item = Square("Item", {0, 0}, {200, 50}, &content.Owner());
    item.AnchorMin = item.AnchorMax = {0, 1};
    item.Pivot = {0, 1};
    Frame();
    ASSERT_TRUE(view.Owner().GetComponent<RectMask>()) << "the view clips";
    EXPECT_TRUE(canvasSystem.DrawList().Batches.back().Clipped);
    EXPECT_EQ(canvasSystem.DrawList().Batches.back().Clip, view.ScreenRect());

    // Moving less than the threshold still clicks.
    input.QueueMouseButton(0, true, {150, 280});
    Frame();
    input.QueueMouseMove({150, 290});
    Frame();
    input.QueueMouseButton(0, false, {150, 290});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Item.Down", "Item.Up", "Item.Click"}));
    EXPECT_EQ(content.AnchoredPosition.y, 0.0f);

    // Moving 25 pixels begins the drag: the item lets go, no click, and the content follows from there on.
    log.clear();
    input.QueueMouseButton(0, true, {150, 280});
    Frame();
    for (float y : {290.0f, 305.0f, 345.0f}) {
        input.QueueMouseMove({150, y});
        Frame();
    }
    EXPECT_TRUE(scroll.IsDragging());
    EXPECT_EQ(log, (std::vector<std::string>{"Item.Down", "Item.Up"}));
    EXPECT_NEAR(content.AnchoredPosition.y, 40.0f, 1e-3f);
    input.QueueMouseButton(0, false, {150, 345});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Item.Down", "Item.Up"}));
    EXPECT_FALSE(scroll.IsDragging());

    // Pulled past its top edge, the content springs back; the wheel scrolls it.
    content.AnchoredPosition.y = -60.0f;
    Frames(60);
    EXPECT_NEAR(content.AnchoredPosition.y, 0.0f, 0.5f);
    input.QueueMouseMove({150, 200});
    input.QueueWheel({0, -2});
    Frame();
    EXPECT_NEAR(content.AnchoredPosition.y, 40.0f, 1.0f);
}

}  // namespace
