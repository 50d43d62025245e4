/*
 * Renders a parsed sound description to mono float samples and writes samples out as a 16-bit WAV
 * file. Layers and sequence steps are both expanded into a flat list of events, each with its
 * timing, gain and noise seed, and the events are then added one by one into a buffer. Layers and
 * sequence get separate buffers because a loop joins them differently: layers crossfade their tail
 * into the head, while the sequence wraps its tail round. The two are summed, faded at the end if
 * not looping, and scaled to the wanted peak. Events point into the description, so it must stay
 * alive and unchanged while they are in use.
 */
#include "synth/SoundRenderer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <numbers>

#include "platform/math/Random.h"

namespace Velmora::Synth {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
constexpr float EndFade = 0.002f;  ///< seconds faded out at the end of a sound that is not a loop
constexpr float NoEnd = std::numeric_limits<float>::infinity();

/// How one instance of a layer plays: its length and gate, a gain, and what its frequencies must fit.
struct Voicing {
    float Length = 0.0f;  ///< seconds
    // Infinity means that the release never begins, which suits envelopes that end by themselves
    // and steady layers of a loop.
    float Gate = NoEnd;   ///< seconds until the release begins
    float Gain = 1.0f;
    float Note = 0.0f;        ///< Hz; replaces the layer's frequency when set
    float LoopLength = 0.0f;  ///< seconds; steady frequencies are nudged to whole cycles of it
};

/// The nearest frequency that makes a whole number of cycles in the loop.
float Fit(float frequency, float loopLength) {
    if (loopLength <= 0.0f || frequency <= 0.0f) return frequency;
    // At least one cycle is kept, so a slow rate is raised rather than rounded to zero. In a 0.5 s
    // loop 440.3 Hz makes 220.15 cycles, which becomes 220 and so 440 Hz; in a 1 s loop 0.3 Hz
    // becomes 1 Hz.
    return std::max(1.0f, std::round(frequency * loopLength)) / loopLength;
}

/// The band-limiting step correction of a wave that jumps at phase 0 (polyBLEP).
double Blep(double phase, double step) {
    // The correction spans one step either side of the jump: it climbs from 0 to 1 just before it
    // and from -1 to 0 just after. Adding it smooths an upward jump of 2, subtracting it a
    // downward one.
    if (phase < step) {
        double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

/// One period of each wave, with no offset: every wave averages to zero.
double Oscillator(Wave wave, double phase, double step, double duty) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(TwoPi * phase);
        case Wave::Saw:
            return 2.0 * phase - 1.0 - Blep(phase, step);
        case Wave::Square: {
            // Phase measured from the falling edge, wrapped back into 0..1, so that the same
            // correction serves both edges. With a duty of 0.25, phase 0.1 gives 0.85.
            double shifted = phase - duty + (phase < duty ? 1.0 : 0.0);
            double value = (phase < duty ? 1.0 : -1.0) + Blep(phase, step) - Blep(shifted, step);
            // Takes out the mean of an uneven square. A duty of 0.25 averages -0.5, so its levels
            // become 1.5 and -0.5, which average zero over the period.
            return value - (2.0 * duty - 1.0);
        }
        case Wave::Triangle:
            return 1.0 - 4.0 * std::fabs(phase - 0.5);
        case Wave::Noise:
            // Noise has no phase; RenderLayer draws it itself and does not come here for it.
            return 0.0;
    }
    return 0.0;
}

/// A two-pole filter (the usual cookbook forms) or a one-pole one, with its cutoff set as it goes.
class FilterState {
public:
    // Keeps a reference to the filter, so the layer must outlive this object. The state belongs to
    // one event and must not be shared between events.
    FilterState(const Filter& filter, int rate) : filter(filter), rate(rate) {}

