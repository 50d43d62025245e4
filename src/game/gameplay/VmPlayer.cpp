/*
 * Gathers touch, tilt and keyboard input into one motor, steer and nitro wish per update and hands
 * the result to the player's car. UpdateInput clears the previous wish, lets the three sources
 * write into the shared input fields in a fixed order, then moves the smoothed steering towards
 * the wish. Steering sensitivity comes from the player profile and follows its changes while the
 * player exists.
 */
#include "game/gameplay/VmPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TessaroCore.h"
#include "game/cars/DerbyCar.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "game/gui/hud/CarHudPart.h"
#include "game/management/PlayerProfile.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/scene/Clock.h"

namespace Velmora::Gameplay {

namespace {

constexpr float SteerWishEpsilon = 0.0001f;

bool Held(const Platform::Ref<TessaroEngine::Input::UiInputButton>& button) { return button && button->IsDown; }

const Platform::Input* CurrentInput() {
    Platform::Application* app = Platform::Application::Current();
    return app ? &app->GetInput() : nullptr;
}

// Without a profile the arrow buttons are used, so touch control still works.
Management::TouchInputMode CurrentTouchMode() {
    Management::PlayerProfile* profile = Management::PlayerProfile::Instance();
    return profile ? profile->TouchInputMode() : Management::TouchInputMode::ArrowPedals;
}

}  // namespace

void VmPlayer::Describe(Platform::Fields<VmPlayer>& fields) {
    fields.Add("AccelerationDeadzone", &VmPlayer::AccelerationDeadzone)
        .Add("AccelerationAngleMax", &VmPlayer::AccelerationAngleMax)
        .Add("SteerSensitivity", &VmPlayer::SteerSensitivity);
}

Cars::DerbyCar* VmPlayer::Car() const { return dynamic_cast<Cars::DerbyCar*>(GetControllable()); }

void VmPlayer::SetCar(Cars::DerbyCar* car) { SetControllable(car); }

void VmPlayer::OnCreate() {
    Player::OnCreate();
    if (Management::PlayerProfile* profile = Management::PlayerProfile::Instance()) {
        SteerSensitivity = profile->SteerSensitivity();
        profile->OnSteerSensitivityChanged.Subscribe(this, &VmPlayer::OnSteerSensitivityChanged);
    }
}

void VmPlayer::OnDestroy() {
    Player::OnDestroy();
    // During shutdown the profile is not touched at all. Otherwise the subscription must go, or
    // the profile would keep a handler for a destroyed player.
    if (TessaroEngine::Core::TessaroCore::IsShuttingDown()) return;
    if (Management::PlayerProfile* profile = Management::PlayerProfile::Instance())
        profile->OnSteerSensitivityChanged.Unsubscribe(this, &VmPlayer::OnSteerSensitivityChanged);
}

void VmPlayer::OnDisable() {
    Player::OnDisable();
    ResetInput();
}

// FinalSteerInput is left alone on purpose of the smoothing: UpdateInput calls this each time and
// needs the steering reached so far.
void VmPlayer::ResetInput() {
    MotorInput = 0.0f;
    SteerInput = 0.0f;
    NitroInput = 0;
    if (Cars::DerbyCar* car = Car()) car->ResetInput();
}

void VmPlayer::UpdateInput() {
    Cars::DerbyCar* car = Car();
    if (!car) return;
    ResetInput();
    // A disabled player has already had its car's input cleared above, and sends nothing new.
    if (!Enabled()) return;

    // The order matters: tilt assigns SteerInput while the keyboard adds to it, so running the
    // keyboard earlier would let tilt wipe out its steering.
    UpdateInputTouch();
    UpdateInputAccelerometer();
    UpdateInputKeyboard();

    if (std::abs(SteerInput) < SteerWishEpsilon) {
        FinalSteerInput = 0.0f;
    } else {
        // The wish's size caps the steering and its sign sets the direction of travel. With a wish
        // of 0.5, sensitivity 2 and a 0.02 s frame, steering grows by 0.04 per update from 0 and
        // stops at 0.5. If it stood at 1, the clamp brings it down to 0.5 at once.
        float limit = std::min(1.0f, std::abs(SteerInput));
        float direction = SteerInput > 0.0f ? 1.0f : -1.0f;
        FinalSteerInput =
            std::clamp(FinalSteerInput + direction * SteerSensitivity * Time().DeltaTime(), -limit, limit);
    }
    car->SetSteerInput(FinalSteerInput);
    car->SetMotorInput(MotorInput);
    car->SetNitroInput(NitroInput);
}

void VmPlayer::UpdateInputTouch() {
    DerbyGameMode* mode = DerbyGameMode::Instance();
    Gui::CarHudPart* hud = mode ? mode->HudCar() : nullptr;
    if (!hud) return;
    if (CurrentTouchMode() == Management::TouchInputMode::ArrowPedals) {
        // When both pedals are held, acceleration wins; likewise left wins over right below.
        if (Held(hud->ButtonPedalAccel))
            MotorInput += 1.0f;
        else if (Held(hud->ButtonPedalReverse))
            MotorInput -= 1.0f;
        if (Held(hud->ButtonArrowLeft))
            SteerInput -= 1.0f;
        else if (Held(hud->ButtonArrowRight))
            SteerInput += 1.0f;
    } else {
        if (Held(hud->ButtonPedalAccelGyro))
            MotorInput += 1.0f;
        else if (Held(hud->ButtonPedalReverseGyro))
            MotorInput -= 1.0f;
    }
    if (Held(hud->ButtonNitro)) NitroInput = 1;
}

void VmPlayer::UpdateInputAccelerometer() {
    if (CurrentTouchMode() != Management::TouchInputMode::AccelerometerSliders) return;
    const Platform::Input* input = CurrentInput();
    if (!input) return;
    // The angle sets how much tilt means full lock: at 45 the divisor is 0.5, so a reading of 0.25
    // steers by 0.5.
    float tilt = std::clamp(input->Acceleration().x / (AccelerationAngleMax / 90.0f), -1.0f, 1.0f);
    // Inside the dead zone SteerInput keeps its value. Beyond it the tilt is used unscaled, so
    // steering begins at the dead zone's edge, not at zero.
    if (std::abs(tilt) > AccelerationDeadzone) SteerInput = tilt;
}

void VmPlayer::UpdateInputKeyboard() {
    const Platform::Input* input = CurrentInput();
    if (!input) return;
    // Only the axis's sign counts, and it adds to touch input: a held accelerator pedal and a
    // negative axis cancel to 0.
    float vertical = input->GetAxis("Vertical");
    if (vertical > 0.0f)
        MotorInput += 1.0f;
    else if (vertical < 0.0f)
        MotorInput -= 1.0f;
    float horizontal = input->GetAxis("Horizontal");
    if (horizontal < 0.0f)
        SteerInput -= 1.0f;
    else if (horizontal > 0.0f)
        SteerInput += 1.0f;
    if (input->GetKey(Platform::Key::Space)) NitroInput = 1;
}

}  // namespace Velmora::Gameplay
