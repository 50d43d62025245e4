/*
 * Turns WAV bytes into clips held in memory. LoadWav reads a whole file and passes it to
 * FromWavBytes, which walks the chunks, checks the format and unpacks the samples, and FromSamples
 * then makes the clip. Samples made in code enter at that last step, so its checks cover both
 * routes. Each failure is logged and gives null, so no half-read clip gets out.
 */
#include "platform/audio/AudioClip.h"

#include <fstream>
#include <iterator>

#include "platform/base/Log.h"

namespace Platform {
namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatExtensible = 0xFFFE;
constexpr int MaxFrequency = 384000;  ///< frames a second; above this the header is taken as damaged

// WAV numbers are little-endian; building them byte by byte works on any host and at any
// alignment. The caller must make sure that four bytes exist at the offset.
std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Compares exactly four bytes, so a shorter tag needs its padding, as in "fmt " with the space.
// The caller checks that the bytes are there.
bool Tag(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data() + at), 4) == tag;
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::ErrorFormat("Cannot open the sound {0}.", path);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return FromWavBytes(bytes, path);
}

std::unique_ptr<AudioClip> AudioClip::FromWavBytes(std::span<const std::uint8_t> bytes, std::string name) {
    // Returns a null pointer, so a caller can log the reason and leave in one statement.
    auto fail = [&](std::string_view reason) {
        Log::ErrorFormat("The sound {0} cannot be read: {1}.", name, reason);
        return nullptr;
    };
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) return fail("it is not a WAV file");

    int channels = 0;
    int frequency = 0;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    // Chunks follow one another, each padded to an even size; the ones we do not need are skipped.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::size_t size = Read32(bytes, at + 4);
        std::size_t body = at + 8;
        // A chunk may claim more bytes than the file holds; reads stay within what is really
        // there.
        std::size_t available = std::min(size, bytes.size() - body);
        if (Tag(bytes, at, "fmt ")) {
            if (available < 16) return fail("its format chunk is too short");
            std::uint16_t format = Read16(bytes, body);
            // An extensible header keeps the real format code in the first two bytes of its
            // sub-format, at offset 24, hence the 26 bytes needed.
            if (format == FormatExtensible && available >= 26) format = Read16(bytes, body + 24);
            channels = Read16(bytes, body + 2);
            frequency = static_cast<int>(Read32(bytes, body + 4));
            int bits = Read16(bytes, body + 14);
            if (format != FormatPcm) return fail(Format("only PCM samples are read, not format {0}", format));
            if (bits != 16) return fail(Format("only 16-bit samples are read, not {0}-bit", bits));
            if (channels < 1 || channels > 2) {
                return fail(Format("only mono and stereo are read, not {0} channels", channels));
            }
            // A rate of 2^31 or more turns negative in the cast and is refused here too.
            if (frequency <= 0 || frequency > MaxFrequency) {
                return fail(Format("its frequency {0} is out of range", frequency));
            }
        } else if (Tag(bytes, at, "data")) {
            if (available < size) Log::WarningFormat("The sound {0} is cut short; it plays what is there.", name);
            // Only a view is kept; it is decoded after the loop, so the format chunk may come
            // before or after the data.
            data = bytes.subspan(body, available);
            haveData = true;
        }
        // Steps by the claimed size, not the available one, so a chunk that is cut short ends the
        // loop. A size of 5 moves on by 6.
        at = body + size + (size & 1);
    }
    if (channels == 0) return fail("it has no format chunk");
    if (!haveData) return fail("it has no data chunk");

    // Rounds down to whole frames: 10 bytes of stereo give 2 frames, and the last 2 bytes are
    // dropped.
    std::size_t frames = data.size() / (2 * static_cast<std::size_t>(channels));
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(Read16(data, 2 * i));
    return FromSamples(std::move(samples), channels, frequency, std::move(name));
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::vector<std::int16_t> samples, int channels, int frequency,
                                                  std::string name) {
    // The channel count is tested first, so the remainder never divides by zero. An empty list
    // passes and gives a clip with no frames.
    if (channels < 1 || channels > 2 || frequency <= 0 || frequency > MaxFrequency ||
        samples.size() % static_cast<std::size_t>(channels) != 0) {
        Log::ErrorFormat("The sound {0} has {1} channels at {2} Hz with {3} samples: that is not a clip.", name,
                         channels, frequency, samples.size());
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    clip->samples = std::move(samples);
    clip->channels = channels;
    clip->frequency = frequency;
    clip->Name = std::move(name);
    return clip;
}

}  // namespace Platform
