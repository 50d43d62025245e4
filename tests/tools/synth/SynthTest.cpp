/*
 * Checks the sound synthesizer from its text descriptions to finished clips. Most tests parse a
 * short description, render it to float samples and measure those by zero crossings, peak level or
 * the step between neighbouring samples, so they pin down what is heard rather than exact sample
 * values. Others cover note names, the messages for faulty descriptions and the conversion to 16
 * bits. The last test runs the shipped descriptions through the same path and compares each with
 * the clip the build made, so it needs the built content folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/AudioClip.h"
#include "support/Paths.h"
#include "synth/SoundRenderer.h"

using namespace Velmora::Synth;
namespace fs = std::filesystem;

namespace {

// A parse failure is recorded with EXPECT, since ASSERT cannot be used in a function that returns
// a value; the caller then goes on with whatever was parsed.
SoundDescription Read(const std::string& text) {
    SoundDescription sound;
    std::string error;
    EXPECT_TRUE(ParseText(text, "test.sound.yaml", sound, error)) << error;
    return sound;
}

/// Frequency from rising zero crossings over part of the samples.
double Frequency(const std::vector<float>& samples, int rate, double from = 0.0, double to = 1.0) {
    // The bounds are fractions of the clip, not seconds: 0.0 to 0.1 of 44100 samples is about the
    // first 4410. The range must hold at least one sample, because its length is the divisor
    // below.
    auto begin = static_cast<std::size_t>(from * static_cast<double>(samples.size()));
    auto end = static_cast<std::size_t>(to * static_cast<double>(samples.size()));
    int crossings = 0;
    // A sample of exactly zero counts as risen, so a crossing that lands on it is counted once.
    for (std::size_t i = begin + 1; i < end; ++i) crossings += samples[i - 1] < 0.0f && samples[i] >= 0.0f;
    // 500 crossings in 22050 samples at 44100 a second give 1000 Hz. One crossing more or less
    // shifts that result by 2 Hz, and by more over a shorter stretch.
    return crossings * static_cast<double>(rate) / static_cast<double>(end - begin);
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

/// The step from the last sample round to the first, and the largest step inside the clip.
std::pair<float, float> SeamAndLargestStep(const std::vector<float>& samples) {
    // The clip must not be empty, as its first and last samples are read below.
    float largest = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, std::fabs(samples[i] - samples[i - 1]));
    return {std::fabs(samples.front() - samples.back()), largest};
}

// The descriptions as written in the source tree; ContentFolder() holds what the build made of
// them.
const fs::path SourceContent = Velmora::Testing::TestData() / ".." / ".." / "content";

}  // namespace

TEST(Synth, NamesNotes) {
    struct Case {
        const char* Note;
        float Hertz;
    };
    // A sharp and the flat above it name the same pitch, octaves may be negative, and the letter
    // may be lower case.
    const Case cases[] = {{"A4", 440.0f},    {"C4", 261.626f}, {"A#3", 233.082f},
                          {"Bb3", 233.082f}, {"C-1", 8.176f},  {"e2", 82.407f}};
    for (const Case& c : cases) {
        float frequency = 0.0f;
        EXPECT_TRUE(NoteFrequency(c.Note, frequency)) << c.Note;
        EXPECT_NEAR(frequency, c.Hertz, 0.01f) << c.Note;
    }
    float ignored = 0.0f;
    for (const char* bad : {"H4", "A", "4", "A#", "Cx4", "A10"}) EXPECT_FALSE(NoteFrequency(bad, ignored)) << bad;
}

TEST(Synth, RefusesAFaultyDescriptionAndSaysWhere) {
    struct Case {
        const char* Text;
        const char* Expected;
    };
    // The position is that of the value: in the fourth line the key starts at column 5 and its
    // value 1 stands at column 12.
    const Case cases[] = {
        {"layers:\n  - wave: sine\n    freq: 440\n    atack: 1\n", "test.sound.yaml:4:12: unknown setting \"atack\""},
        {"layers:\n  - wave: cosine\n    freq: 440\n", "unknown wave"},
        {"layers:\n  - wave: sine\n    amp: {decay: 1}\n", "needs a freq"},
        {"layers:\n  - wave: sine\n    freq: H4\n    amp: {decay: 1}\n", "frequency in Hz or a note"},
        {"layers:\n  - wave: sine\n    freq: 440\n", "this layer sustains"},
        {"layers:\n  - {wave: sine, freq: 440, amp: {decay: 1}, filter: {type: comb, cutoff: 100}}\n",
         "unknown filter type"},
        {"layers:\n  - {wave: sine, freq: [[0.5, 100], [0.1, 200]], amp: {decay: 1}}\n", "in time order"},
        {"peak: 2\nlayers:\n  - {wave: noise, amp: {decay: 1}}\n", "peak should be between"},
        {"sequence:\n  tracks:\n    - {drum: kick, pattern: \"x.y.\"}\n", "a pattern holds"},
        {"sequence:\n  tracks:\n    - {drum: bongo, pattern: \"x...\"}\n", "unknown drum"},
        {"sequence:\n  tracks:\n    - {notes: \"C2 Q2\", voice: {wave: saw}}\n", "\"Q2\" is not a note"},
        {"sequence:\n  tracks:\n    - {notes: \"C2\"}\n", "needs a voice"},
        {"loop: true\n", "a sound needs layers"},
        {"layers: [\n", "test.sound.yaml:"},
    };
    for (const Case& c : cases) {
        SoundDescription sound;
        std::string error;
        EXPECT_FALSE(ParseText(c.Text, "test.sound.yaml", sound, error)) << c.Text;
        // Only a part of the message is compared. For the unclosed bracket that is just the file
        // name, which leaves the wording after it open.
        EXPECT_NE(error.find(c.Expected), std::string::npos) << c.Text << "\ngave: " << error;
    }
}

TEST(Synth, OscillatorsSweepsAndNotesHaveTheirFrequency) {
    for (const char* wave : {"sine", "square", "saw", "triangle"}) {
        SCOPED_TRACE(wave);
        // The length lets a layer go without an amp decay; the same layer with neither is refused
        // in the test above. Half a second at 44100 samples a second gives the 22050 expected.
        auto samples = Render(Read(std::string("length: 0.5\nlayers:\n  - {wave: ") + wave + ", freq: 1000}\n"));
        ASSERT_EQ(samples.size(), 22050u);
        EXPECT_NEAR(Frequency(samples, 44100), 1000.0, 10.0);
    }
    // The bounds leave the curve open: a straight sweep averages about 1925 Hz over the first
    // tenth and 575 Hz over the last, a geometric one about 1866 and 536.
    auto sweep = Render(Read("length: 1\nlayers:\n  - {wave: sine, freq: [2000, 500]}\n"));
    EXPECT_GT(Frequency(sweep, 44100, 0.0, 0.1), 1700.0);
    EXPECT_LT(Frequency(sweep, 44100, 0.9, 1.0), 600.0);

    auto note =
        Render(Read("sequence:\n  tempo: 60\n  steps: 1\n  tracks:\n"
                    "    - {notes: \"A4 - . .\", voice: {wave: sine}}\n"));
    // At one step a second, 0.45 of the four seconds ends at 1.8, inside the held note. The
    // silence is measured from the third second on, which leaves the note a second to die away.
    EXPECT_NEAR(Frequency(note, 44100, 0.0, 0.45), 440.0, 5.0);  // held two of four beats, then silence
    EXPECT_LT(Peak(std::vector<float>(note.begin() + 3 * 44100, note.end())), 1e-4f);
}

TEST(Synth, TheMasterReachesItsPeakAndNeverClips) {
    const char* loud =
        "layers:\n"
        "  - {wave: saw, freq: 55, gain: 50, drive: 10, amp: {decay: 0.3}}\n"
        "  - {wave: square, freq: 57, gain: 40, amp: {decay: 0.3}}\n"
        "  - {wave: noise, gain: 30, amp: {decay: 0.2}}\n";
    const char* quiet = "peak: 0.5\nlayers:\n  - {wave: sine, freq: 300, gain: 0.001, amp: {decay: 0.3}}\n";
    // The loud text names no peak and so expects the default of 0.9. The quiet one has to be
    // raised to its peak, so the level is fitted in both directions.
    for (auto [text, peak] : {std::pair{loud, 0.9f}, std::pair{quiet, 0.5f}}) {
        auto samples = Render(Read(text));
        EXPECT_NEAR(Peak(samples), peak, 1e-6f);
        auto pcm = ToPcm16(samples);
        auto [low, high] = std::minmax_element(pcm.begin(), pcm.end());
        // The 1 allows for rounding: 32767 * 0.5 is 16383.5, which the cast cuts to 16383 while
        // the conversion may round it to 16384.
        EXPECT_LE(std::max(-*low, static_cast<int>(*high)), static_cast<int>(32767 * peak) + 1);
    }
    auto clamped = ToPcm16(std::vector<float>{1.5f, -1.5f, 0.5f});
    // Values out of range are clamped to the same size on both sides, so -32768 does not occur.
    EXPECT_EQ(clamped, (std::vector<std::int16_t>{32767, -32767, 16384}));
}

TEST(Synth, ALoopJoinsItsEndToItsStart) {
    struct Case {
        const char* Name;
        std::string Text;
        float Tolerance;  ///< the seam may be this many times the largest step inside
    };
    const Case cases[] = {
        // 441.7 Hz does not fit 0.5 s: the oscillator must be fitted for the halves to meet in phase.
        {"odd tone", "length: 0.5\nloop: true\nlayers:\n  - {wave: sine, freq: 441.7}\n", 1.05f},
        {"tone with wobble",
         "length: 0.5\nloop: true\nlayers:\n  - {wave: saw, freq: 97.3, tremolo: {rate: 7.7, "
         "depth: 0.5}, vibrato: {rate: 3.3, depth: 0.5}, filter: {type: lowpass, cutoff: 800}}\n",
         1.05f},
        {"noise", "length: 0.3\nloop: true\nlayers:\n  - {wave: noise, colour: brown}\n", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto samples = Render(Read(c.Text));
        auto [seam, largest] = SeamAndLargestStep(samples);
        // A click is a jump larger than the wave makes by itself, so the seam is measured against
        // the clip's own largest step.
        EXPECT_LE(seam, c.Tolerance * largest);
        // A silent clip would pass the seam check with 0 against 0.
        EXPECT_GT(largest, 0.0f);
    }

    // Fitted to whole cycles, the tone keeps its level through the blend: no dip where tail and head meet.
    auto tone = Render(Read(cases[0].Text));
    float quietest = 1.0f;
    // At about 442 Hz a cycle takes some 100 samples, so each window of 200 holds two cycles and
    // therefore a full crest. A lower peak in one of them means a real dip in level.
    for (std::size_t at = 0; at + 200 <= tone.size(); at += 200) {
        quietest = std::min(quietest, Peak(std::vector<float>(tone.begin() + at, tone.begin() + at + 200)));
    }
    EXPECT_GT(quietest, 0.97f * Peak(tone));

    // A hit on the last step rings on into the head of the loop.
    auto ringing =
        Render(Read("loop: true\nsequence:\n  tempo: 120\n  tracks:\n"
                    "    - {drum: kick, decay: 3, pattern: \"...x\"}\n"));
    ASSERT_EQ(ringing.size(), 22050u);  // four sixteenths at 120 beats a minute
    // The hit falls on the last of four steps, near sample 16500, so without the ring carried
    // round the first 2000 samples would be silent.
    EXPECT_GT(Peak(std::vector<float>(ringing.begin(), ringing.begin() + 2000)), 0.1f);
    auto [seam, largest] = SeamAndLargestStep(ringing);
    EXPECT_LE(seam, largest);
}

TEST(Synth, TheShippedSoundsRenderAndLoad) {
    int count = 0;
    for (const auto& item : fs::recursive_directory_iterator(SourceContent)) {
        std::string name = item.path().filename().string();
        if (!name.ends_with(".sound.yaml")) continue;
        SCOPED_TRACE(item.path().string());
        ++count;
        SoundDescription sound;
        std::string error;
        std::ifstream in(item.path());
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_TRUE(ParseText(text, name, sound, error)) << error;
        auto samples = Render(sound);
        // Each clip is held to the peak its own description sets.
        EXPECT_NEAR(Peak(samples), sound.Peak, 1e-6f);
        if (sound.Loop) {
            auto [seam, largest] = SeamAndLargestStep(samples);
            EXPECT_LE(seam, largest);
        }
        // The build made the same clip beside the game.
        fs::path relative = fs::relative(item.path(), SourceContent);
        // The build keeps the folder layout and swaps the ending: a/b.sound.yaml becomes a/b.wav.
        fs::path built = Velmora::Testing::ContentFolder() / relative.parent_path() /
                         (name.substr(0, name.size() - std::string(".sound.yaml").size()) + ".wav");
        auto clip = Platform::AudioClip::LoadWav(built.string(), error);
        ASSERT_TRUE(clip) << built << ": " << error;
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->Frequency(), sound.Rate);
        // Channels, rate and length are compared, not the samples themselves.
        EXPECT_EQ(static_cast<std::size_t>(clip->FrameCount()), samples.size());
    }
    // Without a minimum, a folder that holds no descriptions would pass with nothing checked.
    EXPECT_GE(count, 4);
}
