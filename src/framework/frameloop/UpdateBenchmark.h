// Benchmark components that measure the listener list against one engine callback per object.
#pragma once
#include "framework/frameloop/UpdateManager.h"

namespace bw {

// Two components do the same trivial work, one counting in its own engine callback and the other
// as a listener of UpdateManager, so that the cost of the call dominates; Benchmark holds which
// kind to create and how many.
class UpdateBenchmark : public Component {
 public:
  int i = 0;

 protected:
  void Update() override { ++i; }
};

class UpdateManagerBenchmark : public Component, public IUpdatable {
 public:
  int i = 0;
  std::string Name() const override { return "UpdateManagerBenchmark"; }
  void OnUpdate() override { ++i; }

 protected:
  void Start() override { UpdateManager::Join(GetEngine(), *this); }
  void OnDestroy() override { LeaveList(); }
};

class Benchmark : public Component {
 public:
  enum class Type { PerObjectUpdate = 0, UpdateManager = 1 };
  void Describe(Fields& fields) override {
    fields("_type", _type);
    fields("_objects", _objects);
  }
  // Has an effect only before Start, which reads both values to create the objects.
  void Configure(Type type, int objects) {
    _type = type;
    _objects = objects;
  }

 protected:
  void Start() override;

 private:
  Type _type = Type::PerObjectUpdate;
  int32_t _objects = 0;
};
BW_ENUM_NAMES(Benchmark::Type, "PerObjectUpdate", "UpdateManager")

}  // namespace bw