    double Process(double x, float seconds, float layerLength) {
        float cutoff = filter.Cutoff.At(seconds, layerLength);
        // Coefficients cost an exponential and trigonometry, so they are worked out again only
        // when the cutoff moves. The delay values z1 and z2 are kept across a retune, so a sweep
        // carries on from the filter's current state.
        if (cutoff != lastCutoff) Tune(cutoff);
        if (filter.Type == FilterType::OnePoleLowpass || filter.Type == FilterType::OnePoleHighpass) {
            z1 += onePole * (x - z1);
            // The highpass is the input less its lowpass, so both kinds share one state variable.
            return filter.Type == FilterType::OnePoleLowpass ? z1 : x - z1;
        }
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }

private:
    void Tune(float cutoff) {
        lastCutoff = cutoff;
        // Keeps the cutoff below half the frame rate, where the two-pole forms stop being usable;
        // at 44100 the ceiling is 21609 Hz.
        double frequency = std::clamp(static_cast<double>(cutoff), 10.0, 0.49 * rate);
        double w = TwoPi * frequency / rate;
        onePole = 1.0 - std::exp(-w);
        double c = std::cos(w);
        double alpha = std::sin(w) / (2.0 * filter.Q);
        double a0 = 1.0 + alpha;
        switch (filter.Type) {
            case FilterType::Lowpass:
                b0 = b2 = (1.0 - c) / 2.0 / a0;
                b1 = (1.0 - c) / a0;
                break;
            case FilterType::Highpass:
                b0 = b2 = (1.0 + c) / 2.0 / a0;
                b1 = -(1.0 + c) / a0;
                break;
            case FilterType::Bandpass:
                b0 = alpha / a0;
                b1 = 0.0;
                b2 = -alpha / a0;
                break;
            default:
                break;
        }
        a1 = -2.0 * c / a0;
        a2 = (1.0 - alpha) / a0;
    }

    const Filter& filter;
    int rate;
    float lastCutoff = -1.0f;
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    double onePole = 1;
};

/// Adds one instance of a layer into the buffer, starting at a frame.
void RenderLayer(const Layer& layer, const Voicing& voicing, Platform::Random& random, int rate,
                 std::vector<float>& out, std::size_t offset) {
    if (offset >= out.size()) return;
    auto frames = static_cast<std::size_t>(std::ceil(voicing.Length * static_cast<float>(rate)));
    // An event that runs past the buffer is cut there, so the caller's buffer size decides how
    // much of a tail survives.
    frames = std::min(frames, out.size() - offset);
    const double inverseRate = 1.0 / rate;

    bool noise = layer.Wave == Wave::Noise;
    bool hasFrequency = voicing.Note > 0.0f || !layer.Frequency.Points.empty();
    bool steady = voicing.Note > 0.0f || layer.Frequency.IsConstant();
    // Steady frequencies are worked out once, fitted to a loop when there is one.
    std::vector<double> steadyFrequencies;
    if (steady && hasFrequency) {
        float base = voicing.Note > 0.0f ? voicing.Note : layer.Frequency.Points.front().second;
        for (const Partial& partial : layer.Partials) {
            steadyFrequencies.push_back(Fit(base * partial.Ratio, voicing.LoopLength));
        }
    }
    // The wobbles are fitted to the loop too; otherwise they would be at a different point of
    // their cycle when the loop starts again.
    float vibratoRate = Fit(layer.Vibrato.Rate, voicing.LoopLength);
    float tremoloRate = Fit(layer.Tremolo.Rate, voicing.LoopLength);
    std::vector<double> phases(layer.Partials.size(), 0.0);
    std::vector<FilterState> filters;
    for (const Filter& filter : layer.Filters) filters.emplace_back(filter, rate);
    double drive = 1.0 + layer.Drive;
    // Scales the soft clipper so that an input of 1 still comes out as 1, however strong the
    // drive.
    double driveScale = 1.0 / std::tanh(drive);

    double held = 0.0;
    double holdPhase = 1.0;  // draws a value at once
    double pink0 = 0, pink1 = 0, pink2 = 0, brown = 0;

    for (std::size_t n = 0; n < frames; ++n) {
        float t = static_cast<float>(static_cast<double>(n) * inverseRate);
        // Depth is in semitones, and twelve of them double the frequency: a depth of 12 swings the
        // factor between 0.5 and 2.
        double bend = layer.Vibrato.Depth > 0.0f
                          ? std::exp2(layer.Vibrato.Depth * std::sin(TwoPi * vibratoRate * t) / 12.0)
                          : 1.0;
        double value = 0.0;
        if (noise) {
            double white;
            if (hasFrequency) {
                // A steady rate was worked out from the first partial; a moving one is read from
                // the envelope at each frame.
                double rateNow = (steady ? steadyFrequencies.front() : layer.Frequency.At(t, voicing.Length)) * bend;
                holdPhase += rateNow * inverseRate;
                if (holdPhase >= 1.0) {
                    // Keeps the fraction, so that the average rate stays right when it does not
                    // divide the frame rate evenly. At 11025 Hz and 44100 frames a second a value
                    // is held for four frames.
                    holdPhase -= std::floor(holdPhase);
                    held = 2.0 * random.Value() - 1.0;
                }
                white = held;
            } else {
                white = 2.0 * random.Value() - 1.0;
            }
            switch (layer.Colour) {
                case NoiseColour::White:
                    value = white;
                    break;
                case NoiseColour::Pink:
                    // A sum of three leaky integrators approximates a -3 dB per octave slope.
                    pink0 = 0.99765 * pink0 + white * 0.0990460;
                    pink1 = 0.96300 * pink1 + white * 0.2965164;
                    pink2 = 0.57000 * pink2 + white * 1.0526913;
                    value = (pink0 + pink1 + pink2 + white * 0.1848) * 0.22;
                    break;
                case NoiseColour::Brown:
                    // The division by 1.02 leaks a little at every frame, so the running sum
                    // cannot wander off: with white held at 1 it settles at 1. The factor below
                    // makes up for the low level this leaves.
                    brown = (brown + 0.02 * white) / 1.02;
                    value = brown * 3.5;
                    break;
            }
        } else {
            double base = steady ? 0.0 : layer.Frequency.At(t, voicing.Length);
            for (std::size_t k = 0; k < layer.Partials.size(); ++k) {
                double frequency = (steady ? steadyFrequencies[k] : base * layer.Partials[k].Ratio) * bend;
                // Caps the advance at half a cycle a frame, the highest frequency the rate can
                // carry. Higher partials stay at that limit instead of advancing further.
                double step = std::min(frequency * inverseRate, 0.5);
                value += layer.Partials[k].Gain * Oscillator(layer.Wave, phases[k], step, layer.Duty);
                phases[k] += step;
                phases[k] -= std::floor(phases[k]);
            }
        }
        // The envelope comes before the drive, so loud parts of a sound distort more than its
        // quiet parts. Filters follow the drive and shape the harmonics it adds, and the gain
        // comes last so that it changes neither.
        value *= layer.Amp.At(t, voicing.Gate);
        if (layer.Tremolo.Depth > 0.0f) {
            // Starts at full level and dips to 1 - depth half a cycle later: a depth of 0.4 moves
            // between 1 and 0.6.
            value *= 1.0 - layer.Tremolo.Depth * (0.5 - 0.5 * std::cos(TwoPi * tremoloRate * t));
        }
        if (layer.Drive > 0.0f) value = std::tanh(drive * value) * driveScale;
        for (FilterState& filter : filters) value = filter.Process(value, t, voicing.Length);
        out[offset + n] += static_cast<float>(value * voicing.Gain);
    }
}

std::size_t Frames(float seconds, int rate) {
    return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0f) * static_cast<float>(rate)));
}

