// Turning a recipe into samples: every layer's notes are synthesised and mixed, the mix is given its room,
// brought to its peak level, and its edges faded or, for a loop, joined without a seam.
#pragma once
#include <vector>

#include "Recipe.h"

namespace soundgen {

// Samples in [-1, 1], mono, at the recipe's rate.
std::vector<float> Render(const Recipe& recipe);

// 16-bit samples with a little triangular dither; nothing reaches full scale.
std::vector<int16_t> Quantise(const std::vector<float>& samples, uint64_t seed);

}  // namespace soundgen
