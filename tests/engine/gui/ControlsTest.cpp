/*
 * Exercises the GUI's widgets and effects: world-space boxes, bars and buttons under the GUI
 * camera, and toggles, slide panels, fades and HUD parts on the canvas or through the HUD manager.
 * Each test builds its own objects in the loaded scene, then calls a control directly or sends it
 * a click, and steps frames of a chosen length. Positions and scales are compared with values
 * worked out from the control's curve, so the length of each step is part of the expectation.
 * Callbacks count into local variables to show that an ending is reported once or not at all.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gui/Bar.h"
#include "engine/gui/Button.h"
#include "engine/gui/CoreLink.h"
#include "engine/gui/GuiFixture.h"
#include "engine/gui/SlidePanel.h"
#include "engine/gui/UiEffects.h"
#include "platform/canvas/Image.h"
#include "platform/content/ContentLibrary.h"
#include "platform/storage/Preferences.h"
#include "support/LogCapture.h"

using namespace TessaroEngine::Gui;
using Platform::SceneObject;
using Platform::Vector2;
using Platform::Vector3;

namespace Velmora::Testing {
namespace {

class ControlsTest : public GuiFixture {
protected:
    // Long frames are taken as they come, so that the steps below are exact.
    ControlsTest() { World().Time.MaximumDeltaTime = 1.0f; }

    /// A widget of a fixed size at a local position under the GUI root.
    GuiComponent& Box(const std::string& name, Vector3 at, Vector3 size, SceneObject* parent = nullptr) {
        // Without a parent the box goes under the GUI camera. CustomSize makes the given size
        // count; a test that wants the box measured from its children switches it off again.
        SceneObject& object = World().CreateObject(name, parent ? parent : &Gui().GuiCamera()->Owner());
        object.SetLocalPosition(at);
        auto& widget = object.AddComponent<GuiComponent>();
        widget.CustomSize = true;
        widget.Size = size;
        return widget;
    }
    SceneObject& Canvas() { return Gui().UiRoot()->Root->Owner(); }
};

TEST_F(ControlsTest, BoxesReachFromThePivotAnchorAndLineUpChildren) {
    GuiComponent& row = Box("Row", {0, 0, 5}, Vector3(0.0f));
    row.CustomSize = false;
    Box("Child", {3, 0, 0}, {2, 2, 0}, &row.Owner());
    row.Refresh();
    Platform::Bounds box = row.Bounds();
    // The bounds are in world space, with the row's pivot at x = 1000. The child is centred on 3
    // and 2 wide, so it covers 2 to 4; the pivot at 0 stretches the box to 0 to 4.
    EXPECT_FLOAT_EQ(box.Min().x - 1000.0f, 0.0f) << "a box without a sprite still holds its pivot";
    EXPECT_FLOAT_EQ(box.Max().x - 1000.0f, 4.0f);

    // Anchored at its middle, the content's centre lands on the pivot.
    row.CustomAnchor = true;
    row.AnchorPosition = {0.5f, 0.5f};
    row.Refresh();
    EXPECT_NEAR(row.Bounds().Center.x, row.Owner().Position().x, 1e-4f);
    EXPECT_NEAR(row.Bounds().Center.y, row.Owner().Position().y, 1e-4f);

    // Lined up: active children at 0, 2, 4; an inactive one takes no place.
    GuiComponent& line = Box("Line", {0, 0, 5}, Vector3(0.0f));
    line.AlignChildren = true;
    std::vector<SceneObject*> children;
    // All start at (9, 9), so the positions checked below can only come from the lining up.
    for (int i = 0; i < 4; ++i)
        children.push_back(&Box("C" + std::to_string(i), {9, 9, 0}, {1, 1, 0}, &line.Owner()).Owner());
    children[1]->SetActive(false);
    line.Refresh();
    EXPECT_EQ(children[0]->LocalPosition().x, 0.0f);
    EXPECT_EQ(children[2]->LocalPosition().x, 2.0f);
    EXPECT_EQ(children[3]->LocalPosition().x, 4.0f);

    // Pinned to the top-right corner of the GUI camera's view.
    line.UseScreenPosition = true;
    line.ScreenPosition = {1, 1, 1};
    line.Refresh();
    Vector3 corner = Gui().GuiCamera()->WorldToViewportPoint(line.Owner().Position());
    EXPECT_NEAR(corner.x, 1.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-4f);

    // Shown in the middle of a frame, a pinned widget is in its corner before its start, when that frame is drawn.
    SceneObject& pause = World().CreateObject("Pause", &Gui().GuiCamera()->Owner());
    pause.SetLocalPosition({0, 0, 5});
    // Inactive while the component is added and set up, so that SetActive(true) is the step that
    // places it. No frame and no Refresh may come between that call and the check.
    pause.SetActive(false);
    auto& pinned = pause.AddComponent<GuiComponent>();
    pinned.UseScreenPosition = true;
    pinned.ScreenPosition = {1, 1, 1};
    pause.SetActive(true);
    corner = Gui().GuiCamera()->WorldToViewportPoint(pause.Position());
    EXPECT_NEAR(corner.x, 1.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-4f);
}

TEST_F(ControlsTest, BarsEaseTowardTheirTargetAndSegmentsKeepTheirSlots) {
    SceneObject& object = World().CreateObject("Bar", &Gui().GuiCamera()->Owner());
    auto& bar = object.AddComponent<Bar>();
    // Sets only the target; the shown value moves when frames pass.
    bar.SetProgress(0.5f);
    EXPECT_EQ(bar.Progress(), 0.0f) << "reading gives the shown value";
    struct Step {
        double Seconds;
        float Shown;
    };
    // A step of 0.1 s closes half of what is left: 0 to 0.25, then 0.125 more to 0.375. The step
    // of 0.25 s closes the whole rest and must stop at 0.5 instead of running past it.
    for (Step step : {Step{0.1, 0.25f}, Step{0.1, 0.375f}, Step{0.25, 0.5f}}) {
        Frames(1, step.Seconds);
        EXPECT_NEAR(bar.Progress(), step.Shown, 1e-5f);
    }
    EXPECT_NEAR(object.LocalScale().x, 0.5f, 1e-5f);

    SceneObject& stars = World().CreateObject("Stars", &Gui().GuiCamera()->Owner());
    auto& segments = stars.AddComponent<SegmentedBar>();
    segments.AlignChildren = true;
    // A negative count is taken as 0.
    segments.SetSegments(-3);
    EXPECT_EQ(segments.Segments(), 0);
    segments.SetSegments(3);
    segments.SetSegments(5);
    // Going down from 5 to 2 hides slots instead of removing them, hence 5 slots with 2 active.
    segments.SetSegments(2);
    EXPECT_EQ(segments.Slots().size(), 5u);
    EXPECT_EQ(segments.ActiveSlots(), 2);
    // The fifth slot, at index 4 with a spacing of 2, stays at 8. In a plain lined-up widget an
    // inactive child would give up its place.
    EXPECT_EQ(stars.Child(4).LocalPosition().x, 8.0f) << "hidden slots keep their places";
}

TEST_F(ControlsTest, AButtonShrinksWhileHeldAndADisabledOneStillSoundsAndOpensItsMenu) {
    SceneObject& object = World().CreateObject("Button", &Gui().GuiCamera()->Owner());
    auto& button = object.AddComponent<Button>();
    button.MenuEnable = Menus().GetMenuTemplate<GuiTestHome>();
    int clicks = 0;
    button.OnClicked.Subscribe([&](GuiComponent&) { ++clicks; });
    button.PressDown(Vector3(0.0f));
    EXPECT_EQ(object.LocalScale(), Vector3(0.9f));
    // Releasing restores the scale, raises the click and opens the menu, in this one call and
    // without a frame.
    button.PressUp(Vector3(0.0f));
    EXPECT_EQ(object.LocalScale(), Vector3(1.0f));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Menus().ActiveMenu()->Type().Name(), "GuiTestHome");

    // The sound setter takes a plain pointer, so the clip is handed to the content library instead
    // of living in this test's scope.
    auto& click = app->Content().Keep(std::make_unique<Platform::AudioClip>());
    CoreLink::SetDefaultButtonSound(&click);
    // The count goes on across clicks, so the check below compares with this starting value.
    int sounds = CoreLink::PlayedOneShots();
    button.SetEnabled(false);
    // Closes the menu that the first click opened; otherwise the check below could pass without
    // the disabled button doing anything.
    Menus().DeactivateMenu();
    button.PressDown(Vector3(0.0f));
    button.PressUp(Vector3(0.0f));
    EXPECT_FALSE(button.IsDown());
    EXPECT_EQ(clicks, 1) << "a disabled button raises no events";
    EXPECT_EQ(Menus().ActiveMenu()->Type().Name(), "GuiTestHome") << "but still opens its menu";
    EXPECT_EQ(CoreLink::PlayedOneShots(), sounds + 1) << "and still clicks with the default sound";
}

TEST_F(ControlsTest, TheSoundToggleShowsTheActionAtHandAndStoresTheSwitch) {
    // Stored before the toggle wakes, so that it starts with the sound off and offers the button
    // that turns it on.
    app->Prefs().SetInt("SoundEnabled", 0);
    // The RectTransform is needed by CentreOf, which reads the element's place on screen for the
    // click.
    auto makeButton = [&](const std::string& name) -> DnButton& {
        SceneObject& object = World().CreateObject(name, &Canvas());
        object.AddComponent<Platform::RectTransform>();
        object.AddComponent<Platform::Image>();
        return object.AddComponent<DnButton>();
    };
    DnButton& on = makeButton("On");
    DnButton& off = makeButton("Off");
    SceneObject& object = World().CreateObject("Toggle", &Canvas());
    // Kept inactive until both buttons are assigned, since the toggle shows one and hides the
    // other as soon as it is activated.
    object.SetActive(false);
    auto& toggle = object.AddComponent<SoundToggle>();
    toggle.SoundOnButton = &on;
    toggle.SoundOffButton = &off;
    object.SetActive(true);
    EXPECT_TRUE(on.Owner().ActiveSelf());
    EXPECT_FALSE(off.Owner().ActiveSelf());
    Frames();
    Click(CentreOf(on));
    // The fallback of -1 would tell a missing entry from a stored switch.
    EXPECT_EQ(app->Prefs().GetInt("SoundEnabled", -1), 1);
    EXPECT_FALSE(on.Owner().ActiveSelf());
    EXPECT_TRUE(off.Owner().ActiveSelf());
    EXPECT_EQ(CoreLink::Volume(), 1.0f);
}

TEST_F(ControlsTest, ASlidePanelHidesPastItsEdgeAndTurnsBackMidway) {
    SceneObject& object = World().CreateObject("Panel", &Canvas());
    auto& rect = object.AddComponent<Platform::RectTransform>();
    // Anchored and pivoted at the middle of the right edge, so x is the distance of the panel's
    // right side from that edge: -40 when shown, positive when outside.
    rect.AnchorMin = rect.AnchorMax = {1.0f, 0.5f};
    rect.Pivot = {1.0f, 0.5f};
    rect.SizeDelta = {300.0f, 200.0f};
    rect.AnchoredPosition = {-40.0f, 0.0f};
    object.AddComponent<Platform::Image>();
    auto& panel = object.AddComponent<SlidePanel>();
    panel.StartState = SlidePanel::SlideStartState::Hidden;
    int hidden = 0, shown = 0;
    panel.OnHideFinished.Subscribe([&] { ++hidden; });
    panel.OnShowFinished.Subscribe([&] { ++shown; });
    // Called after subscribing, because starting hidden already reports a finished hide, which the
    // count of 1 expects.
    panel.Initialize();
    // At 320 the panel, 300 wide, has its left side 20 past the edge. The way between hidden and
    // shown is 320 + 40 = 360.
    EXPECT_EQ(panel.HidePosition, Vector2(320.0f, 0.0f));
    EXPECT_EQ(rect.AnchoredPosition, Vector2(320.0f, 0.0f));
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(panel.BlockingPlane()->Owner().ActiveSelf()) << "hidden, it swallows presses";

    // Halfway in, turned back: the position jumps from the in curve's 0.875 to the out curve's 0.125.
    World().Time.SetTimeScale(0.0f);
    panel.SetShow(true);
    // A sixth of a second is half of the slide. It moves although the time scale is 0, so the
    // panel runs on unscaled time.
    Frames(1, 1.0 / 6.0);
    EXPECT_NEAR(panel.SlideT(), 0.5f, 1e-5f);
    // The in curve is at 1 - 0.5^3 = 0.875, which gives 320 - 315 = 5. Turned back, the out curve
    // is at 0.5^3 = 0.125, which gives 320 - 45 = 275.
    EXPECT_NEAR(rect.AnchoredPosition.x, 320.0f - 360.0f * 0.875f, 1e-3f);
    panel.SetShow(false);
    // A frame without length: the slide stays at its middle, so the jump comes from the change of
    // curve alone.
    Frames(1, 0.0);
    EXPECT_NEAR(rect.AnchoredPosition.x, 320.0f - 360.0f * 0.125f, 1e-3f);
    panel.SetShow(true);
    // Half a second is more than the half slide still to go. Only this completed run reports a
    // finished show; the one turned back midway does not.
    Frames(30);
    EXPECT_EQ(rect.AnchoredPosition, Vector2(-40.0f, 0.0f));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(panel.BlockingPlane()->Owner().ActiveSelf());
}

TEST_F(ControlsTest, EffectsFollowTheirCurvesOneATimeAndEndWithTheirTarget) {
    SceneObject& object = World().CreateObject("Glow", &Canvas());
    object.AddComponent<Platform::RectTransform>();
    auto& image = object.AddComponent<Platform::Image>();
    int done = 0;
    UiEffects::FadeIn(image, 0.5f, [&] { ++done; });
    Frames(1, 0.25);
    EXPECT_NEAR(image.Color.a, 0.5f, 1e-4f);
    // Runs well past the end of the fade, to show that the alpha stops at 1 and the callback is
    // not repeated.
    Frames(3, 0.25);
    EXPECT_EQ(image.Color.a, 1.0f);
    EXPECT_EQ(done, 1);

    // A new effect on the same object stops the running one, which then never completes.
    int first = 0;
    UiEffects::FadeOut(image, 1.0f, Vector3(0.5f), [&] { ++first; });
    Frames(1, 0.5);
    UiEffects::Pulsate(image, 1.0f, 2.0f, Vector3(1.2f));
    Frames(1, 0.5);
    // Half a second into the pulse the scale is at its peak of 1.2. Two seconds later it is back
    // at 1, with nothing left of the stopped fade's scaling.
    EXPECT_NEAR(object.LocalScale().x, 1.2f, 1e-4f);
    Frames(4, 0.5);
    EXPECT_NEAR(object.LocalScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(first, 0);

    // No length is no NaN: it ends at once on its end value.
    UiEffects::FadeOut(image, 0.0f, [&] { ++done; });
    Frames();
    EXPECT_EQ(image.Color.a, 0.0f);
    EXPECT_EQ(done, 2);

    // An inactive target gets none; a destroyed one stops its effect.
    object.SetActive(false);
    // Started while the object is inactive, the effect is dropped, not postponed: activating the
    // object afterwards must not bring it back.
    UiEffects::FadeIn(image, 0.5f, [&] { ++done; });
    object.SetActive(true);
    Frames(10, 0.25);
    EXPECT_EQ(done, 2);
    UiEffects::FadeIn(image, 0.5f, [&] { ++done; });
    // The image and the object must not be used after this; the count is all that is left to
    // check.
    World().Destroy(object);
    Frames(10, 0.25);
    EXPECT_EQ(done, 2);
}

TEST_F(ControlsTest, ButtonsFadeInAndOutAndOneWithoutAnImageSaysSo) {
    SceneObject& object = World().CreateObject("Buy", &Canvas());
    object.AddComponent<Platform::RectTransform>();
    object.AddComponent<Platform::Image>();
    auto& button = object.AddComponent<Platform::Button>();
    UiEffects::FadeButton(button, false, 5.0f);
    // Interaction ends at once, before any frame of the fade has run.
    EXPECT_FALSE(button.Interactable);
    Frames(60);
    // The fade works on a CanvasGroup, which the test never adds itself.
    EXPECT_EQ(object.GetComponent<Platform::CanvasGroup>()->Alpha, 0.0f);
    UiEffects::FadeButton(button, false, 5.0f);  // already hidden: nothing
    UiEffects::FadeButton(button, true, 5.0f);
    Frames(60);
    EXPECT_EQ(object.GetComponent<Platform::CanvasGroup>()->Alpha, 1.0f);

    SceneObject& bare = World().CreateObject("Bare", &Canvas());
    bare.AddComponent<Platform::RectTransform>();
    auto& plain = bare.AddComponent<Platform::Button>();
    LogCapture capture;
    // This overload names the fade by mode. Without an image there is nothing to fade, so the call
    // only logs a warning.
    UiEffects::FadeButton(plain, UiEffects::ButtonFadeMode::FadeOut, 5.0f);
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Warning, "Can't fade button \"Bare\" because it has no image."));
}

TEST_F(ControlsTest, HudPartsAreMadeOnceByTypeAndEveryScenesStartsWithTheHudHidden) {
    HudManager& hud = *HudManager::Instance();
    EXPECT_FALSE(hud.IsHudEnabled());
    auto* main = hud.ActivateHudPart<MainHudPart>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(hud.ActivateHudPart<MainHudPart>(), main);
    EXPECT_EQ(main->Owner().Parent(), &Gui().UiRoot()->HudRoot->Owner());
    // A live MainHudPart does not answer for a type derived from it, so a second part is made. The
    // other way round, a base type does find a live derived one.
    auto* derived = hud.ActivateHudPart<GuiTestHudPart>();
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->Owner().Parent()->Name, "Hud") << "a world-space part goes before the GUI camera";
    EXPECT_EQ(hud.ActivateHudPart<HudPart>(), main) << "a base type finds the first live part";

    hud.SetHudEnabled(true);
    // Loading empties the list of parts and hides the HUD again, even though it was just switched
    // on. The part pointers from above belong to the old scene, so the last check asks for a new
    // one.
    Load("Stack");
    EXPECT_FALSE(hud.IsHudEnabled());
    EXPECT_TRUE(hud.HudParts().empty());
    EXPECT_NE(hud.ActivateHudPart<MainHudPart>(), nullptr);
}

}  // namespace
}  // namespace Velmora::Testing