/// One play of a layer: a layer of the sound, a copy of a repeating one, a drum hit or a note.
struct Event {
    const Layer* Source = nullptr;
    float Start = 0.0f;  ///< seconds into the sound
    Voicing Play;
    std::uint64_t Seed = 0;
};

/// The layer's copies (one unless it repeats), given how long the room for it is.
void AddCopies(const Layer& layer, float start, float gain, float room, float note, float noteGate, std::uint64_t seed,
               Platform::Random& jitter, std::vector<Event>& events) {
    for (int copy = 0; copy < layer.Repeat.Count; ++copy) {
        Event event;
        event.Source = &layer;
        float offset = static_cast<float>(copy) * layer.Repeat.Every;
        if (layer.Repeat.Jitter > 0.0f && copy > 0) {
            // The shift is centred on the regular time, and the first copy is never moved. With an
            // interval of 0.1 s and a jitter of 0.5, a copy lands up to 0.025 s early or late.
            offset += layer.Repeat.Jitter * layer.Repeat.Every * (jitter.Value() - 0.5f);
        }
        event.Start = std::max(0.0f, start + layer.Start + offset);
        // Copy 0 has the full gain; a decay of 0.5 then gives 0.5, 0.25 and so on.
        event.Play.Gain = gain * layer.Gain * std::pow(layer.Repeat.Decay, static_cast<float>(copy));
        event.Play.Note = note;
        const Amplitude& amp = layer.Amp;
        if (note > 0.0f) {
            // A note sounds while held, then releases; an envelope that ends sooner ends it sooner.
            event.Play.Gate = noteGate;
            float released = noteGate + amp.Release;
            event.Play.Length = amp.EndsByItself() ? std::min(amp.NaturalLength(), released) : released;
        } else if (layer.Length) {
            event.Play.Length = *layer.Length;
            // The release is fitted inside the given length: 0.5 s with a release of 0.1 s closes
            // the gate at 0.4 s.
            event.Play.Gate = *layer.Length - amp.Release;
        } else if (amp.EndsByItself()) {
            event.Play.Length = amp.NaturalLength();
        } else {
            // A sustaining layer fills what is left of the room after its start. Sequence hits
            // pass a room of 0, so an instrument layer needs a length or an envelope that ends by
            // itself to be heard.
            event.Play.Length = std::max(room - event.Start, 0.0f);
            event.Play.Gate = event.Play.Length - amp.Release;
        }
        event.Seed = seed + static_cast<std::uint64_t>(copy);
        events.push_back(event);
    }
}

