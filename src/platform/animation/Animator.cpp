/*
 * Runs named states on a clip mixer, one target state at a time. Creation fills the mixer from the
 * state list, start enters the default state, and each frame advances the mix.
 */
#include "platform/animation/Animator.h"

#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

void AnimatorState::Describe(Fields<AnimatorState>& fields) {
    fields.Add("Name", &AnimatorState::Name).Add("Clip", &AnimatorState::Clip).Add("Speed", &AnimatorState::Speed);
}

void Animator::Describe(Fields<Animator>& fields) {
    fields.Add("States", &Animator::States).Add("DefaultState", &Animator::DefaultState);
}

void Animator::OnCreate() {
    for (const AnimatorState& state : States) {
        if (!state.Clip) continue;
        // The mixer knows the clip by the state's name, so two states can share a clip at
        // different speeds.
        mixer.Add(*state.Clip, state.Name).Speed = state.Speed;
    }
}

void Animator::OnStart() {
    // A state entered before the start is kept rather than replaced by the default.
    if (!DefaultState.empty() && current.empty()) Play(DefaultState);
}

bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    ClipState* state = mixer.Find(stateName);
    if (!state || layer != 0) return false;
    state->SetNormalizedTime(normalizedTime);
    mixer.Play(*state);
    current = state->Name;
    // Entered at its end, a state that does not loop is at rest in its last pose at once.
    mixer.Update(Owner(), 0.0f);
    return true;
}

bool Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration) {
    ClipState* state = mixer.Find(stateName);
    if (!state) return false;
    state->Time = 0.0f;
    // The share becomes seconds: 0.25 of a 2 second state fades over 0.5 seconds. A state of
    // length 0 is entered at once.
    mixer.CrossFade(*state, normalizedTransitionDuration * state->Length());
    current = state->Name;
    return true;
}

void Animator::OnFrame() { mixer.Update(Owner(), Time().DeltaTime()); }

}  // namespace Platform
