/*
 * Plays interface and effect sounds and applies the sound switch to the master volume. A scene
 * change finds or adds the manager's own source, sets the volume and registers a channel template
 * with the pooling manager. From then on PlayAudioOnChannel takes a pooled copy and lists it in
 * audioSources, and OnFrame gives back those that have fallen silent. List nodes move between
 * audioSources and emptyNodes, so starting a channel allocates a node only when no spare is left.
 */
#include "engine/audio/AudioManager.h"

#include "engine/core/Pooling.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSystem.h"
#include "platform/math/Math.h"
#include "platform/scene/PerRun.h"
#include "platform/scene/World.h"
#include "platform/storage/Preferences.h"

namespace TessaroEngine::Audio {

namespace {

/// What a world without an application or a sound system keeps in their place.
struct Fallback {
    int StoredSwitch = 1;
    float Volume = 1.0f;
};
Platform::PerRun<Fallback> fallback;

// Looks the service up anew on each call, so no pointer outlives its world. Null without a current
// world or without the service; callers then use the fallback.
Platform::AudioSystem* Sound() {
    Platform::World* world = Platform::World::Current();
    return world ? world->Service<Platform::AudioSystem>() : nullptr;
}

}  // namespace

void AudioManager::Describe(Platform::Fields<AudioManager>& fields) {
    fields.Add("SoundButton", &AudioManager::SoundButton);
    fields.Add("ButtonClickClip", &AudioManager::ButtonClickClip);
}

bool AudioManager::SoundEnabled() {
    Platform::Application* app = Platform::Application::Current();
    int stored = app ? app->Prefs().GetInt(SoundEnabledKey, 1) : fallback->StoredSwitch;
    return stored == 1;
}

void AudioManager::SetSoundEnabled(bool enabled) {
    if (Platform::Application* app = Platform::Application::Current())
        app->Prefs().SetInt(SoundEnabledKey, enabled ? 1 : 0);
    else
        fallback->StoredSwitch = enabled ? 1 : 0;
    SetVolume(enabled ? 1.0f : 0.0f);
}

float AudioManager::Volume() {
    Platform::AudioSystem* sound = Sound();
    return sound ? sound->MasterVolume : fallback->Volume;
}

void AudioManager::SetVolume(float volume) {
    float clamped = Platform::Math::Clamp01(volume);
    // Written even when a sound system exists, so Volume() returns the last value set here if that
    // system is missing later. A request of 1.4 is kept as 1.
    fallback->Volume = clamped;
    if (Platform::AudioSystem* sound = Sound()) sound->MasterVolume = clamped;
}

void AudioManager::OnSceneChanged() {
    Platform::AudioSource* own = GetComponent<Platform::AudioSource>();
    if (!own) {
        // A template without a source of its own still gets one, so that clicks have somewhere to play.
        own = &Owner().AddComponent<Platform::AudioSource>();
        own->PlayOnEnable = false;
    }
    audioSource = own;
    // The switch alone decides the volume here: a level of 0.3 set earlier through SetVolume
    // becomes 1 or 0.
    SetVolume(SoundEnabled() ? 1.0f : 0.0f);
    // Both lists are emptied before the pooling check, so a scene without a pool also reports no
    // channels in use.
    audioSources.clear();
    emptyNodes.clear();

    Core::PoolingManager* pooling = Core::PoolingManager::Instance();
    if (!pooling) return;
    Platform::SceneObject& channel = GetWorld()->CreateObject(ChannelTemplateName, &Owner());
    // A channel starts only when asked: taking it from the pool switches it off and on again.
    channel.AddComponent<Platform::AudioSource>().PlayOnEnable = false;
    audioSourceTemplate = &channel;
    pooling->RegisterTemplate(channel, ChannelCount, false);
}

void AudioManager::Play(const Platform::Ref<Platform::AudioClip>& clip, bool loop) {
    Platform::AudioSource* source = audioSource.Get();
    if (!source) return;
    if (!loop) {
        source->PlayOneShot(clip);
        return;
    }
    source->Clip = clip;
    source->Loop = true;
    source->Play();
}

Platform::AudioSource* AudioManager::PlayAudioOnChannel(const Platform::Ref<Platform::AudioClip>& clip, bool loop) {
    Core::PoolingManager* pooling = Core::PoolingManager::Instance();
    Platform::SceneObject* channelTemplate = audioSourceTemplate.Get();
    if (!pooling || !channelTemplate) return nullptr;
    // With every channel in use the pool hands out the one taken longest ago, and this sound replaces its own.
    Platform::SceneObject* channel = pooling->GetInstance(*channelTemplate);
    Platform::AudioSource* source = channel ? channel->GetComponent<Platform::AudioSource>() : nullptr;
    if (!source) return nullptr;

    if (emptyNodes.empty()) {
        audioSources.emplace_back(source);
    } else {
        // Fills the last spare and relinks it at the end of audioSources, which keeps that list in
        // starting order. The splice neither copies nor allocates.
        emptyNodes.back() = source;
        audioSources.splice(audioSources.end(), emptyNodes, std::prev(emptyNodes.end()));
    }
    source->Clip = clip;
    source->Loop = loop;
    source->Play();
    return source;
}

void AudioManager::OnFrame() {
    for (auto node = audioSources.begin(); node != audioSources.end();) {
        // Taken before the disposal, which moves the node into emptyNodes; stepping on from it
        // afterwards would walk the spares instead.
        auto next = std::next(node);
        Platform::AudioSource* source = node->Get();
        if (!source || !source->IsPlaying()) DisposeAudioSourceNode(node);
        node = next;
    }
}

void AudioManager::DisposeAudioSourceNode(ChannelList::iterator node) {
    // Read before the reset, because the pool still needs the source's owner. A source that is
    // already gone skips the pool, but its node is still recycled.
    Platform::AudioSource* source = node->Get();
    node->Reset();
    emptyNodes.splice(emptyNodes.end(), audioSources, node);
    Core::PoolingManager* pooling = Core::PoolingManager::Instance();
    if (source && pooling) pooling->Dispose(source->Owner());
}

}  // namespace TessaroEngine::Audio
