/*
 * Drives a clip player or a state animator from a cutscene, and maps the enum values of these
 * actions to names. Neither Play routine waits for the animation, so the step can go on to its
 * next action while the clip or state still runs. Skipping takes the same path, but the methods
 * then ask IsSkipping and jump where they would otherwise fade.
 */
#include "game/cutscenes/actions/AnimationActions.h"

#include <array>

#include "platform/animation/Animator.h"
#include "platform/base/Log.h"

namespace Platform {
using namespace Velmora::Cutscenes;
std::span<const std::pair<std::string_view, AnimationFunction>> EnumNames<AnimationFunction>::Values() {
    static constexpr std::array<std::pair<std::string_view, AnimationFunction>, 2> names{{
        {"Play", AnimationFunction::Play},
        {"Stop", AnimationFunction::Stop},
    }};
    return names;
}
std::span<const std::pair<std::string_view, AnimationPlayDirection>> EnumNames<AnimationPlayDirection>::Values() {
    static constexpr std::array<std::pair<std::string_view, AnimationPlayDirection>, 2> names{{
        {"Normal", AnimationPlayDirection::Normal},
        {"Reversed", AnimationPlayDirection::Reversed},
    }};
    return names;
}
std::span<const std::pair<std::string_view, AnimatorFunction>> EnumNames<AnimatorFunction>::Values() {
    // The array size is written out, so a second enumerator needs both its own pair and a size of
    // 2.
    static constexpr std::array<std::pair<std::string_view, AnimatorFunction>, 1> names{{
        {"GoToState", AnimatorFunction::GoToState},
    }};
    return names;
}
}  // namespace Platform

namespace Velmora::Cutscenes {

void AnimationAction::Describe(Platform::Fields<AnimationAction>& fields) {
    fields.Add("Target", &AnimationAction::Target)
        .Add("Function", &AnimationAction::Function)
        .Add("Clip", &AnimationAction::Clip)
        .Add("PlayDirection", &AnimationAction::PlayDirection)
        .Add("Speed", &AnimationAction::Speed)
        .Add("CrossFade", &AnimationAction::CrossFade)
        .Add("UseCustomCrossFade", &AnimationAction::UseCustomCrossFade)
        .Add("CustomCrossFadeLength", &AnimationAction::CustomCrossFadeLength)
        .Add("PlayMode", &AnimationAction::PlayMode);
}

Platform::Routine AnimationAction::Play() {
    // Stopping without a target does nothing and logs nothing, while PlayClip warns about a
    // missing target.
    if (Function == AnimationFunction::Play)
        PlayClip();
    else if (Target)
        Target->Stop();
    co_return;
}

// Compares by name only: a different clip already held under the same name counts as present, and
// PlayClip then plays that one.
bool AnimationAction::TargetHasClip() const { return Target && Clip && Target->HasClip(Clip->Name); }

void AnimationAction::PlayClip() {
    if (!Target || !Clip) {
        Platform::Log::Warning("AnimationAction target and/or clip is not set.");
        return;
    }
    // The clip has to be added before its state is fetched, since the state is used below without
    // a check.
    if (!TargetHasClip()) Target->AddClip(*Clip, Clip->Name);
    Platform::ClipState* state = Target->State(Clip->Name);
    // The sign combines both settings: Speed 1.5 with Reversed gives -1.5, while Speed -1.5 with
    // Reversed gives 1.5 and runs forwards.
    state->Speed = GetSpeed();
    // Playing backwards has to begin at the end: a clip of 2 s at speed -1 starts at time 2 and
    // runs down to 0.
    if (state->Speed < 0.0f) state->Time = state->Length();
    if (IsSkipping()) state->SetNormalizedTime(GetPlayDirectionSign());
    // A fade would need time to pass, but a skip has to be done within the call.
    if (!CrossFade || IsSkipping())
        Target->Play(Clip->Name);
    else
        Target->CrossFade(Clip->Name, UseCustomCrossFade ? CustomCrossFadeLength : DefaultCrossFadeLength);
}

void AnimatorAction::Describe(Platform::Fields<AnimatorAction>& fields) {
    fields.Add("Target", &AnimatorAction::Target)
        .Add("Function", &AnimatorAction::Function)
        .Add("StateName", &AnimatorAction::StateName)
        .Add("CrossFade", &AnimatorAction::CrossFade)
        .Add("UseCustomCrossFade", &AnimatorAction::UseCustomCrossFade)
        .Add("CustomCrossFadeLength", &AnimatorAction::CustomCrossFadeLength);
}

Platform::Routine AnimatorAction::Play() {
    Platform::SceneObject* target = Target.SceneObject();
    // Null for an unset reference and also for a finder that found nothing; both give the same
    // warning.
    if (!target) {
        PrintInvalidTargetWarning();
        co_return;
    }
    // Looked up on each play, because a finder may return a different object than last time.
    animator = Platform::Ref<Platform::Animator>(target->GetComponent<Platform::Animator>());
    if (!animator) {
        Platform::Log::Warning("Can't play AnimatorAction \"" + Owner().Name +
                               "\" because its target has no Animator.");
        co_return;
    }
    if (Function == AnimatorFunction::GoToState) GoToState();
}

void AnimatorAction::GoToState() {
    if (!animator) return;
    // Skipping goes first, so it wins over CrossFade. The fade lengths here are fractions, not
    // seconds as in AnimationAction: 0.3 of a state 2 s long is 0.6 s.
    if (IsSkipping())
        animator->Play(StateName, 0, 1.0f);
    else if (!CrossFade)
        animator->Play(StateName);
    else
        animator->CrossFade(StateName, UseCustomCrossFade ? CustomCrossFadeLength : DefaultTransition);
}

}  // namespace Velmora::Cutscenes
