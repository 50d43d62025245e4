/*
 * Turns clip names into mixer states and lets the mixer do the timing and posing. Creation fills
 * the mixer, so names resolve from then on; start may play the default clip, and each frame
 * advances whatever plays.
 */
#include "platform/animation/Animation.h"

#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

void Animation::Describe(Fields<Animation>& fields) {
    fields.Add("Clips", &Animation::Clips)
        .Add("Clip", &Animation::Clip)
        .Add("PlayAutomatically", &Animation::PlayAutomatically);
}

void Animation::OnCreate() {
    for (const auto& clip : Clips)
        if (clip) AddClip(*clip, clip->Name);
    // Added only when its name is still free, because adding under a taken name would point the
    // existing state at this clip.
    if (Clip && !HasClip(Clip->Name)) AddClip(*Clip, Clip->Name);
}

void Animation::OnStart() {
    if (PlayAutomatically && Clip) Play(Clip->Name);
}

bool Animation::Play(std::string_view name) {
    ClipState* state = mixer.Find(name);
    if (!state) return false;
    mixer.Play(*state);
    // Posed at once: a clip entered at its end is at rest there within the call.
    mixer.Update(Owner(), 0.0f);
    return true;
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
    ClipState* state = mixer.Find(name);
    if (!state) return false;
    // Unlike Play, this leaves the pose alone until the next frame's update.
    mixer.CrossFade(*state, fadeLength);
    return true;
}

bool Animation::IsPlaying(std::string_view name) const {
    ClipState* state = mixer.Find(name);
    return state && state->Enabled;
}

void Animation::OnFrame() { mixer.Update(Owner(), Time().DeltaTime()); }

}  // namespace Platform
