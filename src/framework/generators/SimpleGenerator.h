// SimpleGenerator: a resource that accrues at a constant rate, with its own factor for time spent away.
#pragma once
#include <memory>

#include "engine/core/Fields.h"

namespace bw {

// How much of a resource a span of time yields; offline spans may yield at another rate.
class IGenerator {
 public:
  virtual ~IGenerator() = default;
  virtual double GetGeneration(float time, bool offline) = 0;
  virtual void Dispose() = 0;
};

// The authored side of a generator: content names one and the game asks it for a fresh generator.
class IGeneratorModel : public Describable {
 public:
  virtual std::unique_ptr<IGenerator> Get() const = 0;
};

class SimpleGenerator : public IGenerator {
 public:
  SimpleGenerator(double rate, double offlineMultiplier) : _rate(rate), _offlineMultiplier(offlineMultiplier) {}
  double GetGeneration(float time, bool offline) override;
  void Dispose() override {}

 private:
  double _rate = 0;
  double _offlineMultiplier = 0;
};

class SimpleGeneratorModel : public IGeneratorModel {
 public:
  std::unique_ptr<IGenerator> Get() const override;
  void Describe(Fields& f) override {
    f("_rate", _rate);
    f("_offlineMultiplier", _offlineMultiplier);
  }
  double _rate = 0;  // per second
  double _offlineMultiplier = 0;
};

}  // namespace bw
