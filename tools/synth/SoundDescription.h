#pragma once

// The sound synthesiser turns a short text description into a clip. A sound is layers of oscillators, each with
// envelopes for frequency and amplitude, filters and distortion, mixed with gains; and optionally a sequence: a tempo
// and patterns of drum hits and notes. The master is normalised to a peak, so nothing clips, and a loop is made to
// join without a seam. docs/sounds.md describes the file format; this header is its parsed form.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {
class Node;
}

namespace Velmora::Synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class NoiseColour { White, Pink, Brown };
enum class FilterType { Lowpass, Highpass, Bandpass, OnePoleLowpass, OnePoleHighpass };

/// A value over a layer's time: one point is a constant; more are joined straight, or exponentially for
/// frequencies. Flat before the first point and after the last.
struct Envelope {
    std::vector<std::pair<float, float>> Points;  ///< (seconds from the layer's start, value)
    bool Exponential = false;
    /// The last point sits at the end of the layer, whatever its length ("[from, to]" in the file).
    bool EndsWithLayer = false;

    bool IsConstant() const { return Points.size() == 1; }
    /// The value at a time, for a layer of the given length.
    float At(float seconds, float layerLength) const;
};

/// Attack, hold, decay, sustain and release, or explicit points.
struct Amplitude {
    float Attack = 0.002f;  ///< seconds
    float Hold = 0.0f;      ///< seconds at full level after the attack
    float Decay = 0.0f;     ///< seconds from full to the sustain level
    float Sustain = 1.0f;   ///< level held until the gate closes
    float Release = 0.01f;  ///< seconds from the gate's end to silence
    float Curve = 2.0f;     ///< shape of decay and release: 1 straight, higher falls faster at first
    Envelope Points;        ///< when set, used instead of the stages above

    bool UsesPoints() const { return !Points.Points.empty(); }
    /// True when the envelope ends by itself (sustain 0 or points), so the layer has a natural length.
    bool EndsByItself() const { return UsesPoints() || Sustain <= 0.0f; }
    float NaturalLength() const;
    /// The level at a time for a gate of the given length (seconds).
    float At(float seconds, float gate) const;
};

struct Filter {
    FilterType Type = FilterType::Lowpass;
    Envelope Cutoff;    ///< Hz
    float Q = 0.7071f;  ///< resonance of the two-pole kinds
};

/// A periodic wobble: of pitch (depth in semitones) or of level (depth 0..1).
struct Modulation {
    float Rate = 0.0f;  ///< Hz
    float Depth = 0.0f;
};

/// Copies of a layer at intervals, each quieter: rattles, echoes, debris.
struct Repeat {
    int Count = 1;
    float Every = 0.1f;   ///< seconds between copies
    float Decay = 1.0f;   ///< gain of each copy relative to the one before
    float Jitter = 0.0f;  ///< 0..1 of the interval, at random
};

struct Partial {
    float Ratio = 1.0f;  ///< of the layer's frequency
    float Gain = 1.0f;
};

struct Layer {
    Synth::Wave Wave = Synth::Wave::Sine;
    NoiseColour Colour = NoiseColour::White;
    /// Hz. For noise, optional: a new random value at this rate (coarse, crunchy noise).
    Envelope Frequency;
    float Duty = 0.5f;  ///< square waves: the high part of a period
    std::vector<Partial> Partials{Partial{}};
    Modulation Vibrato;
    Modulation Tremolo;
    Amplitude Amp;
    float Start = 0.0f;           ///< seconds into the sound
    std::optional<float> Length;  ///< seconds; by default from the envelope or to the end of the sound
    float Gain = 1.0f;
    std::vector<Filter> Filters;
    float Drive = 0.0f;  ///< soft clipping: 0 is clean
    Synth::Repeat Repeat;
};

/// A row of a sequence: hits that play an instrument, or notes that play a voice.
struct Track {
    /// What a hit plays (a drum's layers, or layers of the file's own); empty for a note track.
    std::vector<Layer> Instrument;
    /// Per step: the level of a hit (0 for none), or the frequency of a note (0 for a rest).
    std::vector<float> Steps;
    /// Per step of a note track: how many steps the note is held.
    std::vector<int> Held;
    bool IsNotes = false;
    Layer Voice;
    float Gain = 1.0f;
};

struct Sequence {
    float Tempo = 120.0f;  ///< beats a minute
    int StepsPerBeat = 4;
    std::vector<Track> Tracks;

    float StepLength() const { return 60.0f / (Tempo * static_cast<float>(StepsPerBeat)); }  ///< seconds
    /// Steps in the longest track; shorter tracks repeat to fill it.
    int StepCount() const;
};

struct SoundDescription {
    int Rate = 44100;             ///< frames a second
    std::optional<float> Length;  ///< seconds
    bool Loop = false;
    float Crossfade = 0.05f;  ///< seconds of a loop's tail blended into its head
    float Peak = 0.9f;        ///< the master is scaled so its loudest sample reaches this
    std::uint64_t Seed = 1;   ///< for noise and jitter
    std::vector<Layer> Layers;
    std::optional<Synth::Sequence> Sequence;
};

/// Reads a parsed description. False with "file:line:column: what is wrong" when it is faulty.
bool Parse(const Platform::Node& root, SoundDescription& sound, std::string& error);
/// Reads description text; the name is for messages.
bool ParseText(const std::string& text, const std::string& name, SoundDescription& sound, std::string& error);

/// The frequency of a note name: "A4" is 440, "C#3" and "Db3" are the same; false when it is not a note.
bool NoteFrequency(std::string_view note, float& frequency);

/// The layers of a built-in drum ("kick", "snare", "hat", "openhat", "clap"); false for an unknown name.
bool DrumLayers(std::string_view name, float tune, float decay, std::vector<Layer>& layers);

}  // namespace Velmora::Synth
