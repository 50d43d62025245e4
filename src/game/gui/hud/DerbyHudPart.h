#pragma once

#include <memory>
#include <string>

#include "engine/gui/Bar.h"
#include "engine/gui/Button.h"
#include "engine/gui/HudManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/text/TextMesh.h"

namespace Velmora::Gameplay {
class ScoreTracker;
}

namespace Velmora::Gui {

class CarHealthIndicator;
class CollisionFeedbackDisplay;
class LegacyBoostBar;
class Minimap;

/// The heads-up display of every derby event: the player's health and armour, the race texts (lap, place, lap
/// time), the cars left, the endless wave and score, and the buttons for pause and camera. It holds no rules: the
/// derby modes choose a display mode and push values into it. The minimap, the opponents' health markers, the hit
/// strip and the boost strip are its children.
class DerbyHudPart : public TessaroEngine::Gui::HudPart {
public:
    enum class DisplayMode { Race = 0, Destruction = 1, Endless = 2 };

    Platform::Ref<Gui::CarHealthIndicator> CarHealthIndicator;
    Platform::Ref<Gui::Minimap> Minimap;
    Platform::Ref<Gui::CollisionFeedbackDisplay> CollisionFeedbackDisplay;
    Platform::Ref<Platform::SpriteRenderer> NotificationSmashAll;
    Platform::Ref<TessaroEngine::Gui::Bar> HealthBar;
    Platform::Ref<TessaroEngine::Gui::Bar> ArmorBar;
    Platform::Ref<Platform::TextMesh> HealthText;
    Platform::Ref<Platform::SceneObject> RaceDetailsRoot;
    Platform::Ref<Platform::SceneObject> DestructionDetailsRoot;
    Platform::Ref<Platform::TextMesh> TextRaceLap;
    Platform::Ref<Platform::TextMesh> TextRacePosition;
    Platform::Ref<Platform::TextMesh> TextDestructionPosition;
    Platform::Ref<Gui::LegacyBoostBar> BoostBar;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonSwitchCamera;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonPause;
    Platform::Ref<Platform::SceneObject> LapTimeRoot;
    Platform::Ref<Platform::SpriteRenderer> SpriteRendererLapTime;
    Platform::Ref<Platform::TextMesh> TextLapTime;
    Platform::Ref<Platform::SceneObject> ScoreRoot;
    Platform::Ref<Platform::TextMesh> TextScore;
    Platform::Ref<Platform::TextMesh> TextScoreBuffer;
    Platform::Ref<Platform::TextMesh> TextWave;

    float LapTimePulsateTime = 1.0f;                         ///< seconds a pulse wave
    Platform::Vector3 LapTimeTargetScale{1.0f, 1.0f, 1.0f};  ///< the lap time's local scale at the top of a pulse

    static constexpr float LapTimeFadeTime = 0.3f;       ///< seconds
    static constexpr float LapTimeFadeOutDelay = 1.5f;   ///< seconds the finished lap stays readable
    static constexpr float SmashAllFadeTime = 0.5f;      ///< seconds
    static constexpr float ScoreRollTime = 0.5f;         ///< seconds
    static constexpr float ScoreBufferPulseTime = 0.3f;  ///< seconds

    static void Describe(Platform::Fields<DerbyHudPart>& fields);

    /// "mm:ss.fff": minutes and seconds of the hour, always three digits of milliseconds (hours are dropped).
    static std::string FormatLapTime(float seconds);

    void SetDisplayMode(DisplayMode mode);
    DisplayMode CurrentDisplayMode() const { return displayMode; }
    void SetDestructionPositionEnabled(bool enabled);
    void SetScoreEnabled(bool enabled);
    /// The endless mode's score: rolls the shown number to the new score.
    void SetScore(int score);
    /// The endless mode's pending points ("+40", "+40 x3", or empty), with a pulse.
    void SetScoreBufferText(const std::string& text);
    /// Shows the score area and follows the tracker's score and buffer; the part drives the tracker's flush each
    /// frame while it is shown.
    void SetScoreTracker(std::shared_ptr<Gameplay::ScoreTracker> tracker);
    Gameplay::ScoreTracker* ScoreTracker() const { return scoreTracker.lock().get(); }
    /// Writes the tracker's buffer text (the value itself is read from the tracker).
    void SetScoreBuffer(int buffer);

    int Lap() const { return lap; }
    void SetLap(int value);
    int TotalLaps() const { return totalLaps; }
    void SetTotalLaps(int value);
    void UpdateLapInfo();

    void SetLapTime(float seconds);
    /// Both do nothing while the part is not active in the scene.
    void FadeInLapTime(float seconds);
    void FadeOutLapTime(float seconds);
    void FadeSmashAllCars();

    void Initialize() { EnsureInitialized(); }
    void EnsureInitialized();

    void TestLapTimePulsate();
    void TestFadeInLapCompleted() { FadeInLapTime(75.0f); }
    void TestFadeOutLapCompleted() { FadeOutLapTime(75.0f); }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnButtonSwitchCameraClicked(TessaroEngine::Gui::GuiComponent& sender);
    void OnButtonPauseClicked(TessaroEngine::Gui::GuiComponent& sender);
    void SetLapTimeAlpha(float alpha);
    void SetLapTimeScale(float t);
    Platform::Routine FadeLapTime(float delay, float endAlpha, float fadeTime);
    Platform::Routine LapTimePulse();
    Platform::Routine SmashAllFade();

    bool hasInitialized = false;
    bool isInitializing = false;
    DisplayMode displayMode = DisplayMode::Destruction;
    Platform::RoutineHandle scoreRollRoutine;
    std::weak_ptr<Gameplay::ScoreTracker> scoreTracker;
    Platform::RoutineHandle lapTimeFadeRoutine;
    int lap = 0;
    int totalLaps = 0;
    float lapTimeAlpha = 0.0f;
    Platform::Vector3 lapTimeDefaultScale{1.0f, 1.0f, 1.0f};
};

}  // namespace Velmora::Gui
