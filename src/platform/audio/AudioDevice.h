#pragma once

// Private to the sound folder: the device side of AudioSystem, shared with Voice.

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdint>
#include <map>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

namespace Platform {

struct AudioSystem::Core {
    ALCdevice* Device = nullptr;
    ALCcontext* Context = nullptr;
    bool Loopback = false;
    int Frequency = 0;
    LPALCRENDERSAMPLESSOFT RenderSamples = nullptr;

    struct Buffer {
        Ref<AudioClip> Clip;
        ALuint Id = 0;
    };
    /// The device's copy of each clip that played, by the clip's instance id.
    std::map<std::uint64_t, Buffer> Buffers;
    /// Set once a source could not be made, so the warning is not repeated every frame.
    bool WarnedNoSource = false;

    bool HasDevice() const { return Context != nullptr; }
    /// Makes this system's context the current one; more than one system may exist (in tests).
    void Bind() const {
        if (Context && alcGetCurrentContext() != Context) alcMakeContextCurrent(Context);
    }
    /// The device buffer holding the clip, made on first use; 0 when it could not be made.
    ALuint BufferFor(const Ref<AudioClip>& clip);
    /// A new source, or 0 (with one warning) when the device has no more.
    ALuint NewSource();
};

}  // namespace Platform
