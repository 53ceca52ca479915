// Oscillators, envelopes, filters, the room and the finishing steps.
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A small fixed generator, so a recipe renders the same bytes on every machine.
class Noise {
 public:
  explicit Noise(uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL) {}
  double Next() {  // uniform in [-1, 1)
    _state ^= _state << 13;
    _state ^= _state >> 7;
    _state ^= _state << 17;
    return static_cast<double>(_state >> 11) / static_cast<double>(1ULL << 52) - 1.0;
  }

 private:
  uint64_t _state;
};

// Band-limiting correction for the jumps of saw and square waves, which would otherwise alias into hiss.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

class Oscillator {
 public:
  Oscillator(Wave wave, double phase, double width, uint64_t seed)
      : _wave(wave), _phase(phase), _width(width), _noise(seed) {}
  double Next(double frequency, double rate) {
    const double dt = std::min(frequency / rate, 0.5);
    double v = 0;
    switch (_wave) {
      case Wave::Sine:
        v = std::sin(kTwoPi * _phase);
        break;
      case Wave::Triangle:
        // Starts at zero going up, like the sine, so a note's first sample is silent.
        v = _phase < 0.25 ? 4 * _phase : _phase < 0.75 ? 2 - 4 * _phase : 4 * _phase - 4;
        break;
      case Wave::Square: {
        v = _phase < _width ? 1 : -1;
        v += PolyBlep(_phase, dt);
        v -= PolyBlep(std::fmod(_phase + 1 - _width, 1.0), dt);
        break;
      }
      case Wave::Saw:
        v = 2 * std::fmod(_phase + 0.5, 1.0) - 1;  // starts at zero
        v -= PolyBlep(std::fmod(_phase + 0.5, 1.0), dt);
        break;
      case Wave::Noise:
        v = _noise.Next();
        break;
    }
    _phase += dt;
    if (_phase >= 1) _phase -= 1;
    return v;
  }

 private:
  Wave _wave;
  double _phase;
  double _width;
  Noise _noise;
};

// The usual second-order filters of the audio cookbook.
class Biquad {
 public:
  void Set(Filter::Type type, double cutoff, double q, double rate) {
    cutoff = std::clamp(cutoff, 10.0, rate * 0.45);
    const double w = kTwoPi * cutoff / rate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (type) {
      case Filter::Type::LowPass:
        b0 = b2 = (1 - cw) / 2;
        b1 = 1 - cw;
        break;
      case Filter::Type::HighPass:
        b0 = b2 = (1 + cw) / 2;
        b1 = -(1 + cw);
        break;
      case Filter::Type::BandPass:
        b0 = alpha;
        b2 = -alpha;
        break;
      case Filter::Type::None:
        b0 = 1 + alpha;
        break;
    }
    const double a0 = 1 + alpha;
    _b0 = b0 / a0, _b1 = b1 / a0, _b2 = b2 / a0, _a1 = -2 * cw / a0, _a2 = (1 - alpha) / a0;
  }
  double Process(double x) {
    const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    _x2 = _x1, _x1 = x, _y2 = _y1, _y1 = y;
    return y;
  }

