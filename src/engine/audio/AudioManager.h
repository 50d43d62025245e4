#pragma once

// Sound that belongs to no car. Each scene's AudioManager plays interface and effect sounds: one-shots (clicks,
// props) on its own audio source, and sounds whose source the caller wants to adjust (a hit with a random pitch)
// on channels: copies of a plain audio-source object, twenty of them, kept by the pooling manager. A channel is in
// use until the first frame its source is found silent; with all twenty in use the oldest is taken over. The
// manager also holds the player's sound switch, stored as "SoundEnabled", and the master volume, which every
// scene change sets again from the switch.

#include <list>

#include "engine/core/Manager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace TessaroEngine::Audio {

class AudioManager : public Core::Manager<AudioManager> {
public:
    static constexpr std::uint32_t ChannelCount = 20;
    static constexpr const char* SoundEnabledKey = "SoundEnabled";
    static constexpr const char* ChannelTemplateName = "AudioSource";

    /// The click of world-space buttons that have none of their own.
    Platform::Ref<Platform::AudioClip> SoundButton;
    /// The click of canvas buttons; may be none.
    Platform::Ref<Platform::AudioClip> ButtonClickClip;

    static void Describe(Platform::Fields<AudioManager>& fields);

    bool IsPersistentManager() const override { return false; }

    /// The manager's own source, for one-shots; taken from its object at every scene change.
    Platform::AudioSource* AudioSource() const { return audioSource.Get(); }
    void SetAudioSource(Platform::AudioSource* source) { audioSource = source; }

    /// True exactly when the stored "SoundEnabled" is 1 (absent reads 1); any other value reads as off.
    static bool SoundEnabled();
    /// Stores the switch as 1 or 0 (the preferences are not flushed) and sets the volume to 1 or 0.
    static void SetSoundEnabled(bool enabled);
    /// The master volume over every sound of the game, 0..1.
    static float Volume();
    static void SetVolume(float volume);

    /// On the manager's own source: a one-shot over whatever it plays, or, looping, its clip replaced.
    void Play(const Platform::Ref<Platform::AudioClip>& clip, bool loop);
    /// Starts a clip on a channel and returns the channel's source for the caller to adjust; null when the scene
    /// has no channel pool.
    Platform::AudioSource* PlayAudioOnChannel(const Platform::Ref<Platform::AudioClip>& clip, bool loop);

    /// Channels in use, in the order they were started; a taken-over channel stands in it twice.
    std::size_t ChannelsInUse() const { return audioSources.size(); }

    void OnSceneChanged() override;

protected:
    void OnFrame() override;

private:
    using ChannelList = std::list<Platform::Ref<Platform::AudioSource>>;

    /// Releases one channel: its node goes to the spares and its object back to the pool at once.
    void DisposeAudioSourceNode(ChannelList::iterator node);

    Platform::Ref<Platform::AudioSource> audioSource;
    ChannelList audioSources;
    ChannelList emptyNodes;  ///< spare nodes, reused by splicing
    Platform::Ref<Platform::SceneObject> audioSourceTemplate;
};

}  // namespace TessaroEngine::Audio
