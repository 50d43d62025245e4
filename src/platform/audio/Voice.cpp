/*
 * Plays one clip plus overlapping one-shots through OpenAL sources, or only keeps their time when
 * there is no device. With a device, the source itself holds the playing state and position, and
 * the methods bind the core's context before they ask it. Without one, playing, paused, cursor and
 * length stand in for it and Update moves them on. Update also applies the public fields again and
 * drops finished one-shots.
 */
#include "platform/audio/Voice.h"

#include <cmath>

#include "platform/audio/AudioDevice.h"

namespace Platform {

namespace {

constexpr float MaxPitch = 8.0f;  ///< beyond this the device's resampler gives up on quality

ALint SourceState(ALuint source) {
    // Source 0 reads as AL_INITIAL, so a voice that has no source yet is neither playing nor
    // paused.
    ALint state = AL_INITIAL;
    if (source) alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// Zeroes the caller's handle, which makes a second call harmless and lets the erase_if passes find
// dead one-shots by Source == 0.
void DeleteSource(ALuint& source) {
    if (!source) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    source = 0;
}

}  // namespace

// Linear from 2 to 10 at distance 4 gives (10 - 4) / (10 - 2) = 0.75. Logarithmic from 1 to 500
// gives 1 / 4 = 0.25 at distance 4 and stays at 1 / 500 from 500 on. The early returns keep the
// linear division from meeting equal distances.
float DistanceGain(Rolloff rolloff, float minDistance, float maxDistance, float distance) {
    minDistance = std::max(minDistance, 0.0f);
    maxDistance = std::max(maxDistance, minDistance);
    if (distance <= minDistance) return 1.0f;
    if (rolloff == Rolloff::Linear) {
        if (distance >= maxDistance) return 0.0f;
        return (maxDistance - distance) / (maxDistance - minDistance);
    }
    return minDistance / std::min(distance, maxDistance);
}

Voice::Voice(AudioSystem& owner) : system(&owner) { system->Attach(this); }

Voice::~Voice() {
    if (!system) return;
    // Needs the system pointer and its core, so it comes before Detach.
    ReleaseSources();
    system->Detach(this);
}

// True also means that system is not null, so callers may follow system->core after it.
bool Voice::HasDevice() const { return system && system->core->HasDevice(); }

float Voice::Gain() const {
    float gain = Math::Clamp01(Volume);
    if (Spatial && system) {
        gain *= DistanceGain(Rolloff, MinDistance, MaxDistance, Math::Distance(Position, system->ListenerPosition));
    }
    return gain;
}

void Voice::Apply(unsigned target, float volumeScale, bool loop) const {
    alSourcef(target, AL_GAIN, Gain() * std::max(volumeScale, 0.0f));
    alSourcef(target, AL_PITCH, Math::Clamp(Pitch, 0.0f, MaxPitch));
    alSourcei(target, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Gain has already applied the distance fade; a factor of 0 turns off OpenAL's own, which
    // would otherwise fade the voice twice.
    alSourcef(target, AL_ROLLOFF_FACTOR, 0.0f);
    if (Spatial) {
        alSourcei(target, AL_SOURCE_RELATIVE, AL_FALSE);
        // OpenAL's default listener looks along negative z, so z changes sign: (1, 2, 3) is sent
        // as (1, 2, -3).
        alSource3f(target, AL_POSITION, Position.x, Position.y, -Position.z);
    } else {
        // A zero offset relative to the listener moves along with it, so the sound is not panned.
        alSourcei(target, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(target, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
}

void Voice::Play() {
    if (!system) return;
    const AudioClip* clip = Clip.Get();
    if (!clip) {
        Stop();
        return;
    }
    // Set before the modes part, because SetTime clamps to it in both.
    length = clip->Length();
    if (!HasDevice()) {
        playing = true;
        paused = false;
        cursor = 0.0f;
        return;
    }
    AudioSystem::Core& core = *system->core;
    core.Bind();
    if (!source) source = core.NewSource();
    if (!source) return;
    // OpenAL refuses a new buffer on a source that is playing or paused, so the source stops
    // first.
    alSourceStop(source);
    buffer = core.BufferFor(Clip);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    if (!buffer) return;
    Apply(source, 1.0f, Loop);
    alSourcePlay(source);
}

void Voice::Stop() {
    playing = false;
    paused = false;
    cursor = 0.0f;
    if (HasDevice()) {
        system->core->Bind();
        if (source) alSourceStop(source);
        // One-shots lose their sources, while the main source is only stopped and serves the next
        // Play.
        for (OneShot& shot : oneShots) DeleteSource(shot.Source);
    }
    oneShots.clear();
}

void Voice::Pause() {
    if (!HasDevice()) {
        if (playing) paused = true;
        return;
    }
    system->core->Bind();
    if (SourceState(source) == AL_PLAYING) alSourcePause(source);
}

void Voice::Resume() {
    if (!HasDevice()) {
        paused = false;
        return;
    }
    system->core->Bind();
    // The state check matters: alSourcePlay on a stopped source would start the clip from the
    // beginning.
    if (SourceState(source) == AL_PAUSED) alSourcePlay(source);
}

bool Voice::IsPlaying() const {
    if (!HasDevice()) return playing && !paused;
    system->core->Bind();
    return SourceState(source) == AL_PLAYING;
}

bool Voice::IsPaused() const {
    if (!HasDevice()) return playing && paused;
    system->core->Bind();
    return SourceState(source) == AL_PAUSED;
}

float Voice::Time() const {
    if (!HasDevice()) return playing ? cursor : 0.0f;
    system->core->Bind();
    ALint state = SourceState(source);
    if (state != AL_PLAYING && state != AL_PAUSED) return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void Voice::SetTime(float seconds) {
    // Before the first Play with a clip, length is 0 and any time becomes 0.
    seconds = Math::Clamp(seconds, 0.0f, length);
    if (!HasDevice()) {
        cursor = seconds;
        return;
    }
    system->core->Bind();
    if (source && buffer) alSourcef(source, AL_SEC_OFFSET, seconds);
}

void Voice::PlayOneShot(const Ref<AudioClip>& clip, float volumeScale) {
    if (!system || !clip) return;
    OneShot shot;
    shot.VolumeScale = volumeScale;
    shot.Remaining = clip->Length();
    if (HasDevice()) {
        AudioSystem::Core& core = *system->core;
        core.Bind();
        ALuint shotBuffer = core.BufferFor(clip);
        if (!shotBuffer) return;
        shot.Source = core.NewSource();
        if (!shot.Source) return;
        alSourcei(shot.Source, AL_BUFFER, static_cast<ALint>(shotBuffer));
        // Without looping the source reaches AL_STOPPED by itself, which is the sign Update waits
        // for to delete it.
        Apply(shot.Source, volumeScale, false);
        alSourcePlay(shot.Source);
    }
    oneShots.push_back(shot);
}

void Voice::Update(float deltaTime) {
    if (!HasDevice()) {
        // Measured in seconds of clip: 0.1 s at Pitch 2 moves 0.2 s. A negative deltaTime counts
        // as 0.
        float step = std::max(deltaTime, 0.0f) * Math::Clamp(Pitch, 0.0f, MaxPitch);
        if (playing && !paused) {
            cursor += step;
            if (cursor >= length) {
                if (Loop && length > 0.0f) {
                    // Keeps the overshoot, so the loop stays in time: cursor 2.5 in a clip of 2 s
                    // becomes 0.5.
                    cursor = std::fmod(cursor, length);
                } else {
                    playing = false;
                    cursor = 0.0f;
                }
            }
        }
        // Counts down outside the paused check, as Pause does not hold one-shots.
        for (OneShot& shot : oneShots) shot.Remaining -= step;
        std::erase_if(oneShots, [](const OneShot& shot) { return shot.Remaining <= 0.0f; });
        return;
    }
    if (source) Apply(source, 1.0f, Loop);
    for (OneShot& shot : oneShots) {
        if (SourceState(shot.Source) == AL_STOPPED) {
            DeleteSource(shot.Source);
        } else {
            Apply(shot.Source, shot.VolumeScale, false);
        }
    }
    std::erase_if(oneShots, [](const OneShot& shot) { return shot.Source == 0; });
}

void Voice::ReleaseSources() {
    if (HasDevice()) {
        system->core->Bind();
        DeleteSource(source);
        for (OneShot& shot : oneShots) DeleteSource(shot.Source);
    }
    source = 0;
    buffer = 0;
    oneShots.clear();
    playing = false;
    paused = false;
    cursor = 0.0f;
}

void Voice::ForgetBuffer(unsigned dead) {
    if (source && buffer == dead) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        buffer = 0;
    }
    for (OneShot& shot : oneShots) {
        // A one-shot does not store its buffer, so the source is asked for it.
        ALint bound = 0;
        alGetSourcei(shot.Source, AL_BUFFER, &bound);
        if (static_cast<unsigned>(bound) == dead) DeleteSource(shot.Source);
    }
    std::erase_if(oneShots, [](const OneShot& shot) { return shot.Source == 0; });
}

}  // namespace Platform
