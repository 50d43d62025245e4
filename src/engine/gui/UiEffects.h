#pragma once

// Timed effects for the canvas UI: fades of a graphic in, out, or in and out while scaling it, pulses of its scale,
// and fades of a button in or out while switching it interactable. An effect aimed at an object runs as that
// object's single UI routine (GuiManager::StartUiRoutine): a new effect on it stops the running one, and destroying
// the object stops it. Every effect also exists as a bare routine that reports its values to a callback. Fades and
// pulses follow scaled time; a duration of 0 ends at once on the end value.

#include <functional>
#include <string>

#include "platform/canvas/Button.h"
#include "platform/canvas/Graphic.h"
#include "platform/math/Curve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Routine.h"

namespace TessaroEngine::Gui {

class UiEffects {
public:
    using Vector3 = Platform::Vector3;
    using FadeUpdateHandler = std::function<void(float alpha, Vector3 scale)>;
    using FadeCompletionHandler = std::function<void()>;
    using PulsateUpdateHandler = std::function<void(Vector3 scale)>;
    using PulsateCompletionHandler = std::function<void()>;

    /// Bit flags; the in-and-out fades pass both.
    enum FadeMode { FadeInMode = 1, FadeOutMode = 2 };
    enum class ButtonFadeMode { FadeIn = 0, FadeOut = 1 };

    static void FadeIn(Platform::Graphic& graphic, float duration, FadeCompletionHandler completion = {});
    static void FadeIn(Platform::Graphic& graphic, float duration, Vector3 startScale,
                       FadeCompletionHandler completion = {});
    static Platform::Routine FadeIn(float duration, Vector3 startScale, FadeUpdateHandler update,
                                    FadeCompletionHandler completion = {});
    static void FadeOut(Platform::Graphic& graphic, float duration, FadeCompletionHandler completion = {});
    static void FadeOut(Platform::Graphic& graphic, float duration, Vector3 endScale,
                        FadeCompletionHandler completion = {});
    static Platform::Routine FadeOut(float duration, Vector3 endScale, FadeUpdateHandler update,
                                     FadeCompletionHandler completion = {});
    static void FadeInOut(Platform::Graphic& graphic, float duration, float stayTime,
                          FadeCompletionHandler completion = {});
    static void FadeInOut(Platform::Graphic& graphic, float inTime, float outTime, float stayTime, Vector3 startScale,
                          Vector3 endScale, FadeCompletionHandler completion = {});
    static Platform::Routine FadeInOut(float inTime, float outTime, float stayTime, Vector3 startScale,
                                       Vector3 endScale, FadeUpdateHandler update,
                                       FadeCompletionHandler completion = {});
    static void Fade(Platform::Graphic& graphic, float inTime, float outTime, float stayTime, Vector3 startScale,
                     Vector3 endScale, int mode, FadeCompletionHandler completion = {});
    /// The general fade: in, stay, out, each phase as the mode asks, then the completion.
    static Platform::Routine Fade(float inTime, float outTime, float stayTime, Vector3 startScale, Vector3 endScale,
                                  int mode, FadeUpdateHandler update, FadeCompletionHandler completion);

    static void Pulsate(Platform::Graphic& graphic, float timePerWave, float waves, Vector3 maximumScale,
                        PulsateCompletionHandler completion = {});
    /// Waves from scale 1 to the maximum and back; infinitely many waves pulse until stopped. The completion runs
    /// after the last of a finite number of waves.
    static Platform::Routine Pulsate(float timePerWave, float waves, Vector3 maximumScale, PulsateUpdateHandler update,
                                     PulsateCompletionHandler completion = {});

    /// Fades out an interactable button that should be hidden, fades in a non-interactable one that should be shown;
    /// the button's object is switched on in every case.
    static void FadeButton(Platform::Button& button, bool shouldBeVisible, float fadeSpeed);
    static void FadeButton(Platform::Button& button, ButtonFadeMode mode, float fadeSpeed);
    static Platform::Routine UpdateButtonFade(Platform::Ref<Platform::Button> button, ButtonFadeMode mode,
                                              float fadeSpeed);

    /// (sin(2 pi x - pi / 2) + 1) / 2: 0 at 0, 1 at 0.5, 0 at 1.
    static float RiseFall(float x);
    /// Calls back r(x0 + e / T) each frame while e < T n, then once r(x0 + n).
    static Platform::Routine TimedCurve(float x0, float timePerWave, float waves, std::function<void(float)> callback);
};

/// A short clip for a GUI animation: a length, and curves over it for the object's scale and alpha.
class GuiClip : public Platform::Object {
public:
    float Length = 0.5f;    ///< seconds
    Platform::Curve Scale;  ///< uniform local scale; empty: left alone
    Platform::Curve Alpha;  ///< canvas group alpha; empty: left alone
    static void Describe(Platform::Fields<GuiClip>& fields);
    void Sample(Platform::SceneObject& object, float time) const;
};

/// Plays an enter clip when its object is switched on and a leave clip before it is switched off.
class GuiAnimation : public Platform::Component {
public:
    Platform::Ref<GuiClip> EnterAnimation;
    Platform::Ref<GuiClip> LeaveAnimation;
    float AnimationSpeed = 1.0f;
    bool ReverseEnter = false;
    bool ReverseLeave = false;
    using AnimationFinishedHandler = Platform::Event<>;

    AnimationFinishedHandler OnEnterAnimationFinishedEvent;
    AnimationFinishedHandler OnLeaveAnimationFinishedEvent;

    static void Describe(Platform::Fields<GuiAnimation>& fields);

    void Enable();
    void Disable();
    void SetEnabledAnimated(bool enabled) { enabled ? Enable() : Disable(); }
    void PlayAnimation(const std::string& name, const GuiClip& clip, bool reverse);
    /// The clip playing and its time, seconds (none: empty name).
    const std::string& PlayingName() const { return playingName; }
    float PlayingTime() const { return playingTime; }

private:
    Platform::Routine Play(Platform::Ref<GuiClip> clip, float speed, float start);
    Platform::Routine OnEnterAnimationFinished();
    Platform::Routine OnLeaveAnimationFinished();

    Platform::RoutineHandle player;
    Platform::RoutineHandle waiter;
    std::string playingName;
    float playingTime = 0.0f;
};

}  // namespace TessaroEngine::Gui
