// Rate times time, scaled by the offline factor only for time spent away.
#include "framework/generators/SimpleGenerator.h"

namespace bw {

double SimpleGenerator::GetGeneration(float time, bool offline) {
  return _rate * static_cast<double>(time) * (offline ? _offlineMultiplier : 1.0);
}

std::unique_ptr<IGenerator> SimpleGeneratorModel::Get() const {
  return std::make_unique<SimpleGenerator>(_rate, _offlineMultiplier);
}

BW_REGISTER_TYPE(IGeneratorModel, SimpleGeneratorModel, "SimpleGeneratorModel");

}  // namespace bw
