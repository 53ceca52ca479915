// Reading recipe files.
#include "Recipe.h"

#include <yaml-cpp/yaml.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>

namespace soundgen {

namespace {

// Turns a YAML recipe into a range-checked Recipe, and note names into frequencies. Read loads the
// file, settles the tempo and the whole-mix settings, then passes each entry of the layer list to
// ReadLayer along with the beat length. Whatever way a layer gives its pitches, they end up as
// Note entries in seconds and Hz, so the synthesiser sees no beats or names. A field that breaks a
// rule goes to Fail, which throws, so the first mistake ends the reading.
class Reader {
 public:
  explicit Reader(std::filesystem::path file) : _file(std::move(file)) {}

  // The parser counts lines from zero and gives a negative one for a node without a position,
  // which prints as 0. Since this never returns, code after a failed check can rely on the value.
  [[noreturn]] void Fail(const YAML::Node& at, const std::string& field, const std::string& problem) const {
    const int line = at.Mark().line >= 0 ? at.Mark().line + 1 : 0;
    throw RecipeError(_file.string() + ":" + std::to_string(line) + ": " + field + ": " + problem);
  }

  // Every key must be one of the known ones: a misspelt key would otherwise be silently ignored.
  void Known(const YAML::Node& map, const std::string& where, std::initializer_list<const char*> keys) const {
    if (!map.IsMap()) Fail(map, where, "expected a map");
    const std::set<std::string> known(keys.begin(), keys.end());
    for (const auto& entry : map) {
      const std::string key = entry.first.as<std::string>();
      if (!known.count(key)) Fail(entry.first, where.empty() ? key : where + "." + key, "unknown field");
    }
  }

  // A missing key yields the fallback without a range check, so a caller may pass a default
  // outside the range. A key that is present but empty is still a node, and fails as not a number.
  double Number(const YAML::Node& map, const char* key, double fallback, double min, double max,
                const std::string& where) const {
    const YAML::Node node = map[key];
    if (!node) return fallback;
    double value;
    try {
      value = node.as<double>();
    } catch (const YAML::Exception&) {
      Fail(node, where + key, "expected a number");
    }
    // Written as a negation so that NaN, which fails both comparisons, is rejected too.
    if (!(value >= min && value <= max)) {
      std::ostringstream range;
      range << "must lie between " << min << " and " << max;
      Fail(node, where + key, range.str());
    }
    return value;
  }

  // A frequency written as Hz or as a note name.
  double Pitch(const YAML::Node& node, const std::string& field) const {
    if (!node.IsScalar()) Fail(node, field, "expected a note name or a frequency");
    const std::string text = node.as<std::string>();
    // Names are tried first. They start with a letter, so a plain 440 yields 0 here and goes on to
    // the numeric reading.
    if (double f = NoteFrequency(text); f > 0) return f;
    try {
      const double f = node.as<double>();
      if (f > 0 && f < 24000) return f;
    } catch (const YAML::Exception&) {
    }
    Fail(node, field, "'" + text + "' is not a note name or a frequency");
  }

  // A list may mix names and Hz values, since its items go through Pitch; a single string such as
  // C4+E4+G4 takes names only. An empty list or string fails.
  std::vector<double> Pitches(const YAML::Node& node, const std::string& field) const {
    std::vector<double> out;
    if (node.IsSequence()) {
      for (const auto& n : node) out.push_back(Pitch(n, field));
    } else {
      std::stringstream parts(node.as<std::string>());
      std::string part;
      while (std::getline(parts, part, '+')) {
        const double f = NoteFrequency(part);
        if (f <= 0) Fail(node, field, "'" + part + "' is not a note name");
        out.push_back(f);
      }
    }
    if (out.empty()) Fail(node, field, "no notes");
    return out;
  }

