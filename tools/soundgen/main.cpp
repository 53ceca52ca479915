// soundgen: renders sound recipes (YAML files named *.sound) into 16-bit WAV files at build time.
//   soundgen --out DIR RECIPE.sound...
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "Recipe.h"
#include "Synth.h"
#include "Wav.h"

// Sorts the arguments into an output directory and recipe files, then takes the recipes one at a
// time through reading, rendering, quantising and writing. Each WAV is named after its recipe's
// file stem, so two recipes with the same stem write to the same file. Wrong usage returns 2, a
// failed recipe 1.
int main(int argc, char** argv) {
  std::filesystem::path out;
  std::vector<std::filesystem::path> recipes;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
      out = argv[++i];
    } else if (!std::strcmp(argv[i], "--help")) {
      std::printf("usage: soundgen --out DIR RECIPE.sound...\n");
      return 0;
    } else {
      recipes.emplace_back(argv[i]);
    }
  }
  if (out.empty() || recipes.empty()) {
    std::fprintf(stderr, "usage: soundgen --out DIR RECIPE.sound...\n");
    return 2;
  }
  int failures = 0;
  std::filesystem::create_directories(out);
  for (const auto& file : recipes) {
    // Caught per recipe, so one bad file is reported and counted while the rest still get
    // rendered.
    try {
      const soundgen::Recipe recipe = soundgen::ReadRecipe(file);
      const auto samples = soundgen::Quantise(soundgen::Render(recipe), recipe.seed);
      soundgen::WriteWav(out / (recipe.name + ".wav"), samples, recipe.rate);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "soundgen: %s\n", e.what());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
