/*
 * Checks how a VmPlayer turns on-screen buttons, keys and tilt into the inputs of the car it
 * drives in a running match. Each test goes through Play, which starts the match and fills mode
 * and player; it then sets a button's down flag or queues device input, advances some frames and
 * reads the outcome from the player, the car or both. The player's motor value is a sum that may
 * pass 1, while the car holds what is left after its own limit.
 */
#include "game/gameplay/VmPlayer.h"

#include "MatchFixture.h"
#include "game/gameplay/modes/DestructionDerbyGameMode.h"
#include "game/management/PlayerProfile.h"
#include "platform/scene/Clock.h"

namespace Velmora::Testing {
namespace {

using Gameplay::DestructionDerbyGameMode;
using Gameplay::VmPlayer;
using Management::TouchInputMode;

/// The player at the wheel of a match without a countdown, with the touch controls of a profile's mode.
class VmPlayerTest : public MatchFixture {
protected:
    // The profile's mode, the spawn points, the drivers, the mission and the countdown switch on
    // the mode's template are all set before StartMode. The pointers mode and player are null
    // until it has run.
    void Play(TouchInputMode touchMode) {
        Management::PlayerProfile::Instance()->SetInputTouchMode(touchMode);
        AddSpawnPoints(2);
        AddDrivers({FirstCar});
        UseMission(1);
        ModeTemplate<DestructionDerbyGameMode>().UseCountdown = false;
        mode = &StartMode<DestructionDerbyGameMode>();
        player = TessaroEngine::Gameplay::WorldManager::Instance()->GetPlayer<VmPlayer>(0);
        ASSERT_NE(player, nullptr);
        ASSERT_EQ(player->Car(), mode->PlayerCar());
        Frames(1);
    }
    // The button is named by a pointer to its field, so one helper serves the whole HUD. It
    // dereferences mode and the HUD, so Play must come first.
    TessaroEngine::Input::UiInputButton& Button(
        Platform::Ref<TessaroEngine::Input::UiInputButton> Gui::CarHudPart::* b) {
        return *(mode->HudCar()->*b);
    }

    DestructionDerbyGameMode* mode = nullptr;
    VmPlayer* player = nullptr;
};

TEST_F(VmPlayerTest, SteeringRampsTowardTheWishAndSnapsBackOnRelease) {
    Play(TouchInputMode::ArrowPedals);
    player->SteerSensitivity = 4.0f;
    Button(&Gui::CarHudPart::ButtonArrowLeft).IsDown = true;
    Frames(12);
    // Twelve frames give 0.96, which is 0.08 a frame: 4 per second times 0.02 s. Two more would
    // reach 1.12 and are held at 1.
    EXPECT_NEAR(player->FinalSteerInput, -0.96f, 1e-4f);
    Frames(2);
    EXPECT_EQ(player->FinalSteerInput, -1.0f) << "full left after 0.25 s, and no further";
    EXPECT_EQ(mode->PlayerCar()->SteerInput(), -1.0f);
    Button(&Gui::CarHudPart::ButtonArrowLeft).IsDown = false;
    Frames(1);
    // A ramp back would still stand near -0.92 after one frame.
    EXPECT_EQ(player->FinalSteerInput, 0.0f);
}

TEST_F(VmPlayerTest, SourcesAddUpAndTheCarClampsThem) {
    Play(TouchInputMode::ArrowPedals);
    Button(&Gui::CarHudPart::ButtonPedalAccel).IsDown = true;
    Button(&Gui::CarHudPart::ButtonPedalReverse).IsDown = true;  // accelerate wins
    Button(&Gui::CarHudPart::ButtonNitro).IsDown = true;
    app->GetInput().QueueKey(Platform::Key::W, true);
    app->GetInput().QueueKey(Platform::Key::Space, true);
    Frames(2);
    // The pedal and the W key add 1 each. If the held reverse pedal counted as well, the sum would
    // be 1.
    EXPECT_EQ(player->MotorInput, 2.0f);
    EXPECT_EQ(mode->PlayerCar()->MotorInput(), 1.0f);
    EXPECT_EQ(mode->PlayerCar()->NitroInput(), 1);
}

TEST_F(VmPlayerTest, TiltSteersOnlyInTheTiltModeAboveTheDeadZone) {
    struct Case {
        TouchInputMode Mode;
        float Tilt;  ///< g
        float Wish;
    };
    // The wish is twice the tilt, limited to 1: 0.06 gives 0.12 and 0.9 gives 1. The dead zone is
    // a threshold and is not subtracted, otherwise 0.06 would give far less.
    for (const Case& c :
         {Case{TouchInputMode::AccelerometerSliders, 0.05f, 0.0f},
          Case{TouchInputMode::AccelerometerSliders, 0.06f, 0.12f},
          Case{TouchInputMode::AccelerometerSliders, -0.06f, -0.12f},
          Case{TouchInputMode::AccelerometerSliders, 0.9f, 1.0f}, Case{TouchInputMode::ArrowPedals, 0.3f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << "tilt " << c.Tilt);
        // The match starts once, in the first case. Later cases change the profile under the
        // running player, who has to follow the new mode.
        if (!mode) Play(c.Mode);
        Management::PlayerProfile::Instance()->SetInputTouchMode(c.Mode);
        app->GetInput().QueueAcceleration({c.Tilt, 0.0f, 0.0f});
        Frames(1);
        EXPECT_NEAR(player->SteerInput, c.Wish, 1e-5f);
    }
}

TEST_F(VmPlayerTest, TheTiltModeIgnoresTheArrowsButNotTheKeyboard) {
    Play(TouchInputMode::AccelerometerSliders);
    Button(&Gui::CarHudPart::ButtonArrowRight).IsDown = true;
    Frames(1);
    EXPECT_EQ(player->SteerInput, 0.0f);
    app->GetInput().QueueKey(Platform::Key::D, true);
    Frames(2);
    EXPECT_EQ(player->SteerInput, 1.0f);
}

TEST_F(VmPlayerTest, EveryFrameStartsFromClearedInputsBrakeIncluded) {
    Play(TouchInputMode::ArrowPedals);
    Cars::DerbyCar& car = *mode->PlayerCar();
    // The car's own rule holds a full brake for a wish against the travel; the next frame lets it go.
    car.SetBrakeInput(1.0f);
    Frames(1);
    EXPECT_EQ(car.BrakeInput(), 0.0f);
    // A disabled controller leaves the car with nothing every frame.
    Button(&Gui::CarHudPart::ButtonPedalAccel).IsDown = true;
    Button(&Gui::CarHudPart::ButtonArrowRight).IsDown = true;
    Frames(5);
    // Proves that the car was being driven, without which the zeros below would show nothing. The
    // buttons stay down while the player is disabled.
    ASSERT_EQ(car.MotorInput(), 1.0f);
    player->SetEnabled(false);
    Frames(5);
    EXPECT_EQ(car.MotorInput(), 0.0f);
    EXPECT_EQ(car.SteerInput(), 0.0f);
    EXPECT_EQ(car.NitroInput(), 0);
}

}  // namespace
}  // namespace Velmora::Testing
