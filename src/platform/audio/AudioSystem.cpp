/*
 * Runs the sound output through OpenAL. Open or OpenLoopback fills the core with a device and
 * context, voices fetch buffers and sources from it, and Update pushes the listener, frees the
 * buffers of dead clips and then advances the voices. OpenAL calls act on the current context, so
 * the public methods bind this system's own before making them. Close undoes it all and leaves an
 * empty core, which is the silent state.
 */
#include "platform/audio/AudioSystem.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include <algorithm>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Voice.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace Platform {

namespace {

/// The device's handedness: right-handed, so z is mirrored.
void ToDevice(const Vector3& v, ALfloat* out) {
    out[0] = v.x;
    out[1] = v.y;
    // A world position of (1, 2, 3) reaches the device as (1, 2, -3).
    out[2] = -v.z;
}

template <class Function>
Function Extension(ALCdevice* device, const char* name) {
    return reinterpret_cast<Function>(alcGetProcAddress(device, name));
}

}  // namespace

// Uploads a clip once and finds it by instance id afterwards. A null or empty clip gives 0, and so
// does a failed upload, which is not remembered and so is tried again on the next call.
ALuint AudioSystem::Core::BufferFor(const Ref<AudioClip>& clip) {
    const AudioClip* target = clip.Get();
    if (!target || target->FrameCount() == 0) return 0;
    auto it = Buffers.find(target->InstanceId());
    if (it != Buffers.end()) return it->second.Id;
    // OpenAL keeps an error until it is read, so an old one is cleared here lest it be blamed on
    // this upload.
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    std::span<const std::int16_t> samples = target->Samples();
    alBufferData(id, target->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), target->Frequency());
    if (alGetError() != AL_NO_ERROR) {
        if (alIsBuffer(id)) alDeleteBuffers(1, &id);
        Log::WarningFormat("The sound device cannot take the clip {0}; it plays silently.", target->Name);
        return 0;
    }
    // The stored reference lets Update notice when the clip has died.
    Buffers.emplace(target->InstanceId(), Buffer{clip, id});
    return id;
}

ALuint AudioSystem::Core::NewSource() {
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() == AL_NO_ERROR) return id;
    // The flag lasts until Close resets the core, so a newly opened device can warn again.
    if (!WarnedNoSource) {
        Log::Warning("The sound device has no more voices; sounds past its limit are dropped.");
        WarnedNoSource = true;
    }
    return 0;
}

AudioSystem::AudioSystem() : core(std::make_unique<Core>()) {}

AudioSystem::~AudioSystem() {
    Close();
    // The system does not own its voices, so those still alive must lose their pointer to it.
    for (Voice* voice : voices) voice->system = nullptr;
}

namespace {
/// True on a Linux machine that plainly has no sound card and no sound server to ask: probing the default device
/// there only fills the terminal with the sound library's complaints.
bool PlainlyNoSoundCard() {
    // Any of these variables hints at a chosen driver or a reachable sound server, so the device
    // is worth trying.
    if (std::getenv("ALSOFT_DRIVERS") || std::getenv("PULSE_SERVER") || std::getenv("XDG_RUNTIME_DIR")) return false;
    std::ifstream cards("/proc/asound/cards");
    if (!cards) return true;
    std::string line;
    return std::getline(cards, line) && line.find("no soundcards") != std::string::npos;
}
}  // namespace

bool AudioSystem::Open(std::string_view deviceName) {
    // Lets go of an earlier device first, so opening twice leaks nothing. If the new one then
    // fails, the system stays silent.
    Close();
    std::string name(deviceName);
    // Only the default device is skipped this way; one asked for by name is always tried.
    if (name.empty() && PlainlyNoSoundCard()) {
        Log::Info("No sound device could be opened; the game plays silently.");
        return false;
    }
    ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context) {
        if (device) alcCloseDevice(device);
        Log::Info(name.empty()
                      ? std::string("No sound device could be opened; the game plays silently.")
                      : Format("The sound device \"{0}\" could not be opened; the game plays silently.", name));
        return false;
    }
    core->Device = device;
    core->Context = context;
    core->Loopback = false;
    ALCint frequency = 0;
    // Asks the device for its rate, since none was requested when the context was made.
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
    core->Frequency = frequency;
    // Must come before the distance model, which is set on the current context.
    core->Bind();
    // Distance fading is done by Update; the device only pans.
    alDistanceModel(AL_NONE);
    return true;
}

