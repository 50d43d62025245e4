#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Voice.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Platform {

/// A voice on a scene object: it sounds from the object's position (when Spatial) and follows it each frame. It
/// finds the world's AudioSystem service; in a world without one it stays quiet and does nothing.
class AudioSource : public Component {
public:
    Ref<AudioClip> Clip;
    /// Starts the clip each time the component is enabled on an active object.
    bool PlayOnEnable = true;
    bool Loop = false;
    float Volume = 1.0f;         ///< 0..1
    float Pitch = 1.0f;          ///< speed of playback: 2 is an octave up
    bool Spatial = false;        ///< placed and faded with distance, or heard as is
    float MinDistance = 1.0f;    ///< metres; full volume up to here
    float MaxDistance = 500.0f;  ///< metres
    Platform::Rolloff Rolloff = Platform::Rolloff::Logarithmic;

    static void Describe(Fields<AudioSource>& fields);

    void Play();
    void Stop();
    void Pause();
    void Resume();
    bool IsPlaying() const;
    /// Seconds into the clip.
    float Time() const;
    void SetTime(float seconds);
    /// Plays a clip once over whatever is playing, at Volume × volumeScale.
    void PlayOneShot(const Ref<AudioClip>& clip, float volumeScale = 1.0f);
    /// One-shots still sounding.
    int OneShotCount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    /// The voice, made on first need; null in a world without sound.
    Voice* Sync();

    std::unique_ptr<Voice> voice;
};

template <>
struct EnumNames<Rolloff> {
    static std::span<const std::pair<std::string_view, Rolloff>> Values();
};

}  // namespace Platform
