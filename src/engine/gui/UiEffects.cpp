/*
 * Builds fades and pulses from one sampled sine wave, and plays short scale and alpha clips on
 * objects. The graphic overloads wrap their target in a callback and hand a bare routine to
 * GuiManager; the bare routines turn the values of TimedCurve into alpha and scale. Button fades
 * skip the wave and ease a canvas group towards its target. GuiAnimation runs two routines side by
 * side, one sampling the clip and one timing its finish.
 */
#include "engine/gui/UiEffects.h"

#include <cmath>
#include <limits>

#include "engine/gui/GuiManager.h"
#include "platform/base/Log.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Gui {

using namespace Platform;

namespace {
constexpr float ButtonFadeDone = 0.01f;
constexpr float ReverseStartMargin = 0.01f;  ///< seconds before the end where a reversed clip starts
const Vector3 One(1.0f);
}  // namespace

// The shift by a quarter period starts the wave at its trough, so x from 0 to 0.5 only rises and
// 0.5 to 1 only falls; x = 0.25 gives 0.5.
float UiEffects::RiseFall(float x) { return (std::sin(2.0f * Math::Pi * x - Math::Pi / 2.0f) + 1.0f) / 2.0f; }

Routine UiEffects::TimedCurve(float x0, float timePerWave, float waves, std::function<void(float)> callback) {
    // A wave of no length has nothing to show but its end.
    if (timePerWave > 0.0f) {
        World* world = World::Current();
        float elapsed = 0.0f;
        while (elapsed < timePerWave * waves) {
            callback(RiseFall(x0 + elapsed / timePerWave));
            co_await NextFrame();
            elapsed += world ? world->Time.DeltaTime() : 0.0f;
        }
    }
    // Frames rarely land on the end, so the last value is computed from waves itself. An infinite
    // count is excluded because its sine is not a number.
    if (!std::isinf(waves)) callback(RiseFall(x0 + waves));
}

Routine UiEffects::Fade(float inTime, float outTime, float stayTime, Vector3 startScale, Vector3 endScale, int mode,
                        FadeUpdateHandler update, FadeCompletionHandler completion) {
    if (mode & FadeInMode) {
        std::function<void(float)> rise = [update, startScale](float v) { update(v, Math::Lerp(startScale, One, v)); };
        // Half a wave over twice the time: with inTime 0.3 the wave lasts 0.6 s, the loop stops at
        // 0.3 s, and after 0.15 s alpha is 0.5.
        co_await TimedCurve(0.0f, 2.0f * inTime, 0.5f, rise);
        update(1.0f, One);
    }
    // stayTime counts only when both phases are asked for; a lone fade goes straight to its
    // completion.
    if ((mode & FadeInMode) && (mode & FadeOutMode)) {
        update(1.0f, One);
        co_await Seconds(stayTime);
    }
    if (mode & FadeOutMode) {
        std::function<void(float)> fall = [update, endScale](float v) { update(v, Math::Lerp(endScale, One, v)); };
        // Starting at the crest, 0.5, makes the values fall from 1 to 0, so the scale runs from 1
        // to endScale; startScale plays no part here.
        co_await TimedCurve(0.5f, 2.0f * outTime, 0.5f, fall);
        update(0.0f, endScale);
    }
    if (completion) completion();
}

Routine UiEffects::FadeIn(float duration, Vector3 startScale, FadeUpdateHandler update,
                          FadeCompletionHandler completion) {
    return Fade(duration, 0.0f, 0.0f, startScale, One, FadeInMode, std::move(update), std::move(completion));
}

Routine UiEffects::FadeOut(float duration, Vector3 endScale, FadeUpdateHandler update,
                           FadeCompletionHandler completion) {
    return Fade(0.0f, duration, 0.0f, Vector3(0.0f), endScale, FadeOutMode, std::move(update), std::move(completion));
}

Routine UiEffects::FadeInOut(float inTime, float outTime, float stayTime, Vector3 startScale, Vector3 endScale,
                             FadeUpdateHandler update, FadeCompletionHandler completion) {
    return Fade(inTime, outTime, stayTime, startScale, endScale, FadeInMode | FadeOutMode, std::move(update),
                std::move(completion));
}

void UiEffects::Fade(Graphic& graphic, float inTime, float outTime, float stayTime, Vector3 startScale,
                     Vector3 endScale, int mode, FadeCompletionHandler completion) {
    SceneObject& target = graphic.Owner();
    GuiManager::StopUiRoutines(target);
    // The colour is read once and written back with each new alpha, so colour changes made
    // elsewhere during the fade are overwritten.
    Color color = graphic.Color;
    Ref<Graphic> handle(&graphic);
    FadeUpdateHandler update = [handle, color](float alpha, Vector3 scale) {
        if (Graphic* g = handle.Get()) {
            g->Color = color.WithAlpha(alpha);
            g->Owner().SetLocalScale(scale);
        }
    };
    GuiManager::StartUiRoutine(
        Fade(inTime, outTime, stayTime, startScale, endScale, mode, std::move(update), std::move(completion)), target);
}