bool AudioSystem::OpenLoopback(int frequency) {
    Close();
    // The function fetched below exists only with this extension, so the check must come first.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Warning("The sound library has no loopback device.");
        return false;
    }
    auto openLoopback = Extension<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
    ALCdevice* device = openLoopback(nullptr);
    if (!device) {
        Log::Warning("The loopback sound device could not be opened.");
        return false;
    }
    // Plain stereo: no head-related filtering and no limiter, so what is measured is what was asked for.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 frequency,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    // The attributes are pairs of key and value, ended by a single 0.
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        Log::WarningFormat("The loopback sound device cannot render stereo floats at {0} Hz.", frequency);
        return false;
    }
    core->Device = device;
    core->Context = context;
    core->Loopback = true;
    core->Frequency = frequency;
    core->RenderSamples = Extension<LPALCRENDERSAMPLESSOFT>(device, "alcRenderSamplesSOFT");
    core->Bind();
    alDistanceModel(AL_NONE);
    return true;
}

void AudioSystem::Close() {
    // Makes a repeated Close, or one before any Open, harmless.
    if (!core->Context) return;
    core->Bind();
    // Sources go before buffers, because OpenAL refuses to delete a buffer that a source still
    // uses.
    for (Voice* voice : voices) voice->ReleaseSources();
    for (auto& [id, buffer] : core->Buffers) alDeleteBuffers(1, &buffer.Id);
    core->Buffers.clear();
    // A context must not be current when it is destroyed, and the device can close only after its
    // contexts are gone. Another system's context is left current.
    if (alcGetCurrentContext() == core->Context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(core->Context);
    alcCloseDevice(core->Device);
    *core = Core();
}

bool AudioSystem::IsSilent() const { return !core->HasDevice(); }

bool AudioSystem::IsLoopback() const { return core->Loopback; }

int AudioSystem::Frequency() const { return core->Frequency; }

void AudioSystem::Update(float deltaTime) {
    if (core->HasDevice()) {
        core->Bind();
        ALfloat position[3];
        ToDevice(ListenerPosition, position);
        alListenerfv(AL_POSITION, position);
        ALfloat orientation[6];
        // OpenAL takes the orientation as six floats, the forward direction and then the up
        // direction.
        ToDevice(ListenerRotation * Math::Forward, orientation);
        ToDevice(ListenerRotation * Math::Up, orientation + 3);
        alListenerfv(AL_ORIENTATION, orientation);
        alListenerf(AL_GAIN, Math::Clamp01(MasterVolume));
        // Clips that died take their device copies with them.
        for (auto it = core->Buffers.begin(); it != core->Buffers.end();) {
            if (it->second.Clip) {
                ++it;
                continue;
            }
            // Each voice lets go of the buffer before it is deleted, as one still attached to a
            // source could not be.
            for (Voice* voice : voices) voice->ForgetBuffer(it->second.Id);
            alDeleteBuffers(1, &it->second.Id);
            it = core->Buffers.erase(it);
        }
    }
    // Runs with or without a device, which is how silent voices keep time. It comes last, so
    // voices see this frame's listener and no dead buffers.
    for (Voice* voice : voices) voice->Update(deltaTime);
}

void AudioSystem::Render(std::span<float> stereo) {
    if (!core->Loopback || !core->RenderSamples) {
        std::fill(stereo.begin(), stereo.end(), 0.0f);
        return;
    }
    core->Bind();
    // The device counts frames, not floats: a span of 8 values asks for 4 frames.
    core->RenderSamples(core->Device, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
}

// Registers the service that AudioSource and AudioListener look up. The clock is only pointed to,
// so the world must still exist whenever AfterFrame runs.
void AudioSystem::JoinWorld(World& world) {
    world.SetService<AudioSystem>(this);
    clock = &world.Time;
}

// Takes unscaled time, so slowing the game's clock does not slow the voices. Before a world is
// joined, the step is 0.
void AudioSystem::AfterFrame() { Update(clock ? clock->UnscaledDeltaTime() : 0.0f); }

// Keeps a bare pointer, so a voice must be detached before it dies or Update would reach a dead
// one.
void AudioSystem::Attach(Voice* voice) { voices.push_back(voice); }

void AudioSystem::Detach(Voice* voice) { std::erase(voices, voice); }

}  // namespace Platform