 private:
  double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0, _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// Attack, decay to sustain, hold while the note is held, release from wherever the level is then.
double EnvelopeAt(const Envelope& e, double t, double held) {
  auto level = [&](double u) {
    const double attack = std::max(e.attack, 0.001);  // an instant start would click
    if (u < attack) return u / attack;
    u -= attack;
    if (e.decay <= 0) return e.sustain;
    return e.sustain + (1 - e.sustain) * std::exp(-5 * u / e.decay);
  };
  if (t < held) return level(t);
  const double release = std::max(e.release, 0.003);
  const double r = (t - held) / release;
  return r >= 1 ? 0 : level(held) * (1 - r) * (1 - r);
}

void RenderNote(const Layer& layer, const Note& note, int rate, uint64_t seed, std::vector<double>& out) {
  const double release = std::max(layer.envelope.release, 0.003);
  const double duration = note.length + release;
  const auto first = static_cast<size_t>(std::llround(note.start * rate));
  const auto count = static_cast<size_t>(duration * rate);
  if (out.size() < first + count) out.resize(first + count, 0.0);
  Noise phases(seed);
  const int voices = layer.unison;
  for (double frequency : note.frequencies) {
    for (int v = 0; v < voices; ++v) {
      // Unison voices spread evenly across the detune and start at scattered phases, so they do not beat as one.
      const double spread = voices > 1 ? (static_cast<double>(v) / (voices - 1) - 0.5) * 2 : 0;
      const double base = frequency * std::pow(2.0, spread * layer.detuneCents / 1200);
      Oscillator osc(layer.wave, voices > 1 ? (phases.Next() + 1) / 2 : 0, layer.pulseWidth,
                     seed + 17 * static_cast<uint64_t>(v) + 1);
      Biquad filter;
      const double sweepTime = layer.sweepTime > 0 ? layer.sweepTime : note.length;
      const double gain = layer.gain * note.gain / std::sqrt(static_cast<double>(voices));
      for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        double semis = 0;
        if (layer.sweepSemitones != 0) {
          const double x = std::min(t / sweepTime, 1.0);
          semis = layer.sweepSemitones * (layer.sweepFast ? (1 - std::exp(-5 * x)) / (1 - std::exp(-5.0)) : x);
        }
        if (layer.vibratoRate > 0) semis += layer.vibratoSemitones * std::sin(kTwoPi * layer.vibratoRate * t);
        double s = osc.Next(base * std::pow(2.0, semis / 12), rate);
        if (layer.filter.type != Filter::Type::None) {
          if (i % 16 == 0) {
            double cutoff = layer.filter.cutoff;
            if (layer.filter.cutoffTo > 0)
              cutoff *= std::pow(layer.filter.cutoffTo / layer.filter.cutoff, std::min(t / duration, 1.0));
            filter.Set(layer.filter.type, cutoff, layer.filter.q, rate);
          }
          s = filter.Process(s);
        }
        out[first + i] += s * EnvelopeAt(layer.envelope, t, note.length) * gain;
      }
    }
    seed += 101;
  }
}

// A small room: parallel damped combs into series all-passes.
std::vector<double> WithRoom(const std::vector<double>& dry, const Room& room, int rate) {
  if (room.mix <= 0) return dry;
  const double scale = rate / 44100.0;
  const int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  const int allpassLengths[] = {556, 441, 341, 225};
  std::vector<double> wet(dry.size(), 0.0);
  for (int length : combLengths) {
    std::vector<double> line(static_cast<size_t>(length * scale) + 1, 0.0);
    size_t at = 0;
    double low = 0;
    for (size_t i = 0; i < dry.size(); ++i) {
      const double y = line[at];
      low = y * (1 - room.damping) + low * room.damping;
      line[at] = dry[i] + low * room.size;
      at = (at + 1) % line.size();
      wet[i] += y / 8;
    }
  }
  for (int length : allpassLengths) {
    std::vector<double> line(static_cast<size_t>(length * scale) + 1, 0.0);
    size_t at = 0;
    for (double& s : wet) {
      const double delayed = line[at];
      line[at] = s + delayed * 0.5;
      s = delayed - s * 0.5;
      at = (at + 1) % line.size();
    }
  }
  std::vector<double> out(dry.size());
  for (size_t i = 0; i < dry.size(); ++i) out[i] = dry[i] * (1 - room.mix) + wet[i] * room.mix;
  return out;
}

std::vector<double> LowPass(std::vector<double> x, double cutoff, int rate) {
  if (cutoff <= 0) return x;
  Biquad f;
  f.Set(Filter::Type::LowPass, cutoff, 0.707, rate);
  for (double& s : x) s = f.Process(s);
  return x;
}

}  // namespace

