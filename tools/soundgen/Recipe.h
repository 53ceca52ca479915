// A sound recipe: layers of synthesised notes, and what is done to their mix (room, loudness, edges, looping).
#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace soundgen {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Envelope {
  double attack = 0.005, decay = 0.1, sustain = 0.8, release = 0.05;
};

struct Filter {
  enum class Type { None, LowPass, HighPass, BandPass } type = Type::None;
  double cutoff = 1000;
  double cutoffTo = 0;  // 0: no sweep
  double q = 0.707;
};

// One sounding event: some frequencies together (a chord is several), from start for length seconds (the
// release follows).
struct Note {
  double start = 0;
  double length = 0.1;
  std::vector<double> frequencies;
  double gain = 1;
};

struct Layer {
  Wave wave = Wave::Sine;
  Envelope envelope;
  Filter filter;
  double gain = 1;
  double sweepSemitones = 0;  // pitch glide over sweepTime (0: over the note)
  double sweepTime = 0;
  bool sweepFast = false;  // an exponential glide that moves most at first, as a drop or a pluck does
  double vibratoRate = 0, vibratoSemitones = 0;
  int unison = 1;
  double detuneCents = 0;
  double pulseWidth = 0.5;
  std::vector<Note> notes;
};

struct Room {
  double mix = 0;  // 0: dry
  double size = 0.7;
  double damping = 0.4;
};

struct Recipe {
  std::string name;
  int rate = 44100;
  double length = 0;  // 0: until the last note has rung out
  bool loop = false;
  double peakDb = -3;
  double fadeIn = 0.002, fadeOut = 0.02;
  double lowpass = 0;  // on the whole mix; 0: none
  Room room;
  uint64_t seed = 1;
  std::vector<Layer> layers;
};

// A recipe file that cannot be used; the message names the file, line and field.
struct RecipeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Recipe ReadRecipe(const std::filesystem::path& file);
// A note name (A4, C#5, Bb3) as a frequency in Hz; 0 when it is not one.
double NoteFrequency(const std::string& name);

}  // namespace soundgen
