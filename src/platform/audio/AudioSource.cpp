/*
 * Lets a scene object play sound by driving a Voice that it owns. The public fields are the
 * settings, and Sync copies them into the voice before each play and again every late frame, so
 * edits and movement reach a sound already playing. The voice is made by the first Play or
 * PlayOneShot, and the calls that don't need one do nothing until then.
 */
#include "platform/audio/AudioSource.h"

#include <array>

#include "platform/audio/AudioSystem.h"
#include "platform/scene/World.h"

namespace Platform {

std::span<const std::pair<std::string_view, Rolloff>> EnumNames<Rolloff>::Values() {
    static constexpr std::array<std::pair<std::string_view, Rolloff>, 2> names{{
        {"Logarithmic", Rolloff::Logarithmic},
        {"Linear", Rolloff::Linear},
    }};
    // The result is a view, so the table has to be static to outlive the call.
    return names;
}

void AudioSource::Describe(Fields<AudioSource>& fields) {
    fields.Add("Clip", &AudioSource::Clip);
    fields.Add("PlayOnEnable", &AudioSource::PlayOnEnable);
    fields.Add("Loop", &AudioSource::Loop);
    fields.Add("Volume", &AudioSource::Volume);
    fields.Add("Pitch", &AudioSource::Pitch);
    fields.Add("Spatial", &AudioSource::Spatial);
    fields.Add("MinDistance", &AudioSource::MinDistance);
    fields.Add("MaxDistance", &AudioSource::MaxDistance);
    fields.Add("Rolloff", &AudioSource::Rolloff);
}

// Makes the voice if needed, then copies every setting over. Without a world or a sound service it
// returns null and tries again on the next call.
Voice* AudioSource::Sync() {
    if (!voice) {
        World* world = GetWorld();
        AudioSystem* system = world ? world->Service<AudioSystem>() : nullptr;
        if (!system) return nullptr;
        voice = std::make_unique<Voice>(*system);
    }
    voice->Clip = Clip;
    voice->Loop = Loop;
    voice->Volume = Volume;
    voice->Pitch = Pitch;
    voice->Spatial = Spatial;
    voice->Position = Owner().Position();
    voice->MinDistance = MinDistance;
    voice->MaxDistance = MaxDistance;
    voice->Rolloff = Rolloff;
    return voice.get();
}

void AudioSource::Play() {
    if (Voice* v = Sync()) v->Play();
}

void AudioSource::Stop() {
    if (voice) voice->Stop();
}

void AudioSource::Pause() {
    if (voice) voice->Pause();
}

void AudioSource::Resume() {
    if (voice) voice->Resume();
}

bool AudioSource::IsPlaying() const { return voice && voice->IsPlaying(); }

float AudioSource::Time() const { return voice ? voice->Time() : 0.0f; }

// Has no effect before the first play, as no voice exists to hold the time.
void AudioSource::SetTime(float seconds) {
    if (voice) voice->SetTime(seconds);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& clip, float volumeScale) {
    if (Voice* v = Sync()) v->PlayOneShot(clip, volumeScale);
}

int AudioSource::OneShotCount() const { return voice ? voice->OneShotCount() : 0; }

void AudioSource::OnEnable() {
    if (PlayOnEnable && Clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnLateFrame() {
    // Tests the voice first, because Sync would otherwise make one for a source that never played.
    if (voice) Sync();
}

void AudioSource::OnDestroy() { voice.reset(); }

}  // namespace Platform
