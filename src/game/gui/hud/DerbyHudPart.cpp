/*
 * Turns the values a game mode pushes in into texts, fades and pulses on the derby HUD.
 * SetDisplayMode picks the visible groups, and SetScoreTracker connects a tracker whose events
 * come back through SetScore and SetScoreBuffer while OnFrame advances it. The effects run as
 * routines on this part, so the methods that start them first check that it is active. The lap
 * time fade and the score roll keep their handles, because a new run has to replace the old one
 * rather than write against it.
 */
#include "game/gui/hud/DerbyHudPart.h"

#include <cmath>
#include <cstdio>

#include "engine/gameplay/GameMode.h"
#include "engine/gui/MenuManager.h"
#include "engine/tools/MotionTools.h"
#include "game/cars/DerbyCar.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "game/gameplay/score/ScoreTracker.h"
#include "game/gui/hud/CarHealthIndicator.h"
#include "game/gui/hud/CarHudPart.h"
#include "game/gui/hud/CollisionFeedbackDisplay.h"
#include "game/gui/hud/CountdownHudPart.h"
#include "game/gui/hud/DerbyHudPart.h"
#include "game/gui/hud/Minimap.h"
#include "game/gui/widgets/BoostBar.h"
#include "platform/math/Math.h"
#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Velmora::Gui {

using namespace Platform;
using TessaroEngine::Gui::GuiComponent;
using TessaroEngine::Gui::MenuManager;
using TessaroEngine::Tools::MotionTools;
using TessaroEngine::Tools::TextMeshTools;

