/*
 * Turns the node tree of a sound description into a checked SoundDescription, and holds the
 * arithmetic for its envelopes, note names and built-in drums. Parse is the way in: it walks the
 * tree through the Read functions, which take settings by name and check them against their
 * limits. A failed check throws a Fault with the place and the message, which Parse turns into an
 * error text and a false result. Drums are expanded into ordinary layers during the reading, so a
 * drum track and a track with layers of its own end in the same form.
 */
#include "synth/SoundDescription.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "platform/base/Format.h"
#include "platform/base/Node.h"
#include "platform/content/Yaml.h"

namespace Velmora::Synth {

using Platform::Format;
using Platform::Node;

// ---- Envelopes ---------------------------------------------------------------------------------------------------

float Envelope::At(float seconds, float layerLength) const {
    // An envelope without points is silent or zero, and one with a single point is a constant at
    // any time, whatever the time of that point.
    if (Points.empty()) return 0.0f;
    if (Points.size() == 1) return Points.front().second;
    // The last point of an envelope that ends with its layer has no time of its own: the layer's
    // length stands in for it, so the same description stretches to fit any length.
    auto time = [&](std::size_t i) { return EndsWithLayer && i + 1 == Points.size() ? layerLength : Points[i].first; };
    if (seconds <= time(0)) return Points.front().second;
    for (std::size_t i = 1; i < Points.size(); ++i) {
        float end = time(i);
        // Segments already over are passed by. Two points at the same time therefore make a jump:
        // with (1, 1) and (1, 0.5), second 1 already gives 0.5.
        if (seconds >= end) continue;
        float begin = time(i - 1);
        float x = end > begin ? (seconds - begin) / (end - begin) : 1.0f;
        float a = Points[i - 1].second;
        float b = Points[i].second;
        // Exponential movement covers equal ratios in equal times, as pitch is heard: from 100 to
        // 400 over 2 s gives 200 at 1 s, where the straight line gives 250. It divides by the
        // start value, so the values of such an envelope must be above zero.
        return Exponential ? a * std::pow(b / a, x) : a + (b - a) * x;
    }
    return Points.back().second;
}

// The time the level needs to run through its points or stages. The release is left out, because
// it begins at the gate and not after the decay.
float Amplitude::NaturalLength() const {
    if (UsesPoints()) return Points.Points.back().first;
    return Attack + Hold + Decay;
}

// The level at a time after the start; the gate is the moment when the note is let go. Levels
// given as points follow their own times and ignore the gate. The layer length passed on is 0
// because ReadAmplitude refuses points that end with the layer.
float Amplitude::At(float seconds, float gate) const {
    if (UsesPoints()) return Points.At(seconds, 0.0f);
    // Each stage takes its own length off the time before the next one looks at it. A stage of
    // length zero is skipped by its comparison, so none of the divisions meets a zero.
    auto stages = [&](float t) {
        if (t < Attack) return t / Attack;
        t -= Attack;
        if (t < Hold) return 1.0f;
        t -= Hold;
        // The curve bends the fall from 1 to the sustain level: with sustain 0 and curve 2,
        // halfway through the decay leaves 0.5 squared, 0.25. A higher curve drops faster at
        // first.
        if (t < Decay) return Sustain + (1.0f - Sustain) * std::pow(1.0f - t / Decay, Curve);
        return Sustain;
    };
    if (seconds < gate) return stages(seconds);
    float x = Release > 0.0f ? (seconds - gate) / Release : 1.0f;
    // The release fades from the level reached at the gate, not from full. With an attack of 0.1 s
    // and a gate at 0.05 s it starts at 0.5, so there is no click upwards. A release of zero is
    // silent from the gate on.
    return x >= 1.0f ? 0.0f : stages(gate) * std::pow(1.0f - x, Curve);
}

// The longest track sets the count, so tracks may differ in length; without tracks it is 0.
int Sequence::StepCount() const {
    std::size_t count = 0;
    for (const Track& track : Tracks) count = std::max(count, track.Steps.size());
    return static_cast<int>(count);
}

// ---- Notes and drums ---------------------------------------------------------------------------------------------

bool NoteFrequency(std::string_view note, float& frequency) {
    // Indexed by letter, so it starts at A while the values count from C, where an octave number
    // changes.
    static constexpr int Semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G, from C
    // A letter and an octave are the least a note can have; the check also makes the look at the
    // second character below valid.
    if (note.size() < 2) return false;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return false;
    int semitone = Semitones[letter - 'A'];
    std::size_t at = 1;
    if (note[at] == '#') {
        ++semitone;
        ++at;
    } else if (note[at] == 'b') {
        // The semitone may leave 0..11 here: Cb4 has -1 and comes out as B3, as it should, since
        // only the sum with the octave counts.
        --semitone;
        ++at;
    }
    int octave = 0;
    // The rest must be a whole number, so "A#" and "A4x" are refused. On any refusal the caller's
    // frequency is left as it was.
    if (at >= note.size() || !Platform::TryParseInt(note.substr(at), octave) || octave < -1 || octave > 9) return false;
    // Semitones away from A4, which is 440 Hz. C4 gives 0 + 0 - 9 = -9 and about 261.6 Hz; Bb3
    // gives -12 + 10 - 9 = -11 and about 233.1 Hz.
    int fromA4 = (octave - 4) * 12 + semitone - 9;
    frequency = 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
    return true;
}

namespace {

Envelope Constant(float value) { return Envelope{{{0.0f, value}}, false, false}; }

// Moves by ratio and then holds the end value, since its time is fixed and not tied to the layer.
// Both values must be above zero.
Envelope Glide(float from, float to, float seconds) { return Envelope{{{0.0f, from}, {seconds, to}}, true, false}; }

// A hit that rises, falls to silence and needs no gate to end, because its sustain is zero.
Amplitude Percussive(float attack, float decay, float curve = 2.0f) {
    Amplitude amp;
    amp.Attack = attack;
    amp.Decay = decay;
    amp.Sustain = 0.0f;
    amp.Curve = curve;
    return amp;
}

Filter MakeFilter(FilterType type, float cutoff, float q = 0.7071f) { return Filter{type, Constant(cutoff), q}; }

Layer Noise(Amplitude amp, std::vector<Filter> filters, float gain) {
    Layer layer;
    layer.Wave = Wave::Noise;
    layer.Amp = amp;
    layer.Filters = std::move(filters);
    layer.Gain = gain;
    return layer;
}

Layer Tone(Wave wave, Envelope frequency, Amplitude amp, float gain) {
    Layer layer;
    layer.Wave = wave;
    layer.Frequency = std::move(frequency);
    layer.Amp = amp;
    layer.Gain = gain;
    return layer;
}

}  // namespace

// Builds a drum from layers; tune multiplies its main pitches and decay the length of its tail. At
// tune 2 the kick glides from 320 to 104 Hz instead of 160 to 52. The list is emptied first, so an
// unknown name gives false and no layers.
bool DrumLayers(std::string_view name, float tune, float decay, std::vector<Layer>& layers) {
    layers.clear();
    if (name == "kick") {
        Layer body =
            Tone(Wave::Sine, Glide(160.0f * tune, 52.0f * tune, 0.07f), Percussive(0.001f, 0.32f * decay, 2.5f), 1.0f);
        body.Drive = 1.5f;
        layers.push_back(body);
        // The short click at the front of the kick keeps its pitch and length whatever the tune
        // and decay.
        layers.push_back(Noise(Percussive(0.0005f, 0.008f), {MakeFilter(FilterType::Lowpass, 4000.0f)}, 0.35f));
    } else if (name == "snare") {
        layers.push_back(
            Tone(Wave::Triangle, Glide(230.0f * tune, 180.0f * tune, 0.04f), Percussive(0.001f, 0.1f * decay), 0.7f));
        layers.push_back(
            Noise(Percussive(0.001f, 0.17f * decay, 3.0f),
                  {MakeFilter(FilterType::Highpass, 1500.0f * tune), MakeFilter(FilterType::Lowpass, 9000.0f)}, 0.8f));
    } else if (name == "hat" || name == "openhat") {
        // Both hats are the same noise and differ only in how long it rings.
        float length = name == "hat" ? 0.04f : 0.28f;
        layers.push_back(
            Noise(Percussive(0.0005f, length * decay, 3.0f), {MakeFilter(FilterType::Highpass, 7000.0f * tune)}, 0.6f));
    } else if (name == "clap") {
        Layer claps = Noise(Percussive(0.001f, 0.012f), {MakeFilter(FilterType::Bandpass, 1200.0f * tune, 1.2f)}, 1.0f);
        claps.Repeat = Repeat{3, 0.011f, 0.9f, 0.0f};
        layers.push_back(claps);
        Layer tail = Noise(Percussive(0.001f, 0.16f * decay, 3.0f),
                           {MakeFilter(FilterType::Bandpass, 1200.0f * tune, 1.2f)}, 0.6f);
        // The tail starts two of the claps' 0.011 s intervals in, so it grows out of the quick
        // bursts and does not cover them.
        tail.Start = 0.022f;
        layers.push_back(tail);
    } else {
        return false;
    }
    return true;
}

// ---- Reading -----------------------------------------------------------------------------------------------------

namespace {

// Carries a complaint from any depth of the reading up to Parse. It is not a std::exception, so
// the Read functions must run inside Parse's try.
struct Fault {
    std::string Message;
};

// Being marked as never returning, it lets the functions below end in a call to it without a
// return value.
[[noreturn]] void Fail(const Node& node, const std::string& message) { throw Fault{node.Where() + ": " + message}; }

/// Hands out a map's settings by name and complains about any it did not hand out: a misspelt key is an error,
/// never silently ignored.
class Settings {
public:
    // The parameter has been moved from by the time the body runs, hence this->what in the
    // message. Only a reference to the node is kept, so the node must outlive the reader.
    Settings(const Node& node, std::string what) : node(node), what(std::move(what)) {
        if (!node.IsMap()) Fail(node, Format("{0} should be a map of settings, not {1}", this->what, node.Describe()));
    }
    // Notes the name even when the map lacks it, and gives null then. The notes are what Finish
    // accepts and lists as known, so a setting must be asked for before Finish on every path where
    // it is allowed.
    const Node* Get(std::string_view key) {
        taken.emplace_back(key);
        return node.Find(key);
    }
    // Called last, after all settings were asked for: a name not yet asked for would be reported
    // as unknown.
    void Finish() const {
        for (const auto& [key, value] : node.Entries()) {
            if (std::find(taken.begin(), taken.end(), key) == taken.end()) {
                std::string known;
                for (const std::string& name : taken) known += (known.empty() ? "" : ", ") + name;
                Fail(value, Format("unknown setting \"{0}\" in {1} (known: {2})", key, what, known));
            }
        }
    }
    const std::string& What() const { return what; }

private:
    const Node& node;
    std::string what;
    std::vector<std::string> taken;
};

// Both limits are themselves allowed. Text that is not a number and a list or map in its place are
// refused with the same message.
float Number(const Node& node, const std::string& what, float low = -1e9f, float high = 1e9f) {
    float value = 0.0f;
    if (!node.IsScalar() || !Platform::TryParseFloat(node.Text(), value)) {
        Fail(node, Format("{0} should be a number, not {1}", what, node.Describe()));
    }
    if (value < low || value > high) Fail(node, Format("{0} should be between {1} and {2}", what, low, high));
    return value;
}

int Integer(const Node& node, const std::string& what, int low, int high) {
    int value = 0;
    if (!node.IsScalar() || !Platform::TryParseInt(node.Text(), value)) {
        Fail(node, Format("{0} should be a whole number, not {1}", what, node.Describe()));
    }
    if (value < low || value > high) Fail(node, Format("{0} should be between {1} and {2}", what, low, high));
    return value;
}

bool Boolean(const Node& node, const std::string& what) {
    if (node.IsScalar() && (node.Text() == "true" || node.Text() == "yes")) return true;
    if (node.IsScalar() && (node.Text() == "false" || node.Text() == "no")) return false;
    Fail(node, Format("{0} should be true or false, not {1}", what, node.Describe()));
}

// A note is tried first and a number second. The two can't be confused, since a note starts with a
// letter from A to G and "440" does not. Zero is refused because frequencies are later divided by
// one another in exponential envelopes.
float Hertz(const Node& node, const std::string& what) {
    float frequency = 0.0f;
    if (node.IsScalar() && NoteFrequency(node.Text(), frequency)) return frequency;
    if (node.IsScalar() && Platform::TryParseFloat(node.Text(), frequency) && frequency > 0.0f &&
        frequency <= 100000.0f) {
        return frequency;
    }
    Fail(node, Format("{0} should be a frequency in Hz or a note such as A4, not {1}", what, node.Describe()));
}

/// A constant, "[from, to]" across the layer, or "[[time, value], ...]".
Envelope ReadEnvelope(const Node& node, const std::string& what, bool frequency, float low = -1e9f, float high = 1e9f) {
    // For frequencies the limits low and high play no part; Hertz has its own.
    auto value = [&](const Node& item) { return frequency ? Hertz(item, what) : Number(item, what, low, high); };
    Envelope envelope;
    envelope.Exponential = frequency;
    if (node.IsScalar()) {
        envelope.Points.emplace_back(0.0f, value(node));
        return envelope;
    }
    if (!node.IsSequence() || node.Size() == 0) {
        Fail(node, Format("{0} should be a value, [from, to] or a list of [time, value]", what));
    }
    // Two plain values mean a movement across the whole layer, while two points are lists
    // themselves and go on to the loop below. The second time is a placeholder that EndsWithLayer
    // makes At replace.
    if (node.Size() == 2 && node[0].IsScalar() && node[1].IsScalar()) {
        envelope.Points = {{0.0f, value(node[0])}, {0.0f, value(node[1])}};
        envelope.EndsWithLayer = true;
        return envelope;
    }
    for (const Node& point : node.Items()) {
        if (!point.IsSequence() || point.Size() != 2)
            Fail(point, Format("a point of {0} should be [time, value]", what));
        float time = Number(point[0], "a time", 0.0f);
        // Equal times are let through, as they describe a jump; only going back in time is
        // refused, because At walks the points in order.
        if (!envelope.Points.empty() && time < envelope.Points.back().first) {
            Fail(point, Format("the points of {0} should come in time order", what));
        }
        envelope.Points.emplace_back(time, value(point[1]));
    }
    return envelope;
}

Amplitude ReadAmplitude(const Node& node) {
    Amplitude amp;
    // A list gives the level as points and a map gives it as stages. A bare number is neither, and
    // the Settings reader turns it away.
    if (node.IsSequence()) {
        amp.Points = ReadEnvelope(node, "amp", false, 0.0f, 1e6f);
        // The short form [from, to] has no end time of its own, while an amplitude's points must
        // tell how long they last.
        if (amp.Points.EndsWithLayer) Fail(node, "amp points should be a list of [time, level]");
        return amp;
    }
    Settings settings(node, "amp");
    if (const Node* n = settings.Get("attack")) amp.Attack = Number(*n, "attack", 0.0f, 60.0f);
    if (const Node* n = settings.Get("hold")) amp.Hold = Number(*n, "hold", 0.0f, 60.0f);
    if (const Node* n = settings.Get("decay")) {
        amp.Decay = Number(*n, "decay", 0.0f, 60.0f);
        amp.Sustain = 0.0f;  // a decay alone falls to silence
    }
    // Read after the decay, so that a sustain in the description wins over the zero set there.
    if (const Node* n = settings.Get("sustain")) amp.Sustain = Number(*n, "sustain", 0.0f, 1.0f);
    if (const Node* n = settings.Get("release")) amp.Release = Number(*n, "release", 0.0f, 60.0f);
    if (const Node* n = settings.Get("curve")) amp.Curve = Number(*n, "curve", 0.1f, 10.0f);
    settings.Finish();
    return amp;
}

Filter ReadFilter(const Node& node) {
    Settings settings(node, "filter");
    Filter filter;
    const Node* type = settings.Get("type");
    if (!type) Fail(node, "a filter needs a type: lowpass, highpass, bandpass, lowpass1 or highpass1");
    static const std::pair<std::string_view, FilterType> types[] = {
        {"lowpass", FilterType::Lowpass},           {"highpass", FilterType::Highpass},
        {"bandpass", FilterType::Bandpass},         {"lowpass1", FilterType::OnePoleLowpass},
        {"highpass1", FilterType::OnePoleHighpass},
    };
    auto found =
        std::find_if(std::begin(types), std::end(types), [&](const auto& t) { return t.first == type->Text(); });
    if (found == std::end(types)) {
        Fail(*type,
             Format("unknown filter type {0}: lowpass, highpass, bandpass, lowpass1 or highpass1", type->Describe()));
    }
    filter.Type = found->second;
    const Node* cutoff = settings.Get("cutoff");
    if (!cutoff) Fail(node, "a filter needs a cutoff in Hz");
    // Read as a frequency, so a cutoff may be a note name, and a moving one sweeps by ratio.
    filter.Cutoff = ReadEnvelope(*cutoff, "cutoff", true);
    if (const Node* q = settings.Get("q")) filter.Q = Number(*q, "q", 0.1f, 30.0f);
    settings.Finish();
    return filter;
}

// Rate and depth are both required, since one without the other describes nothing; the caller sets
// the deepest allowed value, 24 for vibrato and 1 for tremolo.
Modulation ReadModulation(const Node& node, const std::string& what, float maxDepth) {
    Settings settings(node, what);
    Modulation modulation;
    const Node* rate = settings.Get("rate");
    const Node* depth = settings.Get("depth");
    if (!rate || !depth) Fail(node, Format("{0} needs a rate (Hz) and a depth", what));
    modulation.Rate = Number(*rate, "rate", 0.0f, 1000.0f);
    modulation.Depth = Number(*depth, "depth", 0.0f, maxDepth);
    settings.Finish();
    return modulation;
}

// Reads a layer, or the voice of a note track, which differs in one rule: it may leave out its
// frequency, as its pitch comes from the notes.
Layer ReadLayer(const Node& node, bool isVoice) {
    Settings settings(node, isVoice ? "a voice" : "a layer");
    Layer layer;
    const Node* wave = settings.Get("wave");
    if (!wave) Fail(node, Format("{0} needs a wave: sine, square, saw, triangle or noise", settings.What()));
    static const std::pair<std::string_view, Wave> waves[] = {
        {"sine", Wave::Sine},         {"square", Wave::Square}, {"saw", Wave::Saw},
        {"triangle", Wave::Triangle}, {"noise", Wave::Noise},
    };
    auto found =
        std::find_if(std::begin(waves), std::end(waves), [&](const auto& w) { return w.first == wave->Text(); });
    if (found == std::end(waves)) {
        Fail(*wave, Format("unknown wave {0}: sine, square, saw, triangle or noise", wave->Describe()));
    }
    layer.Wave = found->second;

    if (const Node* frequency = settings.Get("freq")) {
        layer.Frequency = ReadEnvelope(*frequency, "freq", true);
    } else if (layer.Wave != Wave::Noise && !isVoice) {
        Fail(node, Format("a {0} layer needs a freq (Hz or a note)", wave->Text()));
    }
    if (const Node* colour = settings.Get("colour")) {
        if (layer.Wave != Wave::Noise) Fail(*colour, "only noise has a colour");
        if (colour->Text() == "white") {
            layer.Colour = NoiseColour::White;
        } else if (colour->Text() == "pink") {
            layer.Colour = NoiseColour::Pink;
        } else if (colour->Text() == "brown") {
            layer.Colour = NoiseColour::Brown;
        } else {
            Fail(*colour, Format("unknown colour {0}: white, pink or brown", colour->Describe()));
        }
    }
    if (const Node* duty = settings.Get("duty")) {
        if (layer.Wave != Wave::Square) Fail(*duty, "only a square wave has a duty");
        layer.Duty = Number(*duty, "duty", 0.01f, 0.99f);
    }
    if (const Node* partials = settings.Get("partials")) {
        if (!partials->IsSequence() || partials->Size() == 0) Fail(*partials, "partials should be a list");
        // A list in the description replaces the default partials and does not add to them.
        layer.Partials.clear();
        for (const Node& item : partials->Items()) {
            // A pair is a ratio with its gain, and a bare number a ratio at gain 1: [1, [2, 0.5]]
            // gives 1 at full and 2 at half. Written as [2, 0.5] without inner brackets, the list
            // is two ratios, both at gain 1.
            if (item.IsSequence() && item.Size() == 2) {
                layer.Partials.push_back(
                    {Number(item[0], "a ratio", 0.001f, 1000.0f), Number(item[1], "a gain", 0.0f)});
            } else {
                layer.Partials.push_back({Number(item, "a ratio", 0.001f, 1000.0f), 1.0f});
            }
        }
    }
    if (const Node* vibrato = settings.Get("vibrato")) layer.Vibrato = ReadModulation(*vibrato, "vibrato", 24.0f);
    if (const Node* tremolo = settings.Get("tremolo")) layer.Tremolo = ReadModulation(*tremolo, "tremolo", 1.0f);
    if (const Node* amp = settings.Get("amp")) layer.Amp = ReadAmplitude(*amp);
    if (const Node* start = settings.Get("start")) layer.Start = Number(*start, "start", 0.0f, 600.0f);
    if (const Node* length = settings.Get("length")) layer.Length = Number(*length, "length", 0.001f, 600.0f);
    if (const Node* gain = settings.Get("gain")) layer.Gain = Number(*gain, "gain", 0.0f, 100.0f);
    if (const Node* drive = settings.Get("drive")) layer.Drive = Number(*drive, "drive", 0.0f, 100.0f);
    if (const Node* filter = settings.Get("filter")) {
        // Several filters are kept in the order written; a single one needs no list.
        if (filter->IsSequence()) {
            for (const Node& item : filter->Items()) layer.Filters.push_back(ReadFilter(item));
        } else {
            layer.Filters.push_back(ReadFilter(*filter));
        }
    }
    if (const Node* repeat = settings.Get("repeat")) {
        // A reader of its own, so that a misspelt key inside repeat is caught too.
        Settings repeatSettings(*repeat, "repeat");
        const Node* count = repeatSettings.Get("count");
        const Node* every = repeatSettings.Get("every");
        if (!count || !every) Fail(*repeat, "repeat needs a count and an interval (every, in seconds)");
        layer.Repeat.Count = Integer(*count, "count", 1, 1000);
        layer.Repeat.Every = Number(*every, "every", 0.0f, 600.0f);
        if (const Node* decay = repeatSettings.Get("decay")) layer.Repeat.Decay = Number(*decay, "decay", 0.0f, 10.0f);
        if (const Node* jitter = repeatSettings.Get("jitter")) {
            layer.Repeat.Jitter = Number(*jitter, "jitter", 0.0f, 1.0f);
        }
        repeatSettings.Finish();
    }
    settings.Finish();
    return layer;
}

std::vector<Layer> ReadLayers(const Node& node) {
    if (!node.IsSequence()) Fail(node, "layers should be a list of layers");
    std::vector<Layer> layers;
    for (const Node& item : node.Items()) layers.push_back(ReadLayer(item, false));
    return layers;
}

/// "x... X..x 1.5." : one character a step; x a hit, X an accent, 1..9 a level, . or - a rest.
std::vector<float> ReadPattern(const Node& node) {
    if (!node.IsScalar()) Fail(node, "a pattern should be text such as \"x... x...\"");
    std::vector<float> steps;
    for (char c : node.Text()) {
        // Spaces and bars only help the eye and take no step: "x... X..x" is eight steps, 0.7 0 0
        // 0 1 0 0 0.7.
        if (c == ' ' || c == '|') continue;
        if (c == '.' || c == '-') {
            steps.push_back(0.0f);
        } else if (c == 'x') {
            steps.push_back(0.7f);
        } else if (c == 'X') {
            steps.push_back(1.0f);
        } else if (c >= '1' && c <= '9') {
            // Ninths of full level: 5 gives about 0.56, and 9 equals an accent.
            steps.push_back(static_cast<float>(c - '0') / 9.0f);
        } else {
            Fail(node, Format("a pattern holds x, X, 1..9, . and -, not '{0}'", std::string(1, c)));
        }
    }
    if (steps.empty()) Fail(node, "a pattern needs at least one step");
    return steps;
}

/// "C2 . - D#2 - - ." : a note a step; - holds the note before, . is a rest.
void ReadNotes(const Node& node, Track& track) {
    if (!node.IsScalar()) Fail(node, "notes should be text such as \"C2 - . G1\"");
    std::istringstream words(node.Text());
    std::string word;
    // The index of the note that a hold lengthens, or -1 when none is sounding.
    int lastNote = -1;
    while (words >> word) {
        if (word == "|") continue;
        if (word == "-") {
            // A hold after a rest or at the very start has no note to lengthen and is simply a
            // silent step.
            if (lastNote >= 0) ++track.Held[static_cast<std::size_t>(lastNote)];
            track.Steps.push_back(0.0f);
            track.Held.push_back(0);
            continue;
        }
        float frequency = 0.0f;
        if (word == ".") {
            // The rest ends the note, so a later hold can't reach back across it; the frequency
            // stays 0 for the step.
            lastNote = -1;
        } else if (NoteFrequency(word, frequency)) {
            lastNote = static_cast<int>(track.Steps.size());
        } else {
            Fail(node, Format("\"{0}\" is not a note (C4, F#2, Bb3), a hold (-) or a rest (.)", word));
        }
        track.Steps.push_back(frequency);
        track.Held.push_back(frequency > 0.0f ? 1 : 0);
    }
    if (track.Steps.empty()) Fail(node, "notes need at least one step");
}

// Reads one of two kinds of track: notes played by a voice, or a pattern of hits on a drum or on
// layers. All settings are fetched before the kind is known, so that a wrong mix gets its own
// message and not that of an unknown setting.
Track ReadTrack(const Node& node) {
    Settings settings(node, "a track");
    Track track;
    if (const Node* gain = settings.Get("gain")) track.Gain = Number(*gain, "gain", 0.0f, 100.0f);
    const Node* notes = settings.Get("notes");
    const Node* drum = settings.Get("drum");
    const Node* layers = settings.Get("layers");
    const Node* pattern = settings.Get("pattern");
    const Node* voice = settings.Get("voice");
    const Node* tune = settings.Get("tune");
    const Node* decay = settings.Get("decay");
    if (notes) {
        if (drum || layers || pattern) Fail(node, "a note track has notes and a voice, not a drum, layers or pattern");
        if (!voice) Fail(node, "a note track needs a voice (a layer without freq)");
        track.IsNotes = true;
        track.Voice = ReadLayer(*voice, true);
        ReadNotes(*notes, track);
    } else {
        if (!pattern) Fail(node, "a track needs a pattern of hits, or notes and a voice");
        if (voice) Fail(*voice, "a voice goes with notes, not with a pattern");
        // Refuses both and neither: exactly one of drum and layers must be there.
        if (!!drum == !!layers) Fail(node, "a hit track plays either a drum or layers of its own");
        track.Steps = ReadPattern(*pattern);
        if (drum) {
            float tuneValue = tune ? Number(*tune, "tune", 0.1f, 10.0f) : 1.0f;
            float decayValue = decay ? Number(*decay, "decay", 0.1f, 10.0f) : 1.0f;
            if (!DrumLayers(drum->Text(), tuneValue, decayValue, track.Instrument)) {
                Fail(*drum, Format("unknown drum {0}: kick, snare, hat, openhat or clap", drum->Describe()));
            }
        } else {
            track.Instrument = ReadLayers(*layers);
        }
    }
    // Stands after both branches so that it also covers note tracks, where a drum was already
    // refused.
    if ((tune || decay) && !drum) Fail(node, "tune and decay belong to a drum");
    settings.Finish();
    return track;
}

Sequence ReadSequence(const Node& node) {
    Settings settings(node, "the sequence");
    Sequence sequence;
    if (const Node* tempo = settings.Get("tempo")) sequence.Tempo = Number(*tempo, "tempo", 20.0f, 400.0f);
    if (const Node* steps = settings.Get("steps")) sequence.StepsPerBeat = Integer(*steps, "steps", 1, 16);
    const Node* tracks = settings.Get("tracks");
    // An empty list is refused along with a missing one, so a sequence that was read has at least
    // one track.
    if (!tracks || !tracks->IsSequence() || tracks->Size() == 0) Fail(node, "a sequence needs a list of tracks");
    for (const Node& item : tracks->Items()) sequence.Tracks.push_back(ReadTrack(item));
    settings.Finish();
    return sequence;
}

}  // namespace

// The sound is reset first, so settings left out take their defaults and nothing remains of an
// earlier one. After a false result it may be half filled, and only the error is of use.
bool Parse(const Node& root, SoundDescription& sound, std::string& error) {
    try {
        sound = SoundDescription();
        Settings settings(root, "the sound");
        if (const Node* rate = settings.Get("rate")) sound.Rate = Integer(*rate, "rate", 8000, 192000);
        if (const Node* length = settings.Get("length")) sound.Length = Number(*length, "length", 0.001f, 600.0f);
        if (const Node* loop = settings.Get("loop")) sound.Loop = Boolean(*loop, "loop");
        if (const Node* crossfade = settings.Get("crossfade")) {
            sound.Crossfade = Number(*crossfade, "crossfade", 0.0f, 10.0f);
        }
        if (const Node* peak = settings.Get("peak")) sound.Peak = Number(*peak, "peak", 0.01f, 0.99f);
        // The upper limit keeps the seed within an int, which is what Integer reads.
        if (const Node* seed = settings.Get("seed"))
            sound.Seed = static_cast<std::uint64_t>(Integer(*seed, "seed", 0, 1 << 30));
        // The node is kept for the check at the end, which needs it to point a message at the
        // layer concerned.
        const Node* layers = settings.Get("layers");
        if (layers) sound.Layers = ReadLayers(*layers);
        if (const Node* sequence = settings.Get("sequence")) sound.Sequence = ReadSequence(*sequence);
        settings.Finish();
        if (sound.Layers.empty() && !sound.Sequence) Fail(root, "a sound needs layers, a sequence or both");
        // Every layer must know when it ends: by its envelope, its own length, or the sound's.
        if (!sound.Length && !sound.Sequence) {
            for (std::size_t i = 0; i < sound.Layers.size(); ++i) {
                const Layer& layer = sound.Layers[i];
                if (!layer.Length && !layer.Amp.EndsByItself()) {
                    // The index fits both lists, since ReadLayers adds one layer for each item in
                    // order.
                    Fail(layers->Items()[i],
                         "this layer sustains: give it a length, a decay, or give the sound a length");
                }
            }
        }
        return true;
    } catch (const Fault& fault) {
        error = fault.Message;
        return false;
    }
}

// Bad YAML and bad settings both end as false with a message in the same error text, so callers
// need not tell them apart.
bool ParseText(const std::string& text, const std::string& name, SoundDescription& sound, std::string& error) {
    Node root;
    if (!Platform::ParseYaml(text, name, root, error)) return false;
    return Parse(root, sound, error);
}

}  // namespace Velmora::Synth
