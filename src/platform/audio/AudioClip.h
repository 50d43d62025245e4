#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Object.h"

namespace Platform {

/// A sound asset: 16-bit samples, mono or stereo, in memory. The sound system makes its own copy for the device
/// on first play and lets it go when the clip dies.
class AudioClip : public Object {
public:
    /// Reads a 16-bit PCM WAV file, mono or stereo. Null, with the reason logged, when it is not one.
    static std::unique_ptr<AudioClip> LoadWav(const std::string& path);
    /// The same from the bytes of a file; the name is for messages.
    static std::unique_ptr<AudioClip> FromWavBytes(std::span<const std::uint8_t> bytes, std::string name);
    /// A clip made in code. Samples are interleaved by channel; null, with a logged error, for bad arguments.
    static std::unique_ptr<AudioClip> FromSamples(std::vector<std::int16_t> samples, int channels, int frequency,
                                                  std::string name);

    /// An empty clip (no frames); the factories above make real ones.
    AudioClip() = default;

    std::string Name;

    int Frequency() const { return frequency; }  ///< frames a second
    int Channels() const { return channels; }
    /// Frames: one sample for each channel.
    int FrameCount() const { return static_cast<int>(samples.size()) / channels; }
    float Length() const { return static_cast<float>(FrameCount()) / static_cast<float>(frequency); }  ///< seconds
    /// Interleaved by channel.
    std::span<const std::int16_t> Samples() const { return samples; }

    std::string DebugName() const override { return Name; }

private:
    std::vector<std::int16_t> samples;
    int channels = 1;
    int frequency = 44100;
};

}  // namespace Platform