void UiEffects::FadeIn(Graphic& graphic, float duration, FadeCompletionHandler completion) {
    // A start scale of 1 keeps the size constant; the zero end scale is not read in this mode.
    Fade(graphic, duration, 0.0f, 0.0f, One, Vector3(0.0f), FadeInMode, std::move(completion));
}

void UiEffects::FadeIn(Graphic& graphic, float duration, Vector3 startScale, FadeCompletionHandler completion) {
    Fade(graphic, duration, 0.0f, 0.0f, startScale, Vector3(0.0f), FadeInMode, std::move(completion));
}

void UiEffects::FadeOut(Graphic& graphic, float duration, FadeCompletionHandler completion) {
    Fade(graphic, 0.0f, duration, 0.0f, Vector3(0.0f), One, FadeOutMode, std::move(completion));
}

void UiEffects::FadeOut(Graphic& graphic, float duration, Vector3 endScale, FadeCompletionHandler completion) {
    Fade(graphic, 0.0f, duration, 0.0f, Vector3(0.0f), endScale, FadeOutMode, std::move(completion));
}

void UiEffects::FadeInOut(Graphic& graphic, float duration, float stayTime, FadeCompletionHandler completion) {
    Fade(graphic, duration, duration, stayTime, One, One, FadeInMode | FadeOutMode, std::move(completion));
}

void UiEffects::FadeInOut(Graphic& graphic, float inTime, float outTime, float stayTime, Vector3 startScale,
                          Vector3 endScale, FadeCompletionHandler completion) {
    Fade(graphic, inTime, outTime, stayTime, startScale, endScale, FadeInMode | FadeOutMode, std::move(completion));
}

Routine UiEffects::Pulsate(float timePerWave, float waves, Vector3 maximumScale, PulsateUpdateHandler update,
                           PulsateCompletionHandler completion) {
    // With maximumScale 1.2, timePerWave 0.5 and waves 2, the scale peaks at 0.25 s and 0.75 s and
    // is back at 1 after 1 s; 1.5 waves would end on the maximum.
    std::function<void(float)> wave = [update, maximumScale](float v) { update(Math::Lerp(One, maximumScale, v)); };
    co_await TimedCurve(0.0f, timePerWave, waves, wave);
    if (completion) completion();
}

void UiEffects::Pulsate(Graphic& graphic, float timePerWave, float waves, Vector3 maximumScale,
                        PulsateCompletionHandler completion) {
    SceneObject& target = graphic.Owner();
    GuiManager::StopUiRoutines(target);
    Ref<Graphic> handle(&graphic);
    PulsateUpdateHandler update = [handle](Vector3 scale) {
        if (Graphic* g = handle.Get()) g->Owner().SetLocalScale(scale);
    };
    GuiManager::StartUiRoutine(Pulsate(timePerWave, waves, maximumScale, std::move(update), std::move(completion)),
                               target);
}

void UiEffects::FadeButton(Platform::Button& button, bool shouldBeVisible, float fadeSpeed) {
    button.Owner().SetActive(true);
    // Interactable doubles as the last requested state. It flips as a fade begins, so repeated
    // calls with the same wish leave the running fade alone.
    bool interactable = button.Interactable;
    if (interactable && !shouldBeVisible)
        FadeButton(button, ButtonFadeMode::FadeOut, fadeSpeed);
    else if (!interactable && shouldBeVisible)
        FadeButton(button, ButtonFadeMode::FadeIn, fadeSpeed);
}

void UiEffects::FadeButton(Platform::Button& button, ButtonFadeMode mode, float fadeSpeed) {
    SceneObject& target = button.Owner();
    GuiManager::StopUiRoutines(target);
    // With both colours equal, losing Interactable causes no jump in tint, and only the group's
    // alpha shows the fade.
    button.DisabledColor = button.NormalColor;
    button.Interactable = mode == ButtonFadeMode::FadeIn;
    GuiManager::StartUiRoutine(UpdateButtonFade(Ref<Platform::Button>(&button), mode, fadeSpeed), target);
}