  // "C4+E4+G4:2 - A4:0.5": notes or chords with their length in beats (1 when left out); "-" is a rest.
  void Sequence(const YAML::Node& node, const std::string& field, double beat, double gate, double start, int repeat,
                Layer& layer) const {
    std::stringstream tokens(node.as<std::string>());
    std::vector<std::pair<std::vector<double>, double>> steps;
    std::string token;
    // The whole string is parsed into steps first, so a bad token fails before the layer gets a
    // note, and the repeats replay the steps without parsing again.
    while (tokens >> token) {
      const size_t colon = token.find(':');
      const std::string what = token.substr(0, colon);
      double beats = 1;
      if (colon != std::string::npos) {
        try {
          beats = std::stod(token.substr(colon + 1));
        } catch (const std::exception&) {
          Fail(node, field, "bad length in '" + token + "'");
        }
        if (!(beats > 0)) Fail(node, field, "bad length in '" + token + "'");
      }
      std::vector<double> freqs;
      if (what != "-") {
        std::stringstream parts(what);
        std::string part;
        while (std::getline(parts, part, '+')) {
          const double f = NoteFrequency(part);
          if (f <= 0) Fail(node, field, "'" + part + "' is not a note name");
          freqs.push_back(f);
        }
      }
      steps.emplace_back(std::move(freqs), beats);
    }
    // With a beat of 0.5 s, a gate of 0.9 and a start of 0, the example above gives a chord at 0
    // lasting 0.9 s, a rest from 1 to 1.5, and A4 at 1.5 lasting 0.225 s. The next round begins at
    // 1.75, as t runs on across repeats.
    double t = start;
    for (int r = 0; r < repeat; ++r)
      for (const auto& [freqs, beats] : steps) {
        // The gate changes only how long a note sounds, not when the next begins, so a gate above
        // 1 makes notes overlap. A rest has no frequencies and only moves t on.
        if (!freqs.empty()) layer.notes.push_back(Note{t, beats * beat * gate, freqs, 1});
        t += beats * beat;
      }
  }

