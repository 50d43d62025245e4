/*
 * Tests clip loading, distance gain and voices against sound that is rendered into memory. The
 * helpers make sine clips and WAV bytes, render a stretch of output and reduce it to a loudness or
 * a frequency, which the tests compare with calculated values. Voice settings reach the output
 * through Update, so a measurement plays, updates, lets the device settle and then renders. The
 * last test has no device at all: there Update alone moves the playing time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Voice.h"
#include "support/LogCapture.h"

using Platform::AudioClip;
using Platform::AudioSystem;
using Platform::LogLevel;
using Platform::Rolloff;
using Platform::Vector3;
using Platform::Voice;
using Velmora::Testing::LogCapture;

namespace {

constexpr int Rate = 44100;

/// A full-scale sine, mono, of the given length.
std::unique_ptr<AudioClip> Sine(float frequency, float seconds, float amplitude = 0.5f) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * Rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double phase = 2.0 * std::numbers::pi * frequency * static_cast<double>(i) / Rate;
        // Peaks at 32767 times the amplitude, so at about 16384 for the default 0.5.
        samples[i] = static_cast<std::int16_t>(std::lround(32767.0 * amplitude * std::sin(phase)));
    }
    return AudioClip::FromSamples(std::move(samples), 1, Rate, "sine");
}

/// The bytes of a WAV file, with a field of the format chunk changed when asked.
std::vector<std::uint8_t> Wav(int channels, int bits, int frames, std::uint16_t format = 1, bool extraChunk = false) {
    std::vector<std::uint8_t> bytes;
    // Lowest byte first, as the format requires: 22050 in four bytes becomes 22 56 00 00 in hex.
    auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    auto tag = [&](std::string_view text) {
        for (char c : text) bytes.push_back(static_cast<std::uint8_t>(c));
    };
    // In bytes, not frames: 11025 stereo frames of 16 bits take 44100.
    std::uint32_t dataSize = static_cast<std::uint32_t>(frames * channels * bits / 8);
    tag("RIFF");
    put(0, 4);  // readers ignore the total
    tag("WAVE");
    if (extraChunk) {
        tag("LIST");
        // The chunk declares 3 bytes but takes up 4, since WAV chunks are padded to an even
        // length. A reader that skips just 3 would miss the format chunk behind it.
        put(3, 4);
        tag(std::string_view("abc\0", 4));  // odd size, padded
    }
    tag("fmt ");
    put(16, 4);
    put(format, 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(22050, 4);
    put(static_cast<std::uint32_t>(22050 * channels * bits / 8), 4);
    put(static_cast<std::uint32_t>(channels * bits / 8), 2);
    put(static_cast<std::uint32_t>(bits), 2);
    tag("data");
    put(dataSize, 4);
    // Byte i holds i * 7 cut to 8 bits, so a test can work out the sample it expects.
    for (std::uint32_t i = 0; i < dataSize; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7));
    return bytes;
}

/// Renders seconds of loopback output; returns the left and right channels.
struct Rendered {
    std::vector<float> Left;
    std::vector<float> Right;
};

// The number of frames is cut to a whole number before it is doubled, so the buffer holds complete
// left and right pairs. A quarter second at 44100 Hz is 11025 frames, or 22050 floats.
Rendered Render(AudioSystem& audio, float seconds) {
    std::vector<float> stereo(2 * static_cast<std::size_t>(seconds * static_cast<float>(audio.Frequency())));
    audio.Render(stereo);
    Rendered result;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        result.Left.push_back(stereo[i]);
        result.Right.push_back(stereo[i + 1]);
    }
    return result;
}

// Root mean square, with 0 for no samples to avoid dividing by zero.
double Rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

/// Frequency from rising zero crossings.
double Frequency(const std::vector<float>& samples, int rate) {
    // A sine rises through zero once per wave, so the count is the number of waves. 440 Hz over
    // 0.25 s gives about 110, and one crossing more or less shifts the result by 4 Hz.
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) crossings += samples[i - 1] < 0.0f && samples[i] >= 0.0f;
    return crossings * static_cast<double>(rate) / static_cast<double>(samples.size());
}

/// A loopback system, warmed up past the device's first fade-ins.
class Loopback : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(audio.OpenLoopback(Rate)); }

    /// Plays the clip as set up, then measures after a short settling time.
    Rendered Measure(Voice& voice, float seconds = 0.25f) {
        // Update with 0 hands over the voice's and the system's current settings without letting
        // time pass. The 0.05 s rendered next is thrown away, so start-up and setting changes
        // don't colour the result.
        voice.Play();
        audio.Update(0.0f);
        Render(audio, 0.05f);
        return Render(audio, seconds);
    }

    AudioSystem audio;
};

}  // namespace

TEST(AudioClip, ReadsSixteenBitWavFilesAndRefusesTheRest) {
    auto mono = AudioClip::FromWavBytes(Wav(1, 16, 22050), "mono.wav");
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->Channels(), 1);
    EXPECT_EQ(mono->Frequency(), 22050);
    EXPECT_EQ(mono->FrameCount(), 22050);
    EXPECT_FLOAT_EQ(mono->Length(), 1.0f);
    // Sample 1 is made of bytes 2 and 3, which are 14 and 21, low byte first: 14 + 21 * 256 =
    // 5390.
    EXPECT_EQ(mono->Samples()[1], static_cast<std::int16_t>(7 * 2 | (7 * 3) << 8));

    auto stereo = AudioClip::FromWavBytes(Wav(2, 16, 11025, 1, true), "stereo.wav");
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->Channels(), 2);
    // 11025 frames at 22050 Hz. The clip also had to be found behind the extra chunk.
    EXPECT_FLOAT_EQ(stereo->Length(), 0.5f);

    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
        const char* Reason;
    };
    std::vector<std::uint8_t> noData = Wav(1, 16, 0);
    // With no frames the file ends in an empty data chunk, which is just its tag and size. Cutting
    // those 8 bytes leaves a valid header with no data chunk.
    noData.resize(noData.size() - 8);
    // The float row is 32-bit as well, and the reason expected is its format, so the format has to
    // be checked before the sample size.
    const Case cases[] = {
        {"text", {'h', 'e', 'l', 'l', 'o'}, "not a WAV file"},
        {"8-bit", Wav(1, 8, 100), "only 16-bit samples"},
        {"float", Wav(1, 32, 100, 3), "only PCM samples"},
        {"surround", Wav(6, 16, 100), "only mono and stereo"},
        {"no data", noData, "no data chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LogCapture log;
        EXPECT_FALSE(AudioClip::FromWavBytes(c.Bytes, c.Name));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Reason));
    }
}

TEST(DistanceGain, FallsBetweenTheMinimumAndMaximumDistance) {
    struct Case {
        Rolloff Kind;
        float Min, Max, Distance, Gain;
    };
    // Logarithmic gain is the minimum over the distance, so 2 / 8 = 0.25, and it stops falling at
    // the maximum: 2 / 50 = 0.04 at 100. Linear gain is the share of the range still left, (10 -
    // 6) / (10 - 2) = 0.5, and reaches 0 at the maximum.
    const Case cases[] = {
        {Rolloff::Logarithmic, 2, 50, 0, 1},     {Rolloff::Logarithmic, 2, 50, 2, 1},
        {Rolloff::Logarithmic, 2, 50, 8, 0.25f}, {Rolloff::Logarithmic, 2, 50, 100, 0.04f},
        {Rolloff::Linear, 2, 10, 1, 1},          {Rolloff::Linear, 2, 10, 6, 0.5f},
        {Rolloff::Linear, 2, 10, 10, 0},         {Rolloff::Linear, 2, 10, 20, 0},
        // Equal distances.
        {Rolloff::Logarithmic, 5, 5, 3, 1},      {Rolloff::Logarithmic, 5, 5, 50, 1},
        {Rolloff::Linear, 5, 5, 5, 1},           {Rolloff::Linear, 5, 5, 5.01f, 0},
        // A maximum below the minimum counts as equal.
        {Rolloff::Linear, 5, 1, 6, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Platform::DistanceGain(c.Kind, c.Min, c.Max, c.Distance), c.Gain)
            << static_cast<int>(c.Kind) << " " << c.Min << ".." << c.Max << " at " << c.Distance;
    }
}

TEST_F(Loopback, PitchScalesTheFrequency) {
    auto clip = Sine(440.0f, 1.0f);
    Voice voice(audio);
    voice.Clip = clip.get();
    voice.Loop = true;
    for (float pitch : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(pitch);
        voice.Pitch = pitch;
        Rendered sound = Measure(voice);
        // Allows 2 percent, or 8.8 Hz at 440, which is wider than the 4 Hz steps of the crossing
        // count.
        EXPECT_NEAR(Frequency(sound.Left, Rate), 440.0 * pitch, 440.0 * pitch * 0.02);
    }
}

TEST_F(Loopback, LoudnessFallsWithDistance) {
    auto clip = Sine(440.0f, 1.0f);
    Voice voice(audio);
    voice.Clip = clip.get();
    voice.Loop = true;
    voice.Spatial = true;
    // Closer than MinDistance, so the gain is 1 and the reference is the undamped loudness that
    // the rows below are scaled from.
    voice.Position = {0, 0, 1};
    voice.MinDistance = 2;
    voice.MaxDistance = 50;
    double reference = Rms(Measure(voice).Left);
    ASSERT_GT(reference, 0.05);

    struct Case {
        Rolloff Kind;
        float Min, Max, Distance;
    };
    const Case cases[] = {
        {Rolloff::Logarithmic, 2, 50, 8}, {Rolloff::Logarithmic, 2, 50, 200}, {Rolloff::Linear, 2, 10, 6},
        {Rolloff::Linear, 10, 10, 9},     {Rolloff::Linear, 10, 10, 11},      {Rolloff::Logarithmic, 10, 10, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Min) + ".." + std::to_string(c.Max) + " at " + std::to_string(c.Distance));
        voice.Rolloff = c.Kind;
        voice.MinDistance = c.Min;
        voice.MaxDistance = c.Max;
        voice.Position = {0, 0, c.Distance};  // straight ahead, so panning stays the same
        double expected = reference * Platform::DistanceGain(c.Kind, c.Min, c.Max, c.Distance);
        // The small fixed part adds a little room on top of the 2 percent where the expected
        // loudness is 0, as for the linear row at 11.
        EXPECT_NEAR(Rms(Measure(voice).Left), expected, 0.02 * reference + 1e-4);
    }

    // The master volume scales everything.
    voice.Position = {0, 0, 1};
    // The distances are still 10 and 10 from the last row, so at distance 1 the gain is 1 and the
    // master volume alone halves the reference.
    audio.MasterVolume = 0.5f;
    EXPECT_NEAR(Rms(Measure(voice).Left), 0.5 * reference, 0.02 * reference);
}

TEST_F(Loopback, PlacesSoundsInTheLeftHandedWorld) {
    auto clip = Sine(440.0f, 1.0f);
    Voice voice(audio);
    voice.Clip = clip.get();
    voice.Loop = true;
    voice.Spatial = true;
    voice.MaxDistance = 100;
    struct Case {
        const char* Name;
        Vector3 Source;
        float Yaw;  ///< of the listener, degrees
        bool LouderLeft;
    };
    const Case cases[] = {
        {"right of a listener facing +z", {1, 0, 0}, 0, false},
        {"left of a listener facing +z", {-1, 0, 0}, 0, true},
        // Yawed +90 the listener faces +x, so +z is on its left; without the mirror in z it would be on the right.
        {"ahead-of-world of a listener facing +x", {0, 0, 1}, 90, true},
        {"behind-of-world of a listener facing +x", {0, 0, -1}, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set before Measure, whose Update passes the listener's rotation on before anything is
        // rendered.
        audio.ListenerRotation = Platform::Math::Euler(0, c.Yaw, 0);
        voice.Position = c.Source;
        Rendered sound = Measure(voice);
        // The two checks together ask for one side to be at least 1.5 times as loud as the other;
        // a centred sound would fail one of them in either case.
        EXPECT_EQ(Rms(sound.Left) > 1.5 * Rms(sound.Right), c.LouderLeft);
        EXPECT_EQ(Rms(sound.Right) > 1.5 * Rms(sound.Left), !c.LouderLeft);
    }
}

TEST_F(Loopback, PlaysPausesStopsAndOverlapsOneShots) {
    auto clip = Sine(440.0f, 0.5f);
    auto shot = Sine(660.0f, 0.2f);
    Voice voice(audio);
    voice.Clip = clip.get();
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    Render(audio, 0.2f);
    EXPECT_NEAR(voice.Time(), 0.2f, 0.01f);

    voice.Pause();
    EXPECT_TRUE(voice.IsPaused());
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_LT(Rms(Render(audio, 0.1f).Left), 1e-4);
    // Rendering goes on during the pause, but the position has to stay where it was.
    EXPECT_NEAR(voice.Time(), 0.2f, 0.01f);
    voice.Resume();
    // 0.2 s were played before the pause, and 0.4 s more runs past the end of the 0.5 s clip. A
    // voice that has ended reports time 0.
    Render(audio, 0.4f);
    EXPECT_FALSE(voice.IsPlaying());  // ran off the end
    EXPECT_EQ(voice.Time(), 0.0f);

    // One-shots overlap each other and the clip, and end by themselves.
    voice.Loop = true;
    voice.Play();
    voice.PlayOneShot(shot.get(), 0.5f);
    voice.PlayOneShot(shot.get(), 0.5f);
    EXPECT_EQ(voice.OneShotCount(), 2);
    // Longer than the 0.2 s shots, so both have run out. The count is read after Update, which
    // clears finished one-shots, while the looping clip plays on.
    Render(audio, 0.3f);
    audio.Update(0.3f);
    EXPECT_EQ(voice.OneShotCount(), 0);
    EXPECT_TRUE(voice.IsPlaying());
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());

    // A clip that dies stops what plays it.
    voice.Play();
    // The voice was given a plain pointer and doesn't keep the clip alive. The Update that follows
    // has to notice that the clip is gone.
    clip.reset();
    audio.Update(0.0f);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST(AudioSystem, PlaysSilentlyWithoutADevice) {
    AudioSystem audio;
    {
        LogCapture log;
        EXPECT_FALSE(audio.Open("No such device"));
        // A missing device is no error: it leaves a single record at Info level, and the system
        // stays usable.
        ASSERT_EQ(log.Records().size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "plays silently"));
    }
    EXPECT_TRUE(audio.IsSilent());
    auto clip = Sine(440.0f, 1.0f);
    Voice voice(audio);
    voice.Clip = clip.get();
    voice.Pitch = 2.0f;
    voice.Play();
    voice.PlayOneShot(clip.get());
    EXPECT_TRUE(voice.IsPlaying());
    audio.Update(0.2f);
    // 0.2 s at pitch 2 moves the clip 0.4 s on.
    EXPECT_FLOAT_EQ(voice.Time(), 0.4f);
    EXPECT_EQ(voice.OneShotCount(), 1);
    voice.Pause();  // holds the clip, not the one-shot
    // The one-shot has now run for 0.4 s and lasts 1 s / 2 = 0.5 s, so it ends in the next step,
    // while the clip is still held at 0.4.
    audio.Update(0.2f);
    EXPECT_FLOAT_EQ(voice.Time(), 0.4f);
    voice.Resume();
    audio.Update(0.2f);
    EXPECT_EQ(voice.OneShotCount(), 0);
    EXPECT_TRUE(voice.IsPlaying());
    // The clip stood at 0.8 after the last step, so another 0.4 takes it past its end at 1 s.
    audio.Update(0.2f);
    EXPECT_FALSE(voice.IsPlaying());  // 1 s of clip at twice the speed

    voice.Loop = true;
    voice.Play();
    audio.Update(0.3f);
    audio.Update(0.3f);
    EXPECT_TRUE(voice.IsPlaying());
    // Two steps of 0.3 s at pitch 2 make 1.2 s, which wraps around the 1 s clip to 0.2.
    EXPECT_NEAR(voice.Time(), 0.2f, 1e-5f);
}