std::vector<Event> LayerEvents(const SoundDescription& sound, float room, float loopLength) {
    std::vector<Event> events;
    for (std::size_t i = 0; i < sound.Layers.size(); ++i) {
        Platform::Random jitter(sound.Seed * 7919 + i);
        // Seeds of neighbouring layers are 1000 apart, because each copy adds its own number to
        // the seed.
        AddCopies(sound.Layers[i], 0.0f, 1.0f, room, 0.0f, 0.0f, (sound.Seed << 20) + i * 1000, jitter, events);
    }
    for (Event& event : events) {
        // A steady layer of a loop runs through to the end of the blend with no release.
        if (loopLength > 0.0f && !event.Source->Length && !event.Source->Amp.EndsByItself()) {
            event.Play.Gate = NoEnd;
        }
        // Set on every layer event, so that RenderLayer fits its steady pitches and wobbles.
        // Sequence events leave it at 0 and keep their exact pitch.
        event.Play.LoopLength = loopLength;
    }
    return events;
}

std::vector<Event> SequenceEvents(const SoundDescription& sound) {
    std::vector<Event> events;
    if (!sound.Sequence) return events;
    const Sequence& sequence = *sound.Sequence;
    float step = sequence.StepLength();
    int count = sequence.StepCount();
    for (std::size_t t = 0; t < sequence.Tracks.size(); ++t) {
        const Track& track = sequence.Tracks[t];
        Platform::Random jitter(sound.Seed * 104729 + t);
        for (int s = 0; s < count; ++s) {
            // Shorter tracks start over: with four steps, step 5 of the sequence plays index 1. In
            // a note track Held is read with the same index, so it must be as long as Steps.
            std::size_t index = static_cast<std::size_t>(s) % track.Steps.size();
            float value = track.Steps[index];
            if (value <= 0.0f) continue;
            float start = static_cast<float>(s) * step;
            // The spacing leaves room for 1000 steps in a track, 10 instrument layers in a step
            // and 10 copies of a layer before seeds run into the next group.
            std::uint64_t seed = (sound.Seed << 32) + t * 100000 + static_cast<std::uint64_t>(s) * 100;
            if (track.IsNotes) {
                // At 120 beats a minute and 4 steps a beat a step is 0.125 s, so a note held for 2
                // steps has a gate of 0.25 s.
                float gate = static_cast<float>(track.Held[index]) * step;
                AddCopies(track.Voice, start, track.Gain, 0.0f, value, gate, seed, jitter, events);
            } else {
                for (std::size_t l = 0; l < track.Instrument.size(); ++l) {
                    AddCopies(track.Instrument[l], start, track.Gain * value, 0.0f, 0.0f, 0.0f, seed + l * 10, jitter,
                              events);
                }
            }
        }
    }
    return events;
}

float EventsEnd(const std::vector<Event>& events) {
    float end = 0.0f;
    for (const Event& event : events) end = std::max(end, event.Start + event.Play.Length);
    return end;
}

void RenderEvents(const std::vector<Event>& events, int rate, std::vector<float>& out) {
    for (const Event& event : events) {
        // A fresh generator for each event keeps its noise independent of how many values earlier
        // events drew.
        Platform::Random random(event.Seed);
        RenderLayer(*event.Source, event.Play, random, rate, out, Frames(event.Start, rate));
    }
}

}  // namespace

float SoundLength(const SoundDescription& sound) {
    if (sound.Length) return *sound.Length;
    // A looping sequence lasts exactly its steps, so the beat carries over the join. Notes that
    // ring longer do not lengthen it; Render wraps them round.
    if (sound.Sequence && sound.Loop) {
        return static_cast<float>(sound.Sequence->StepCount()) * sound.Sequence->StepLength();
    }
    float end = EventsEnd(SequenceEvents(sound));
    if (sound.Sequence)
        end = std::max(end, static_cast<float>(sound.Sequence->StepCount()) * sound.Sequence->StepLength());
    // Layers that sustain take the room that the others leave them.
    return std::max(end, EventsEnd(LayerEvents(sound, end, 0.0f)));
}