namespace {

constexpr Vector3 ScoreBufferPulseScale{0.75f, 0.75f, 0.75f};

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void DerbyHudPart::Describe(Fields<DerbyHudPart>& fields) {
    fields.Add("CarHealthIndicator", &DerbyHudPart::CarHealthIndicator)
        .Add("Minimap", &DerbyHudPart::Minimap)
        .Add("CollisionFeedbackDisplay", &DerbyHudPart::CollisionFeedbackDisplay)
        .Add("NotificationSmashAll", &DerbyHudPart::NotificationSmashAll)
        .Add("HealthBar", &DerbyHudPart::HealthBar)
        .Add("ArmorBar", &DerbyHudPart::ArmorBar)
        .Add("HealthText", &DerbyHudPart::HealthText)
        .Add("RaceDetailsRoot", &DerbyHudPart::RaceDetailsRoot)
        .Add("DestructionDetailsRoot", &DerbyHudPart::DestructionDetailsRoot)
        .Add("TextRaceLap", &DerbyHudPart::TextRaceLap)
        .Add("TextRacePosition", &DerbyHudPart::TextRacePosition)
        .Add("TextDestructionPosition", &DerbyHudPart::TextDestructionPosition)
        .Add("BoostBar", &DerbyHudPart::BoostBar)
        .Add("ButtonSwitchCamera", &DerbyHudPart::ButtonSwitchCamera)
        .Add("ButtonPause", &DerbyHudPart::ButtonPause)
        .Add("LapTimeRoot", &DerbyHudPart::LapTimeRoot)
        .Add("SpriteRendererLapTime", &DerbyHudPart::SpriteRendererLapTime)
        .Add("TextLapTime", &DerbyHudPart::TextLapTime)
        .Add("ScoreRoot", &DerbyHudPart::ScoreRoot)
        .Add("TextScore", &DerbyHudPart::TextScore)
        .Add("TextScoreBuffer", &DerbyHudPart::TextScoreBuffer)
        .Add("TextWave", &DerbyHudPart::TextWave)
        .Add("LapTimePulsateTime", &DerbyHudPart::LapTimePulsateTime)
        .Add("LapTimeTargetScale", &DerbyHudPart::LapTimeTargetScale);
}

std::string DerbyHudPart::FormatLapTime(float seconds) {
    // Negative, infinite and NaN times are shown as zero.
    double clamped = std::isfinite(seconds) && seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
    // Rounding once to whole milliseconds, before the split, lets the carry reach every field:
    // 59.9996 s becomes 60000 ms and reads "01:00.000", where rounding the fraction alone would
    // give 1000 milliseconds.
    long long totalMilliseconds = std::llround(clamped * 1000.0);
    // 3675 s is 61 minutes and 15 seconds; the remainder by 60 leaves minute 1, so the text is
    // "01:15.000".
    int minutes = static_cast<int>((totalMilliseconds / 60000) % 60);
    int wholeSeconds = static_cast<int>((totalMilliseconds / 1000) % 60);
    int milliseconds = static_cast<int>(totalMilliseconds % 1000);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d.%03d", minutes, wholeSeconds, milliseconds);
    return text;
}

void DerbyHudPart::OnCreate() { EnsureInitialized(); }

// Runs its setup once, whether OnCreate or an earlier call from a setter gets here first. The
// second flag turns away a call that comes back in while the setup is still under way.
void DerbyHudPart::EnsureInitialized() {
    if (hasInitialized || isInitializing) return;
    isInitializing = true;
    SetActive(ScoreRoot, false);
    // This scale is the resting size that pulses start from and return to, so it has to be read
    // before a pulse changes it.
    if (LapTimeRoot) lapTimeDefaultScale = LapTimeRoot->LocalScale();
    if (ButtonSwitchCamera) ButtonSwitchCamera->OnClicked.Subscribe(this, &DerbyHudPart::OnButtonSwitchCameraClicked);
    if (ButtonPause) ButtonPause->OnClicked.Subscribe(this, &DerbyHudPart::OnButtonPauseClicked);
    if (TextScore) TextScore->Text = "0";
    if (TextScoreBuffer) TextScoreBuffer->Text.clear();
    isInitializing = false;
    hasInitialized = true;
}

void DerbyHudPart::OnDestroy() {
    if (ButtonSwitchCamera) ButtonSwitchCamera->OnClicked.UnsubscribeAll(this);
    if (ButtonPause) ButtonPause->OnClicked.UnsubscribeAll(this);
}

void DerbyHudPart::SetDisplayMode(DisplayMode mode) {
    EnsureInitialized();
    displayMode = mode;
    // Endless turns both detail groups off and leaves only the wave text of the objects switched
    // here. SetDestructionPositionEnabled can change the destruction group afterwards.
    SetActive(DestructionDetailsRoot, mode == DisplayMode::Destruction);
    SetActive(RaceDetailsRoot, mode == DisplayMode::Race);
    if (TextLapTime) TextLapTime->Owner().SetActive(mode == DisplayMode::Race);
    if (TextWave) TextWave->Owner().SetActive(mode == DisplayMode::Endless);
    // Even in a race the lap time starts transparent; its object is active, but it takes a fade to
    // make it visible.
    SetLapTimeAlpha(0.0f);
}

void DerbyHudPart::SetDestructionPositionEnabled(bool enabled) { SetActive(DestructionDetailsRoot, enabled); }

void DerbyHudPart::SetScoreEnabled(bool enabled) {
    // The setup hides ScoreRoot, so it has to come first: run later from OnCreate, it would hide a
    // score area that was already enabled.
    EnsureInitialized();
    SetActive(ScoreRoot, enabled);
}

void DerbyHudPart::SetLap(int value) {
    lap = value;
    UpdateLapInfo();
}

void DerbyHudPart::SetTotalLaps(int value) {
    totalLaps = value;
    UpdateLapInfo();
}

void DerbyHudPart::UpdateLapInfo() {
    if (TextRaceLap) TextRaceLap->Text = std::to_string(lap) + "   " + std::to_string(totalLaps);
}

void DerbyHudPart::SetLapTime(float seconds) {
    if (TextLapTime) TextLapTime->Text = FormatLapTime(seconds);
}

void DerbyHudPart::FadeInLapTime(float seconds) {
    if (!IsActiveAndEnabled()) return;
    SetLapTime(seconds);
    // Two fades would both write the same alpha in each frame, so the running one is stopped
    // first. The new one goes on from the alpha that was reached.
    if (lapTimeFadeRoutine.IsRunning()) StopRoutine(lapTimeFadeRoutine);
    lapTimeFadeRoutine = StartRoutine(FadeLapTime(0.0f, 1.0f, LapTimeFadeTime));
}

void DerbyHudPart::FadeOutLapTime(float seconds) {
    if (!IsActiveAndEnabled()) return;
    SetLapTime(seconds);
    // The pulse changes only the scale and the fade only the alpha, so both can run at once. The
    // fade waits 1.5 s and then takes 0.3 s, which makes the time vanish about 1.8 s after the
    // call.
    StartRoutine(LapTimePulse());
    if (lapTimeFadeRoutine.IsRunning()) StopRoutine(lapTimeFadeRoutine);
    lapTimeFadeRoutine = StartRoutine(FadeLapTime(LapTimeFadeOutDelay, 0.0f, LapTimeFadeTime));
}

void DerbyHudPart::TestLapTimePulsate() {
    if (IsActiveAndEnabled()) StartRoutine(LapTimePulse());
}

void DerbyHudPart::SetLapTimeAlpha(float alpha) {
    lapTimeAlpha = alpha;
    if (TextLapTime) TextLapTime->Color.a = alpha;
    if (SpriteRendererLapTime) SpriteRendererLapTime->Color.a = alpha;
}

void DerbyHudPart::SetLapTimeScale(float t) {
    // A t of 0 gives the resting scale and 1 the target; values outside that range are followed
    // too, not cut off.
    if (LapTimeRoot) LapTimeRoot->SetLocalScale(Math::LerpUnclamped(lapTimeDefaultScale, LapTimeTargetScale, t));
}

Routine DerbyHudPart::FadeLapTime(float delay, float endAlpha, float fadeTime) {
    if (delay > 0.0f) co_await Seconds(delay);
    // Read after the delay, so the fade starts from the alpha shown at that moment.
    float start = lapTimeAlpha;
    float clock = 0.0f;
    // A fade time of zero skips the loop, and with it the division, and goes straight to the end
    // value.
    while (clock < fadeTime) {
        SetLapTimeAlpha(Math::Lerp(start, endAlpha, clock / fadeTime));
        co_await NextFrame();
        clock += Time().DeltaTime();
    }
    // The loop ends without drawing the last step, so the exact end value is written here.
    SetLapTimeAlpha(endAlpha);
}

Routine DerbyHudPart::LapTimePulse() {
    MotionTools::Callback feed = [this](float t) { SetLapTimeScale(t); };
    co_await MotionTools::PulsateOnce(LapTimePulsateTime, feed);
    // Puts the resting scale back, whatever value the pulse fed last.
    SetLapTimeScale(0.0f);
}

void DerbyHudPart::FadeSmashAllCars() {
    if (!NotificationSmashAll) return;
    // A hidden HUD (a cutscene plays over the countdown) runs no routine: the notice is simply gone when it returns.
    if (IsActiveAndEnabled())
        StartRoutine(SmashAllFade());
    else
        NotificationSmashAll->Color.a = 0.0f;
}

Routine DerbyHudPart::SmashAllFade() {
    float clock = 0.0f;
    // The notice is tested on each pass because it may go away while the routine waits. At 0.25 s
    // of the 0.5 s its alpha is 1 - 0.5 = 0.5.
    while (clock < SmashAllFadeTime && NotificationSmashAll) {
        NotificationSmashAll->Color.a = 1.0f - clock / SmashAllFadeTime;
        co_await NextFrame();
        clock += Time().DeltaTime();
    }
    if (NotificationSmashAll) NotificationSmashAll->Color.a = 0.0f;
}

void DerbyHudPart::SetScore(int score) {
    if (!TextScore) return;
    // Stopped before the hidden case is handled as well, or an older roll could later write over
    // the new number.
    if (scoreRollRoutine.IsRunning()) StopRoutine(scoreRollRoutine);
    // Hidden (a cutscene or a menu is up), the number is written at once.
    if (!Owner().ActiveInHierarchy()) {
        TextScore->Text = std::to_string(score);
        return;
    }
    scoreRollRoutine = StartRoutine(TextMeshTools::RollCounter(TextScore, score, ScoreRollTime));
}

void DerbyHudPart::SetScoreBufferText(const std::string& text) {
    if (!TextScoreBuffer) return;
    // The text is written even while the HUD is hidden; only the pulse is left out.
    TextScoreBuffer->Text = text;
    if (Owner().ActiveInHierarchy())
        StartRoutine(
            TextMeshTools::Pulsate(TextScoreBuffer, Vector3(1.0f), ScoreBufferPulseScale, ScoreBufferPulseTime));
}

void DerbyHudPart::SetScoreTracker(std::shared_ptr<Gameplay::ScoreTracker> tracker) {
    SetScoreEnabled(true);
    if (!tracker) return;
    // Held weakly: the HUD does not keep the tracker alive, and each use locks it first and does
    // nothing once it is gone.
    scoreTracker = tracker;
    tracker->OnScoreChanged.Subscribe(this, &DerbyHudPart::SetScore);
    tracker->OnScoreBufferChanged.Subscribe(this, &DerbyHudPart::SetScoreBuffer);
    // The multiplier shares the buffer's handler, which ignores its argument and asks the tracker
    // for the whole text again.
    tracker->OnMultiplierChanged.Subscribe(this, &DerbyHudPart::SetScoreBuffer);
}

void DerbyHudPart::SetScoreBuffer(int /*buffer*/) {
    if (auto tracker = scoreTracker.lock()) SetScoreBufferText(tracker->GetScoreBufferText());
}

void DerbyHudPart::OnFrame() {
    // Comes before the menu check below, so the tracker is still advanced on frames when a menu is
    // open.
    if (auto tracker = scoreTracker.lock()) tracker->UpdateScore(Time().DeltaTime());
    MenuManager* menus = MenuManager::Instance();
    if (!menus || menus->ActiveMenu()) return;
    // One release is one back: a menu that closed on this release has taken it, and the pause menu stays shut.
    if (TessaroEngine::Gui::Menu::ConsumeBackKey()) menus->ActivatePauseMenu();
}

void DerbyHudPart::OnButtonSwitchCameraClicked(GuiComponent&) {
    auto* modes = TessaroEngine::Gameplay::GameModeManager::Instance();
    // The click has no effect when no DerbyGameMode is found.
    if (auto* derby = modes ? modes->GetGameMode<Gameplay::DerbyGameMode>() : nullptr) derby->SwitchCamera();
}

void DerbyHudPart::OnButtonPauseClicked(GuiComponent&) {
    if (MenuManager* menus = MenuManager::Instance()) menus->ActivatePauseMenu();
}

}  // namespace Velmora::Gui