std::vector<float> Render(const Recipe& recipe) {
  const int rate = recipe.rate;
  std::vector<double> mix;
  uint64_t seed = recipe.seed;
  for (const Layer& layer : recipe.layers)
    for (const Note& note : layer.notes) RenderNote(layer, note, rate, seed++ * 7919, mix);

  std::vector<double> shaped;
  if (recipe.loop) {
    // Whatever rings past the end belongs to the start of the next time round.
    const auto length = static_cast<size_t>(std::llround(recipe.length * rate));
    std::vector<double> loop(length, 0.0);
    for (size_t i = 0; i < mix.size(); ++i) loop[i % length] += mix[i];
    // The room and the filter run over two rounds and the second is kept: it starts with the tail of the first,
    // exactly as it will when the game plays the loop again.
    std::vector<double> twice(loop);
    twice.insert(twice.end(), loop.begin(), loop.end());
    twice = WithRoom(LowPass(std::move(twice), recipe.lowpass, rate), recipe.room, rate);
    shaped.assign(twice.begin() + static_cast<std::ptrdiff_t>(length), twice.end());
    // Start on the quietest upward zero crossing near the downbeat, so both ends of the file meet at silence (a
    // bright loop crosses zero steeply: a wider search finds a gentler crossing).
    size_t best = 0;
    double bestValue = 1e9;
    const size_t window = std::min<size_t>(length - 1, static_cast<size_t>(0.05 * rate));
    for (size_t k = 0; k < window; ++k) {
      const double a = shaped[(length - k - 1) % length], b = shaped[(length - k) % length];
      const double c = shaped[k], d = shaped[(k + 1) % length];
      if (a <= 0 && b >= 0 && std::abs(b) < bestValue) best = (length - k) % length, bestValue = std::abs(b);
      if (c <= 0 && d >= 0 && std::abs(d) < bestValue) best = k + 1, bestValue = std::abs(d);
    }
    std::rotate(shaped.begin(), shaped.begin() + static_cast<std::ptrdiff_t>(best % length), shaped.end());
  } else {
    if (recipe.length > 0) mix.resize(static_cast<size_t>(recipe.length * rate), 0.0);
    // Room for the room's tail.
    if (recipe.room.mix > 0 && recipe.length <= 0)
      mix.resize(mix.size() + static_cast<size_t>(rate * (0.3 + recipe.room.size)), 0.0);
    shaped = WithRoom(LowPass(std::move(mix), recipe.lowpass, rate), recipe.room, rate);
    // Trim the inaudible end of the tail.
    double peak = 0;
    for (double s : shaped) peak = std::max(peak, std::abs(s));
    size_t end = shaped.size();
    while (end > 0 && std::abs(shaped[end - 1]) < peak * 1e-3) --end;
    if (recipe.length <= 0) shaped.resize(std::min(shaped.size(), end + static_cast<size_t>(0.01 * rate)));
  }

  double peak = 0;
  for (double s : shaped) peak = std::max(peak, std::abs(s));
  const double target = std::pow(10.0, recipe.peakDb / 20);
  const double gain = peak > 0 ? target / peak : 0;
  std::vector<float> out(shaped.size());
  const size_t n = out.size();
  const auto fadeIn = static_cast<size_t>(recipe.fadeIn * rate), fadeOut = static_cast<size_t>(recipe.fadeOut * rate);
  for (size_t i = 0; i < n; ++i) {
    double s = shaped[i] * gain;
    if (!recipe.loop) {
      // Raised-cosine edges: the file starts and ends at silence, so no click at either end.
      if (i < fadeIn)
        s *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(fadeIn));
      if (n - 1 - i < fadeOut)
        s *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(n - 1 - i) / static_cast<double>(fadeOut));
    }
    out[i] = static_cast<float>(s);
  }
  return out;
}

std::vector<int16_t> Quantise(const std::vector<float>& samples, uint64_t seed) {
  Noise dither(seed);
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    const double d = (dither.Next() + dither.Next()) * 0.5;  // triangular, one step wide either way
    const double v = std::clamp(std::round(samples[i] * 32767.0 + d), -32767.0, 32767.0);
    out[i] = static_cast<int16_t>(v);
  }
  return out;
}

}  // namespace soundgen