  Layer ReadLayer(const YAML::Node& n, size_t index, double beat) const {
    const std::string where = "layers[" + std::to_string(index) + "].";
    Known(
        n, "layers[" + std::to_string(index) + "]",
        {"wave",   "note", "freq",     "chord",  "arpeggio", "sequence", "beat",   "gate",   "repeat",      "start",
         "length", "gain", "envelope", "filter", "sweep",    "vibrato",  "unison", "detune", "pulse_width", "comment"});
    Layer layer;
    const std::string wave = n["wave"] ? n["wave"].as<std::string>() : "sine";
    static const std::pair<const char*, Wave> waves[] = {{"sine", Wave::Sine},
                                                         {"triangle", Wave::Triangle},
                                                         {"square", Wave::Square},
                                                         {"saw", Wave::Saw},
                                                         {"noise", Wave::Noise}};
    bool found = false;
    for (auto [name, w] : waves)
      if (wave == name) layer.wave = w, found = true;
    if (!found) Fail(n["wave"], where + "wave", "one of sine, triangle, square, saw, noise");
    layer.gain = Number(n, "gain", 1, 0, 4, where);
    // The range is checked before the cast, which drops a fraction: 2.7 gives 2 voices.
    layer.unison = static_cast<int>(Number(n, "unison", 1, 1, 8, where));
    layer.detuneCents = Number(n, "detune", 0, 0, 100, where);
    layer.pulseWidth = Number(n, "pulse_width", 0.5, 0.05, 0.95, where);
    if (const auto e = n["envelope"]) {
      Known(e, where + "envelope", {"attack", "decay", "sustain", "release"});
      layer.envelope.attack = Number(e, "attack", 0.005, 0, 10, where + "envelope.");
      layer.envelope.decay = Number(e, "decay", 0.1, 0, 10, where + "envelope.");
      layer.envelope.sustain = Number(e, "sustain", 0.8, 0, 1, where + "envelope.");
      layer.envelope.release = Number(e, "release", 0.05, 0, 10, where + "envelope.");
    }
    // The block's presence switches the filter on: an empty map gives a low-pass at 1000 Hz, while
    // a layer without one keeps Type::None.
    if (const auto f = n["filter"]) {
      Known(f, where + "filter", {"type", "cutoff", "cutoff_to", "q"});
      const std::string type = f["type"] ? f["type"].as<std::string>() : "lowpass";
      if (type == "lowpass") {
        layer.filter.type = Filter::Type::LowPass;
      } else if (type == "highpass") {
        layer.filter.type = Filter::Type::HighPass;
      } else if (type == "bandpass") {
        layer.filter.type = Filter::Type::BandPass;
      } else {
        Fail(f["type"], where + "filter.type", "one of lowpass, highpass, bandpass");
      }
      layer.filter.cutoff = Number(f, "cutoff", 1000, 20, 20000, where + "filter.");
      layer.filter.cutoffTo = Number(f, "cutoff_to", 0, 0, 20000, where + "filter.");
      layer.filter.q = Number(f, "q", 0.707, 0.1, 20, where + "filter.");
    }
    if (const auto v = n["vibrato"]) {
      Known(v, where + "vibrato", {"rate", "depth"});
      layer.vibratoRate = Number(v, "rate", 5, 0, 30, where + "vibrato.");
      layer.vibratoSemitones = Number(v, "depth", 0.1, 0, 2, where + "vibrato.");
    }

    const double start = Number(n, "start", 0, 0, 600, where);
    const double length = Number(n, "length", 0.1, 0.001, 600, where);
    // Each node becomes 0 or 1 so they can be added. A noise layer needs a source too, because its
    // notes carry the start and length.
    const int sources = !!n["note"] + !!n["freq"] + !!n["chord"] + !!n["arpeggio"] + !!n["sequence"];
    if (sources != 1)
      Fail(n, where.substr(0, where.size() - 1), "needs exactly one of note, freq, chord, arpeggio, sequence");
    if (n["note"] || n["freq"]) {
      const auto node = n["note"] ? n["note"] : n["freq"];
      layer.notes.push_back(Note{start, length, {Pitch(node, where + (n["note"] ? "note" : "freq"))}, 1});
    } else if (n["chord"]) {
      layer.notes.push_back(Note{start, length, Pitches(n["chord"], where + "chord"), 1});
    } else if (const auto a = n["arpeggio"]) {
      Known(a, where + "arpeggio", {"notes", "step", "fade"});
      const double step = Number(a, "step", 0.08, 0.001, 10, where + "arpeggio.");
      // Each later note a little softer (or louder) than the one before: fade is the factor per step.
      const double fade = Number(a, "fade", 1, 0.1, 2, where + "arpeggio.");
      if (!a["notes"] || !a["notes"].IsSequence()) Fail(a, where + "arpeggio.notes", "expected a list of notes");
      double gain = 1;
      size_t i = 0;
      for (const auto& note : a["notes"]) {
        // With a step of 0.08 and a fade of 0.5, three notes start 0, 0.08 and 0.16 s into the
        // layer with gains 1, 0.5 and 0.25. A length above the step makes them overlap.
        layer.notes.push_back(
            Note{start + step * static_cast<double>(i++), length, Pitches(note, where + "arpeggio.notes"), gain});
        gain *= fade;
      }
    } else {
      const double stepBeat = Number(n, "beat", beat, 0.01, 10, where);
      // Without a beat key, Number hands back the tempo's beat unchecked, so with no tempo either
      // a 0 arrives here and would put every note at the same time.
      if (stepBeat <= 0) Fail(n, where + "beat", "a sequence needs a beat length or the recipe's tempo");
      const double gate = Number(n, "gate", 0.9, 0.05, 4, where);
      const int repeat = static_cast<int>(Number(n, "repeat", 1, 1, 1000, where));
      Sequence(n["sequence"], where + "sequence", stepBeat, gate, start, repeat, layer);
    }
    if (const auto s = n["sweep"]) {
      Known(s, where + "sweep", {"semitones", "to", "time", "curve"});
      // The target becomes an interval, which is why the sweep is read after the notes: from 440
      // Hz, a target of 880 gives 12 semitones. It is measured from the first pitch, and the
      // renderer applies the same interval to the layer's other notes.
      if (s["to"]) {
        const double to = Pitch(s["to"], where + "sweep.to");
        layer.sweepSemitones = 12 * std::log2(to / layer.notes.front().frequencies.front());
      } else {
        layer.sweepSemitones = Number(s, "semitones", 0, -48, 48, where + "sweep.");
      }
      layer.sweepTime = Number(s, "time", 0, 0, 60, where + "sweep.");
      const std::string curve = s["curve"] ? s["curve"].as<std::string>() : "linear";
      if (curve != "linear" && curve != "fast") Fail(s["curve"], where + "sweep.curve", "linear or fast");
      layer.sweepFast = curve == "fast";
    }
    return layer;
  }