Routine UiEffects::UpdateButtonFade(Ref<Platform::Button> button, ButtonFadeMode mode, float fadeSpeed) {
    if (!button) co_return;
    bool hasImage = button->TargetGraphic.As<Image>() || button->GetComponent<Image>();
    if (!hasImage) {
        Log::WarningFormat("Can't fade button \"{0}\" because it has no image.", button->Owner().Name);
        co_return;
    }
    float target = mode == ButtonFadeMode::FadeOut ? 0.0f : 1.0f;
    Ref<CanvasGroup> group(&button->Owner().GetOrAddComponent<CanvasGroup>());
    World* world = World::Current();
    while (group) {
        if (std::fabs(target - group->Alpha) <= ButtonFadeDone) {
            group->Alpha = target;
            co_return;
        }
        // fadeSpeed is a rate, not a duration: 10 with a frame of 0.02 s covers a fifth of the
        // remaining way, so 1 goes to 0.8, then 0.64. Starting from the current alpha lets a
        // reversed fade continue without a jump.
        group->Alpha = Math::Lerp(group->Alpha, target, (world ? world->Time.DeltaTime() : 0.0f) * fadeSpeed);
        co_await NextFrame();
    }
}

// ---- GUI animation -----------------------------------------------------------------------------------------------

void GuiClip::Describe(Fields<GuiClip>& fields) {
    fields.Add("Length", &GuiClip::Length).Add("Scale", &GuiClip::Scale).Add("Alpha", &GuiClip::Alpha);
}

void GuiClip::Sample(SceneObject& object, float time) const {
    if (!Scale.Empty()) object.SetLocalScale(Vector3(Scale.Evaluate(time)));
    if (!Alpha.Empty()) object.GetOrAddComponent<CanvasGroup>().Alpha = Alpha.Evaluate(time);
}

void GuiAnimation::Describe(Fields<GuiAnimation>& fields) {
    fields.Add("EnterAnimation", &GuiAnimation::EnterAnimation)
        .Add("LeaveAnimation", &GuiAnimation::LeaveAnimation)
        .Add("AnimationSpeed", &GuiAnimation::AnimationSpeed)
        .Add("ReverseEnter", &GuiAnimation::ReverseEnter)
        .Add("ReverseLeave", &GuiAnimation::ReverseLeave);
}

void GuiAnimation::Enable() {
    Owner().SetActive(true);
    if (EnterAnimation) PlayAnimation("enable", *EnterAnimation, ReverseEnter);
    // Enable and Disable share this handle, so each cancels the other's pending finish; otherwise
    // a leave still counting down would switch off an object that was just enabled again.
    StopRoutine(waiter);
    waiter = StartRoutine(OnEnterAnimationFinished());
}

void GuiAnimation::Disable() {
    if (LeaveAnimation) PlayAnimation("disable", *LeaveAnimation, ReverseLeave);
    StopRoutine(waiter);
    waiter = StartRoutine(OnLeaveAnimationFinished());
}

void GuiAnimation::PlayAnimation(const std::string& name, const GuiClip& clip, bool reverse) {
    playingName = name;
    float speed = reverse ? -AnimationSpeed : AnimationSpeed;
    // A reversed clip of length 0.5 starts at 0.49 and runs down to 0; one shorter than the margin
    // starts at 0.
    float start = reverse ? std::fmax(clip.Length - ReverseStartMargin, 0.0f) : 0.0f;
    StopRoutine(player);
    player = StartRoutine(Play(Ref<GuiClip>(const_cast<GuiClip*>(&clip)), speed, start));
}

Routine GuiAnimation::Play(Ref<GuiClip> clip, float speed, float start) {
    playingTime = start;
    while (clip) {
        // Sampling with a clamped time before the end check lets the pass that overshoots still
        // write the final pose: 0.52 in a clip of 0.5 samples 0.5, then the loop ends.
        clip->Sample(Owner(), Math::Clamp(playingTime, 0.0f, clip->Length));
        if (playingTime < 0.0f || playingTime > clip->Length) break;
        co_await NextFrame();
        playingTime += Time().DeltaTime() * speed;
    }
    playingName.clear();
}

Routine GuiAnimation::OnEnterAnimationFinished() {
    // The wait comes from length and speed, not from the player: 0.5 s at speed 2 gives 0.25 s.
    // Without a clip, or at speed 0 or below, there is no wait, which also avoids dividing by
    // zero.
    if (EnterAnimation && AnimationSpeed > 0.0f) co_await Seconds(EnterAnimation->Length / AnimationSpeed);
    OnEnterAnimationFinishedEvent.Raise();
}

Routine GuiAnimation::OnLeaveAnimationFinished() {
    if (LeaveAnimation && AnimationSpeed > 0.0f) co_await Seconds(LeaveAnimation->Length / AnimationSpeed);
    // The object goes off before the event is raised, so listeners find it already inactive.
    Owner().SetActive(false);
    OnLeaveAnimationFinishedEvent.Raise();
}

}  // namespace TessaroEngine::Gui
