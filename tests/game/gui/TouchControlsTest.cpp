// The world-space touch controls and the value slider under the test GUI's camera: the values at the pointer's
// places, the spring back, the wheel's lock, and the slider's rounding and ends.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gui/GuiFixture.h"
#include "game/Game.h"
#include "game/gui/touch/AccelerationSlider.h"
#include "game/gui/touch/Slider.h"
#include "game/gui/touch/SteeringWheel.h"
#include "platform/render/text/TextMesh.h"

namespace Velmora::Testing {
namespace {

using Platform::Vector3;

// Builds one control at a time in front of the GUI camera and drives it by hand. Make gives the
// control a known size, At turns a fraction of its box into a screen point, and the tests pass
// that point to PressDown, UpdatePressedDown and PressUp.
class TouchControlsTest : public GuiFixture {
protected:
    TouchControlsTest() {
        RegisterGameTypes();
        // A cap of one second lets the 0.05 s steps used below reach the controls uncut, and the
        // spring figures depend on that.
        World().Time.MaximumDeltaTime = 1.0f;
    }

    /// A control of a fixed size (world units) at the middle of the GUI camera's view.
    template <class T>
    T& Make(Vector3 size) {
        // A child of the camera, so the local position is five units straight ahead of it wherever
        // the camera stands.
        Platform::SceneObject& object = World().CreateObject("Control", &Gui().GuiCamera()->Owner());
        object.SetLocalPosition({0.0f, 0.0f, 5.0f});
        // Sized before it wakes: a control measures itself on screen then.
        object.SetActive(false);
        auto& control = object.AddComponent<T>();
        control.CustomSize = true;
        control.Size = size;
        object.SetActive(true);
        control.Refresh();
        Frames();
        return control;
    }
    /// The screen point at a fraction of a control's box (0, 0 bottom left).
    Vector3 At(TessaroEngine::Gui::GuiComponent& control, float x, float y) {
        // Fractions outside 0 to 1 are allowed and give points beyond the control, which is how
        // the tests drag past an end.
        Platform::Bounds box = control.Bounds();
        Vector3 world = box.Min() + Vector3(box.Size().x * x, box.Size().y * y, 0.0f);
        Vector3 screen = Gui().GuiCamera()->WorldToScreenPoint(world);
        return {screen.x, screen.y, 0.0f};
    }
};

TEST_F(TouchControlsTest, ThePedalsGiveTheirValuesAtEachPlaceAndARestAtTheEndGivesNothing) {
    auto& gas = Make<Gui::AccelerationSlider>({1.0f, 4.0f, 0.0f});
    auto& brake = Make<Gui::DecelerationSlider>({1.0f, 4.0f, 0.0f});
    struct Case {
        float Place, Gas, Brake;
    };
    // The figures fit a rest at 0.25. Above it both pedals scale over the remaining 0.75: 0.625
    // gives 0.375 / 0.75 = 0.5, negated for the brake. Just above it, 0.26 still counts as rest.
    // Below it the gas runs down to -1, while the brake gives place / 0.25: 0.24 gives 0.96 and
    // the very bottom 0.
    for (Case c : {Case{1.0f, 1.0f, -1.0f}, Case{0.625f, 0.5f, -0.5f}, Case{0.25f, 0.0f, 0.0f}, Case{0.26f, 0.0f, 0.0f},
                   Case{0.24f, -0.04f, 0.96f}, Case{0.125f, -0.5f, 0.5f}, Case{0.0f, -1.0f, 0.0f}}) {
        SCOPED_TRACE(c.Place);
        gas.SetPointerPosition(c.Place);
        brake.SetPointerPosition(c.Place);
        EXPECT_NEAR(gas.Input(), c.Gas, 1e-5f);
        EXPECT_NEAR(brake.Input(), c.Brake, 1e-5f);
    }
    // With the rest at an end, the span on that side is zero and so is the distance from the rest,
    // so a plain division would give NaN.
    gas.SetRestingPosition(1.0f);
    gas.SetPointerPosition(1.0f);
    EXPECT_EQ(gas.Input(), 0.0f) << "no room above the rest: nothing, not 0/0";
    gas.SetRestingPosition(0.0f);
    gas.SetPointerPosition(0.0f);
    EXPECT_EQ(gas.Input(), 0.0f);
}

TEST_F(TouchControlsTest, APedalFollowsTheFingerAndSpringsBackWhenLetGo) {
    auto& gas = Make<Gui::AccelerationSlider>({1.0f, 4.0f, 0.0f});
    gas.PressDown(At(gas, 0.5f, 0.9f));
    gas.UpdatePressedDown(At(gas, 0.5f, 0.9f));
    EXPECT_NEAR(gas.PointerPosition(), 0.9f, 0.01f);
    // The box is 4 units high, so the pointer's picture belongs 3.6 units above its lower edge.
    EXPECT_NEAR(gas.pointer->Owner().Position().y, gas.Bounds().Min().y + 0.9f * 4.0f, 0.05f) << "drawn there";
    gas.UpdatePressedDown(At(gas, 0.5f, 1.5f));
    EXPECT_EQ(gas.PointerPosition(), 1.0f) << "clamped to the far end";
    gas.PressUp(At(gas, 0.5f, 1.5f));
    // Each 0.05 s step closes 30% of the gap to the rest at 0.25: 0.75 shrinks to 0.525, giving
    // 0.775, then to 0.3675, giving 0.6175.
    Frames(1, 0.05);
    EXPECT_NEAR(gas.PointerPosition(), 0.775f, 1e-4f);
    Frames(1, 0.05);
    EXPECT_NEAR(gas.PointerPosition(), 0.6175f, 1e-4f);

    auto& reversed = Make<Gui::AccelerationSlider>({1.0f, 4.0f, 0.0f});
    // Set after Make has already refreshed the control, hence the second Refresh.
    reversed.slideDirection = Gui::AccelerationSlider::SlideDirection::TopToBottom;
    reversed.Refresh();
    reversed.PressDown(At(reversed, 0.5f, 1.0f));
    reversed.UpdatePressedDown(At(reversed, 0.5f, 1.0f));
    EXPECT_NEAR(reversed.PointerPosition(), 0.0f, 0.01f) << "pressed at its top edge";

    auto& brake = Make<Gui::DecelerationSlider>({1.0f, 4.0f, 0.0f});
    brake.SetPointerPosition(0.8f);
    // One second of springing. A brake that went to the gas pedal's rest would still read about
    // 0.25 and fail the limit below.
    Frames(20, 0.05);
    EXPECT_LT(brake.PointerPosition(), 0.01f) << "the brake springs to the bottom, not to its rest";
}

TEST_F(TouchControlsTest, TheWheelTurnsWithTheFingerHoldsAtFullLockAndComesBackStraight) {
    auto& wheel = Make<Gui::SteeringWheel>({3.0f, 3.0f, 0.0f});
    wheel.PressDown(At(wheel, 0.5f, 1.0f));  // the top of the wheel
    // Offset (0.4, 0.4) from the centre is 45 degrees clockwise from the top, half of the 90
    // degree lock, so about 0.5.
    wheel.UpdatePressedDown(At(wheel, 0.9f, 0.9f));
    float partly = wheel.SteeringAngle();
    EXPECT_GT(partly, 0.3f) << "clockwise is positive";
    EXPECT_LT(partly, 0.7f);
    // Offset (0.5, -0.05) lies about 96 degrees from the top, just past the lock, so the value is
    // cut to exactly 1.
    wheel.UpdatePressedDown(At(wheel, 1.0f, 0.45f));
    EXPECT_EQ(wheel.SteeringAngle(), 1.0f) << "a little more than a quarter turn";
    // Clockwise is a negative turn about z. The remainder folds an angle reported as 270 into -90.
    EXPECT_NEAR(std::remainder(Platform::Math::EulerAngles(wheel.Owner().LocalRotation()).z, 360.0f), -90.0f, 0.5f);
    wheel.UpdatePressedDown(At(wheel, 0.5f, 0.0f));
    EXPECT_NEAR(wheel.SteeringAngle(), 1.0f, 0.01f) << "further on, it holds";
    // The finger is still some 168 degrees from the top, far past the lock, yet the value must
    // fall. Travel beyond the lock is therefore not stored up to be unwound first.
    wheel.UpdatePressedDown(At(wheel, 0.6f, 0.02f));
    EXPECT_LT(wheel.SteeringAngle(), 1.0f) << "turning back lowers the lock at once";
    wheel.PressUp(At(wheel, 0.6f, 0.02f));
    Frames(30, 0.05);
    EXPECT_LT(std::abs(wheel.SteeringAngle()), 0.01f);
    wheel.SetSteeringAngle(-3.0f);
    EXPECT_EQ(wheel.SteeringAngle(), -1.0f);
}

TEST_F(TouchControlsTest, TheSliderSnapsToWholeValuesHalvesToEvenAndKeepsToItsEnds) {
    auto& slider = Make<Gui::Slider>({6.0f, 1.0f, 0.0f});
    Platform::SceneObject& text = World().CreateObject("Value", &slider.Owner());
    // Attached after the slider woke, so the label is first checked once a drag has set a value.
    slider.ValueText = &text.AddComponent<Platform::TextMesh>();
    int raised = 0;
    slider.OnValueChanged.Subscribe([&](float) { ++raised; });
    slider.PressDown(At(slider, 0.3f, 0.5f));
    slider.UpdatePressedDown(At(slider, 0.3f, 0.5f));
    EXPECT_FLOAT_EQ(slider.Value(), 4.0f) << "1 + 9 x 0.3 = 3.7";
    // Taken from the snapped value, not from the finger: (4 - 1) / 9 is a third, where the finger
    // stands at 0.3.
    EXPECT_NEAR(slider.NormalizedValue(), 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(slider.ValueText->Text, "4.00");
    struct Case {
        float Set, Value;
    };
    // 2.5 goes down to 2 and 3.5 up to 4, the even neighbour each time. 20 and -5 are cut to the
    // ends, 10 and 1.
    for (Case c : {Case{3.4f, 3.0f}, Case{7.6f, 8.0f}, Case{2.5f, 2.0f}, Case{3.5f, 4.0f}, Case{20.0f, 10.0f},
                   Case{-5.0f, 1.0f}}) {
        slider.SetValue(c.Set);
        EXPECT_FLOAT_EQ(slider.Value(), c.Value) << c.Set;
    }
    slider.SetValue(10.0f);
    // The press and drag together count one, the six cases six, and the call above one more.
    EXPECT_EQ(raised, 8) << "raised on every call, changed or not";
    slider.UpdatePressedDown(At(slider, -0.5f, 0.5f));
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f) << "left of it, the minimum";
    slider.RoundValue = false;
    slider.UpdatePressedDown(At(slider, 0.3f, 0.5f));
    EXPECT_NEAR(slider.Value(), 3.7f, 0.05f);
    // With equal ends the span is zero, and the normalized value must come out as 0 instead of a
    // division by zero.
    slider.MinValue = slider.MaxValue = 5.0f;
    slider.SetValue(7.0f);
    EXPECT_EQ(slider.NormalizedValue(), 0.0f);
}

}  // namespace
}  // namespace Velmora::Testing
