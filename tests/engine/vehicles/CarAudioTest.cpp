/*
 * Checks a car's sounds both by the settings of its audio sources and by listening to the rendered
 * output. Every clip is the same kind of pure tone, so a pitch can be measured as a frequency. The
 * fixture opens a loopback output before any car is built, and AudibleCar then adds the clips and
 * a listener. Tests step the physics, raise damage events or call the fade directly, and read the
 * sources afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "AdvancedCarFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"

using namespace Platform;
using namespace TessaroEngine::Vehicles;

namespace Velmora::Testing {
namespace {

constexpr int Rate = 44100;
constexpr double ToneHz = 220.0;

// One second of mono sine. 220 whole cycles fit in it, so the end meets the start without a jump
// when it loops.
std::unique_ptr<AudioClip> Tone() {
    std::vector<std::int16_t> samples(Rate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(
            std::lround(12000.0 * std::sin(2.0 * std::numbers::pi * ToneHz * static_cast<double>(i) / Rate)));
    }
    return AudioClip::FromSamples(std::move(samples), 1, Rate);
}

class CarAudioTest : public AdvancedCarFixture {
protected:
    // Loopback lets a test pull the mix through Render. If it can't be opened, the assertion ends
    // the setup there.
    void SetUp() override {
        ASSERT_TRUE(audio.OpenLoopback(Rate));
        audio.JoinWorld(world);
        subsystems.push_back(&audio);
        Ground();
    }

    AdvancedTestCar AudibleCar(float y = 0.05f) {
        AdvancedTestCar car = Car({0, y, 0}, {.Damage = true, .Audio = true, .Configure = [this](AdvancedTestCar& c) {
                                                  c.Audio->ClipEngine = clip.get();
                                                  c.Audio->ClipSlip = clip.get();
                                                  c.Audio->ClipTireContact = clip.get();
                                                  c.Audio->CrashSounds = {crash.get()};
                                              }});
        // The listener is a child of the car, so driving off doesn't change its distance to the
        // sources.
        world.CreateObject("Ears", car.Root).AddComponent<AudioListener>();
        return car;
    }

    /// The frequency heard over the next half second, from the rising zero crossings of the left channel.
    double HeardHz() {
        // Interleaved stereo: 44100 floats are 22050 frames, half a second.
        std::vector<float> stereo(2 * Rate / 2);
        // Renders 20 ms that are overwritten by the next call, so the count starts after a change
        // of pitch has had time to take hold.
        audio.Render(std::span(stereo).first(2 * Rate / 50));
        audio.Render(stereo);
        int crossings = 0;
        // Even indices are the left channel, and i - 2 is its previous sample. A crossing more or
        // less shifts the result by 2 Hz, under 0.01 of the 220 Hz tone and within the 0.02
        // allowed below.
        for (std::size_t i = 2; i < stereo.size(); i += 2) {
            if (stereo[i - 2] < 0.0f && stereo[i] >= 0.0f) ++crossings;
        }
        return crossings / 0.5;
    }

    AudioSystem audio;
    std::unique_ptr<AudioClip> clip = Tone();
    std::unique_ptr<AudioClip> crash = Tone();
};

TEST_F(CarAudioTest, TheEnginesPitchFollowsItsRevolutions) {
    AdvancedTestCar car = AudibleCar();
    Simulate(1.0f);
    AudioSource& engine = *car.Audio->AudioSourceEngine();
    EXPECT_TRUE(engine.IsPlaying());
    EXPECT_EQ(engine.Owner().Parent()->Name, "Audio");

    car.Car->SetMotorInput(1.0f);
    float lastPitch = engine.Pitch;
    bool fell = false;
    double heardAtPeak = 0.0, pitchAtPeak = 0.0;
    for (int i = 0; i < 500; ++i) {
        Frame();
        const float rpm = car.Engine().RpmProgress();
        // Halfway up the rev range this gives pitch 1.0 and volume 0.8.
        ASSERT_FLOAT_EQ(engine.Pitch, Math::Lerp(0.6f, 1.4f, rpm)) << "step " << i;
        ASSERT_FLOAT_EQ(engine.Volume, Math::Lerp(0.6f, 1.0f, rpm));
        // Just before the first shift the engine is near the top of its range; the shift drops the note.
        if (car.Gearbox().IsShifting() && heardAtPeak == 0.0) {
            pitchAtPeak = lastPitch;
            // The world isn't stepped while this renders, so the pitch holds still for the
            // measurement. A nonzero result also keeps later shifts from being measured.
            heardAtPeak = HeardHz();
        }
        fell = fell || engine.Pitch < lastPitch;
        lastPitch = engine.Pitch;
    }
    EXPECT_TRUE(fell) << "a shift must drop the pitch";
    // Above 1.1 means over 0.625 of the rev range. It also fails if no shift came, as the value
    // would still be 0.
    ASSERT_GT(pitchAtPeak, 1.1);
    // The tone sounds at 220 Hz at pitch 1, so the ratio is the pitch heard: 286 Hz would be 1.3.
    EXPECT_NEAR(heardAtPeak / ToneHz, pitchAtPeak, 0.02) << "what is heard is the pitch that was set";

    // Wrecked: the engine falls silent for good, even when the sound comes back on.
    car.Damage->Break();
    EXPECT_FALSE(engine.Owner().ActiveSelf());
    car.Audio->SetAudioEnabled(false);
    car.Audio->SetAudioEnabled(true);
    Simulate(0.5f);
    EXPECT_FALSE(engine.Owner().ActiveSelf());
    EXPECT_FALSE(engine.IsPlaying());
    // Breaking silences the engine's source alone; the slip source comes back with the sound.
    EXPECT_TRUE(car.Audio->AudioSourceSlip()->Owner().ActiveInHierarchy());
}

TEST_F(CarAudioTest, TyresFollowTheSpeedAndFadesMoveAShareOfTheWayEachStep) {
    AdvancedTestCar car = AudibleCar();
    Simulate(1.0f);
    AudioSource& tires = *car.Audio->AudioSourceTires();
    struct Case {
        float Kmh, Volume;
    };
    // One frame must be enough to reach each volume, so there is no fade here. In reverse the
    // source goes on playing at volume 0.
    for (Case c : {Case{10.0f, 0.2f}, Case{30.0f, 0.4f}, Case{-10.0f, 0.0f}, Case{-40.0f, 0.0f}}) {
        car.Body->SetVelocity(car.Root->Forward() * (c.Kmh / 3.6f));
        Frame();
        EXPECT_TRUE(tires.IsPlaying());
        EXPECT_NEAR(tires.Volume, c.Volume, 1e-4f) << c.Kmh << " km/h";
    }
    car.Root->SetPosition({0, 20.0f, 0});
    Frame();
    Frame();
    EXPECT_FALSE(tires.IsPlaying()) << "no wheel on the ground";

    // At 22 a second and 0.02 s a step, each step moves 44 % of the way; fading out stops the source at 0.
    AudioSource& probe = car.Audio->AddAudioSource("Probe", clip.get(), false);
    // Each step adds 0.44 of what is missing: 0.44, then 0.44 + 0.44 * 0.56 = 0.6864, then 0.6864
    // + 0.44 * 0.3136 = 0.824384.
    const float expected[] = {0.44f, 0.6864f, 0.824384f};
    for (float volume : expected) {
        car.Audio->UpdateAudioSource(probe, true, 1.0f, 22.0f);
        EXPECT_NEAR(probe.Volume, volume, 1e-5f);
    }
    EXPECT_TRUE(probe.IsPlaying());
    car.Audio->UpdateAudioSource(probe, false, 1.0f, 22.0f);
    EXPECT_NEAR(probe.Volume, 0.824384f * 0.56f, 1e-5f);
    // Starts at 1 for the fade-out step just taken.
    int steps = 1;
    while (probe.IsPlaying() && steps < 100) {
        car.Audio->UpdateAudioSource(probe, false, 1.0f, 22.0f);
        ++steps;
    }
    EXPECT_FALSE(probe.IsPlaying());
    EXPECT_LT(steps, 40);
    // Shrinking by a factor never gives exactly 0, so the end is judged by nearness; 24 steps
    // bring the volume to about 7e-7.
    EXPECT_TRUE(Math::Approximately(probe.Volume, 0.0f));
}

TEST_F(CarAudioTest, OnlyHitsOfMoreThanOneDamageCrash) {
    AdvancedTestCar car = AudibleCar();
    Simulate(0.5f);
    AudioSource& crashSource = *car.Audio->AudioSourceCrash();
    DamageInformation hit;
    hit.Receiver = car.Car;
    hit.Damage = 1.0f;
    // Raised by hand, so the damage is an exact number and no collision has to produce it. The
    // threshold is strict: 1.0 stays silent, 1.01 plays.
    car.Damage->OnDamaged.Raise(hit);
    EXPECT_EQ(crashSource.OneShotCount(), 0);
    hit.Damage = 1.01f;
    car.Damage->OnDamaged.Raise(hit);
    EXPECT_EQ(crashSource.OneShotCount(), 1);
    EXPECT_GE(crashSource.Pitch, 0.9f);
    EXPECT_LE(crashSource.Pitch, 1.1f);
    // With no crash sounds to choose from, even a heavy hit must pass quietly and leave the count
    // at 1.
    car.Audio->CrashSounds.clear();
    hit.Damage = 30.0f;
    car.Damage->OnDamaged.Raise(hit);
    EXPECT_EQ(crashSource.OneShotCount(), 1) << "nothing to play";
}

}  // namespace
}  // namespace Velmora::Testing
