#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/math/Math.h"

namespace Platform {

class AudioSystem;

/// How a placed voice fades between its minimum and maximum distance.
enum class Rolloff {
    /// Minimum distance over distance: 6 dB quieter at each doubling, held from the maximum distance on.
    Logarithmic,
    /// Straight down from full at the minimum distance to silence at the maximum.
    Linear,
};

/// The gain of a placed voice at a distance: 1 up to the minimum distance, then as the rolloff says. Equal minimum
/// and maximum distances are well defined: logarithmic gives 1 everywhere, linear gives 1 up to them and 0 beyond.
float DistanceGain(Rolloff rolloff, float minDistance, float maxDistance, float distance);

/// One source of sound: a clip that plays, loops, pauses and stops, plus any number of overlapping one-shots that
/// share its place and settings. The fields take effect at the next Play or AudioSystem::Update.
class Voice {
public:
    explicit Voice(AudioSystem& system);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    /// What Play plays.
    Ref<AudioClip> Clip;
    bool Loop = false;
    float Volume = 1.0f;  ///< 0..1
    float Pitch = 1.0f;  ///< speed of playback: 2 is an octave up and twice as fast; 0 holds still
    /// Placed in the world at Position, panned and faded with distance; otherwise heard as is, from nowhere.
    bool Spatial = false;
    Vector3 Position{0, 0, 0};  ///< world metres
    float MinDistance = 1.0f;  ///< metres; full volume up to here
    float MaxDistance = 500.0f;  ///< metres; see Rolloff
    Platform::Rolloff Rolloff = Platform::Rolloff::Logarithmic;

    /// Plays the clip from its start (nothing without a clip).
    void Play();
    /// Stops the clip and every one-shot.
    void Stop();
    void Pause();
    /// Goes on from where Pause held it.
    void Resume();
    /// Playing and not paused. One-shots do not count.
    bool IsPlaying() const;
    bool IsPaused() const;
    /// Seconds into the clip; 0 when stopped.
    float Time() const;
    void SetTime(float seconds);

    /// Plays a clip once over whatever is playing, at Volume × volumeScale; it ends by itself.
    void PlayOneShot(const Ref<AudioClip>& clip, float volumeScale = 1.0f);
    /// One-shots still sounding.
    int OneShotCount() const { return static_cast<int>(oneShots.size()); }

    /// The gain Update gives this voice now: Volume, faded by distance when placed.
    float Gain() const;

private:
    friend class AudioSystem;

    struct OneShot {
        unsigned Source = 0;
        float VolumeScale = 1.0f;
        float Remaining = 0.0f;  ///< seconds of clip, in silent mode
    };

    void Update(float deltaTime);
    void Apply(unsigned source, float volumeScale, bool loop) const;
    /// Releases every device source (the device is going); the voice stops.
    void ReleaseSources();
    /// A clip died: whatever plays its buffer stops.
    void ForgetBuffer(unsigned buffer);
    bool HasDevice() const;

    AudioSystem* system = nullptr;
    unsigned source = 0;
    unsigned buffer = 0;
    std::vector<OneShot> oneShots;
    // Silent mode keeps its own time.
    bool playing = false;
    bool paused = false;
    float cursor = 0.0f;  ///< seconds into the clip
    float length = 0.0f;  ///< seconds, of the clip that plays
};

}  // namespace Platform
