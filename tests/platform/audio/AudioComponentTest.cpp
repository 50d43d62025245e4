/*
 * Drives audio sources and listeners as components of world objects and measures what comes out of
 * a loopback device, so no sound hardware is needed. A test moves or switches objects, runs a
 * frame so that the sound system takes over the change, and then compares loudness. Other cases
 * load a source with its clip from content files written on the spot, and use sources in a world
 * that has no sound system.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/content/ContentLibrary.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

using namespace Platform;
using Velmora::Testing::TempFolder;
namespace fs = std::filesystem;

namespace {

constexpr int Rate = 44100;

// One second holds exactly 440 full waves, so the clip loops without a jump.
std::unique_ptr<AudioClip> Tone() {
    std::vector<std::int16_t> samples(Rate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] =
            static_cast<std::int16_t>(std::lround(12000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * i / Rate)));
    }
    return AudioClip::FromSamples(std::move(samples), 1, Rate);
}

class AudioComponents : public Velmora::Testing::WorldFixture {
protected:
    void SetUp() override {
        RegisterAudioTypes();
        // The device is opened before the world is joined, and both happen before a test creates
        // its first source.
        ASSERT_TRUE(audio.OpenLoopback(Rate));
        audio.JoinWorld(world);
        subsystems.push_back(&audio);
    }

    /// The loudness of the left channel over the next quarter second, after the device settles.
    double Loudness() {
        // Holds 11025 stereo frames, a quarter second. The first Render fills 0.05 s of it for
        // settling, and the second overwrites that. The result is the root mean square of the even
        // entries, which are the left channel.
        std::vector<float> stereo(2 * Rate / 4);
        audio.Render(std::span(stereo).first(2 * Rate / 20));
        audio.Render(stereo);
        double sum = 0;
        for (std::size_t i = 0; i < stereo.size(); i += 2) sum += static_cast<double>(stereo[i]) * stereo[i];
        return std::sqrt(sum / (stereo.size() / 2.0));
    }

    AudioSystem audio;
    std::unique_ptr<AudioClip> clip = Tone();
};

}  // namespace

TEST_F(AudioComponents, ASourceSoundsFromItsObjectAndTheListenerHearsFromItsOwn) {
    SceneObject& ears = world.CreateObject("Ears");
    ears.AddComponent<AudioListener>();
    SceneObject& horn = world.CreateObject("Horn");
    horn.SetPosition({0, 0, 2});
    AudioSource& source = horn.AddComponent<AudioSource>();
    source.Clip = clip.get();
    source.Loop = true;
    source.Spatial = true;
    source.MinDistance = 1;
    source.MaxDistance = 10;
    source.Rolloff = Rolloff::Linear;
    // The source was enabled when it was added, before it had a clip. Switching it off and on
    // starts it with the fields set above.
    source.SetEnabled(false);
    source.SetEnabled(true);  // plays on enable
    Frame();
    EXPECT_TRUE(source.IsPlaying());
    double near = Loudness();
    ASSERT_GT(near, 0.01);

    horn.SetPosition({0, 0, 5.5f});
    Frame();
    // The linear gain from 1 to 10 is (10 - 5.5) / 9 = 0.5 here and (10 - 2) / 9 = 0.889 at the
    // first distance, so the ratio is about 0.56.
    EXPECT_NEAR(Loudness() / near, DistanceGain(Rolloff::Linear, 1, 10, 5.5f) / DistanceGain(Rolloff::Linear, 1, 10, 2),
                0.03);
    // The listener is now 0.5 from the horn, inside MinDistance, where the gain is 1: the ratio
    // becomes 1 / 0.889 = 1.125.
    ears.SetPosition({0, 0, 5});
    Frame();
    EXPECT_NEAR(Loudness() / near, 1 / DistanceGain(Rolloff::Linear, 1, 10, 2), 0.03);

    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    Frame();
    EXPECT_LT(Loudness(), 1e-4);

    source.SetEnabled(true);
    // With the loop and a one-shot both sounding, destroying the object has to silence the two
    // together.
    source.PlayOneShot(clip.get(), 0.5f);
    EXPECT_EQ(source.OneShotCount(), 1);
    world.Destroy(horn);
    Frame();
    EXPECT_LT(Loudness(), 1e-4);
}

TEST_F(AudioComponents, ContentDescribesASourceAndItsClip) {
    TempFolder folder;
    fs::create_directories(folder / "Assets/Sounds");
    fs::create_directories(folder / "Assets/Props");
    {
        // A short 16-bit mono WAV file.
        std::ofstream wav(folder / "Assets/Sounds/Beep.wav", std::ios::binary);
        // Writes the lowest byte first, as WAV files need: 44100 in four bytes becomes 44 AC 00 00
        // in hex.
        auto put = [&](std::uint32_t value, int size) {
            for (int i = 0; i < size; ++i) wav.put(static_cast<char>(value >> (8 * i)));
        };
        wav << "RIFF";
        // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the
        // data header and 200 of samples.
        put(36 + 200, 4);
        wav << "WAVEfmt ";
        put(16, 4);
        put(1, 2);
        put(1, 2);
        put(Rate, 4);
        put(2 * Rate, 4);
        put(2, 2);
        put(16, 2);
        wav << "data";
        put(200, 4);
        for (int i = 0; i < 100; ++i) put(static_cast<std::uint32_t>(i * 100), 2);
    }
    std::ofstream(folder / "Assets/Props/Horn.yaml") << "name: Horn\n"
                                                        "components:\n"
                                                        "  - AudioSource: {Clip: Sounds/Beep, Loop: true, "
                                                        "Spatial: true, Rolloff: Linear, MinDistance: 2}\n";
    // Both files are closed by now, the WAV by the end of its block and the YAML as a temporary,
    // so their contents are complete when the library reads them.
    ContentLibrary library(folder.Path());
    // Has to be in place before Load, because the source names its clip by path and the library
    // needs a loader for that type.
    library.AddFileLoader("wav", TypeOf<AudioClip>(), [](const fs::path& file, std::string& error) {
        return std::unique_ptr<Object>(AudioClip::LoadWav(file.string(), error));
    });
    auto* source = library.Load<AudioSource>("Props/Horn");
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->Clip);
    EXPECT_EQ(source->Clip->Name, "Beep");
    EXPECT_EQ(source->Clip->FrameCount(), 100);
    EXPECT_TRUE(source->Loop);
    EXPECT_EQ(source->Rolloff, Rolloff::Linear);
    EXPECT_EQ(source->MinDistance, 2.0f);
    EXPECT_FALSE(source->IsPlaying());  // a template is inert

    SceneObject& horn = world.Instantiate(source->Owner());
    Frame();
    EXPECT_TRUE(horn.GetComponent<AudioSource>()->IsPlaying());
}

class QuietWorld : public Velmora::Testing::WorldFixture {};

TEST_F(QuietWorld, ASourceWithoutASoundSystemDoesNothing) {
    auto clip = Tone();
    SceneObject& horn = world.CreateObject("Horn");
    AudioSource& source = horn.AddComponent<AudioSource>();
    source.Clip = clip.get();
    source.Play();
    source.PlayOneShot(clip.get());
    horn.AddComponent<AudioListener>();
    Frame();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
}