  Recipe Read() const {
    YAML::Node root;
    try {
      root = YAML::LoadFile(_file.string());
    } catch (const YAML::Exception& e) {
      throw RecipeError(_file.string() + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
    }
    Known(root, "",
          {"rate", "length", "loop", "tempo", "bars", "beats_per_bar", "peak", "fade_in", "fade_out", "lowpass", "room",
           "seed", "layers", "comment"});
    Recipe r;
    r.name = _file.stem().string();
    r.rate = static_cast<int>(Number(root, "rate", 44100, 8000, 96000, ""));
    r.loop = root["loop"] && root["loop"].as<bool>();
    const double tempo = Number(root, "tempo", 0, 0, 400, "");
    // Seconds per beat: a tempo of 120 gives 0.5. Zero stands for no tempo, which the checks on
    // bars and sequences test for.
    const double beat = tempo > 0 ? 60.0 / tempo : 0;
    r.length = Number(root, "length", 0, 0, 600, "");
    if (root["bars"]) {
      if (beat <= 0) Fail(root["bars"], "bars", "needs a tempo");
      // Bars replace an explicit length: 8 bars of 4 beats at 0.5 s make 16 s.
      r.length = Number(root, "bars", 0, 1, 1000, "") * Number(root, "beats_per_bar", 4, 1, 16, "") * beat;
    }
    // The renderer wraps sample positions modulo the loop's length, so a length of zero would
    // divide by zero.
    if (r.loop && r.length <= 0) Fail(root, "loop", "a loop needs a length, or bars and a tempo");
    r.peakDb = Number(root, "peak", -3, -40, -0.5, "");
    r.fadeIn = Number(root, "fade_in", 0.002, 0, 10, "");
    r.fadeOut = Number(root, "fade_out", 0.02, 0, 10, "");
    r.lowpass = Number(root, "lowpass", 0, 0, 20000, "");
    // Read as a double, which holds whole numbers up to 1e15 exactly, so the seed is not rounded
    // on the way.
    r.seed = static_cast<uint64_t>(Number(root, "seed", 1, 0, 1e15, ""));
    if (const auto room = root["room"]) {
      Known(room, "room", {"mix", "size", "damping"});
      r.room.mix = Number(room, "mix", 0.2, 0, 1, "room.");
      // The size is the feedback of the room's combs, so keeping it below 1 makes the tail die
      // away.
      r.room.size = Number(room, "size", 0.7, 0, 0.98, "room.");
      r.room.damping = Number(room, "damping", 0.4, 0, 1, "room.");
    }
    const auto layers = root["layers"];
    if (!layers || !layers.IsSequence() || layers.size() == 0) Fail(root, "layers", "expected a list of layers");
    for (size_t i = 0; i < layers.size(); ++i) r.layers.push_back(ReadLayer(layers[i], i, beat));
    return r;
  }

 private:
  std::filesystem::path _file;
};

}  // namespace

// Reads a letter, an optional # or lower-case b, then an octave that may be negative, up to the
// end of the string. No real pitch is 0, so callers can test for it.
double NoteFrequency(const std::string& name) {
  static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2) return 0;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return 0;
  int semitone = steps[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  if (i >= name.size()) return 0;
  int octave = 0;
  bool negative = false;
  if (name[i] == '-') negative = true, ++i;
  if (i >= name.size()) return 0;
  for (; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    octave = octave * 10 + (name[i] - '0');
  }
  if (negative) octave = -octave;
  // C4 gives 5 * 12 + 0 = 60 and A4 gives 69, the 440 Hz reference. An accidental may cross the
  // octave and the sum still holds: B#4 is 72, the same as C5.
  const int midi = (octave + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Recipe ReadRecipe(const std::filesystem::path& file) { return Reader(file).Read(); }

}  // namespace soundgen