std::vector<float> Render(const SoundDescription& sound) {
    const int rate = sound.Rate;
    // At least one frame, since the loop length and the wrapping below both divide by values that
    // come from this count.
    const std::size_t frames = std::max<std::size_t>(Frames(SoundLength(sound), rate), 1);
    // Taken from the rounded frame count, not from the length in seconds, so that fitted
    // frequencies close on the loop that is really played.
    const float loopLength = sound.Loop ? static_cast<float>(frames) / static_cast<float>(rate) : 0.0f;
    const std::size_t blend = sound.Loop ? std::min(Frames(sound.Crossfade, rate), frames / 2) : 0;

    // Layers: a loop renders past its end by the blend, and that tail is faded into the head.
    std::vector<float> layers(frames + blend, 0.0f);
    RenderEvents(LayerEvents(sound, static_cast<float>(layers.size()) / static_cast<float>(rate), loopLength), rate,
                 layers);
    if (sound.Loop) {
        for (std::size_t i = 0; i < blend; ++i) {
            double w = std::sin(0.5 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(blend));
            // Squared, the weights are sin² and cos² and add up to 1, so a steady tone keeps its
            // level through the blend. At i = 0 the head is wholly the sample that follows the
            // last frame of the loop, which is what hides the join.
            w *= w;
            layers[i] = static_cast<float>(layers[i] * w + layers[frames + i] * (1.0 - w));
        }
        layers.resize(frames);
    }

    // The sequence: in a loop, what rings on past the end wraps round onto the start.
    std::vector<Event> notes = SequenceEvents(sound);
    // Without a loop the buffer ends with the sound and ringing notes are cut. With one it holds
    // the whole ring; the extra frame allows for RenderLayer rounding lengths up.
    std::vector<float> sequence(sound.Loop ? std::max(frames, Frames(EventsEnd(notes), rate) + 1) : frames, 0.0f);
    RenderEvents(notes, rate, sequence);
    // The remainder lets a ring longer than the loop wrap more than once: with 1000 frames, frame
    // 2300 is added to frame 300.
    for (std::size_t i = frames; i < sequence.size(); ++i) sequence[i % frames] += sequence[i];
    sequence.resize(frames);

    std::vector<float> mix(frames);
    for (std::size_t i = 0; i < frames; ++i) mix[i] = layers[i] + sequence[i];
    if (!sound.Loop) {
        std::size_t fade = std::min(Frames(EndFade, rate), frames);
        for (std::size_t i = 0; i < fade; ++i) {
            // Runs backwards from the end, so the last sample is exactly zero. The fade comes
            // before the peak is measured, so the scaling reflects what is left.
            mix[frames - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
    }
    float peak = 0.0f;
    for (float s : mix) peak = std::max(peak, std::fabs(s));
    // Silence is left as it is, because dividing by a peak near zero would blow it up. Anything
    // else is scaled up as well as down: a peak of 0.3 with a target of 0.9 is tripled.
    if (peak > 1e-9f) {
        float scale = sound.Peak / peak;
        for (float& s : mix) s *= scale;
    }
    return mix;
}

std::vector<std::int16_t> ToPcm16(std::span<const float> samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        long value = std::lround(static_cast<double>(samples[i]) * 32767.0);
        // The range is symmetric, so -32768 is never produced; a sample of 0.9 becomes 29490.
        pcm[i] = static_cast<std::int16_t>(std::clamp(value, -32767L, 32767L));
    }
    return pcm;
}

bool WriteWav(const std::filesystem::path& path, std::span<const float> samples, int rate, std::string& error) {
    std::error_code code;
    // The error code is not looked at here: if the directory could not be made, opening the file
    // fails and reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), code);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    std::vector<std::int16_t> pcm = ToPcm16(samples);
    // Writes the low bytes first, as WAV requires, whatever the byte order of the machine.
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    auto dataSize = static_cast<std::uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    // The size that follows "RIFF" counts everything after itself: 4 bytes for "WAVE", 24 for the
    // format chunk, 8 for the data chunk's header, then the samples.
    put(36 + dataSize, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate) * 2, 4);
    put(2, 2);
    put(16, 2);
    out.write("data", 4);
    put(dataSize, 4);
    for (std::int16_t sample : pcm) put(static_cast<std::uint16_t>(sample), 2);
    // Closing flushes what is still buffered, so the check must come after it to catch a write
    // that fails at the end, such as on a full disk.
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace Velmora::Synth
