// The condition contract that defers a module's initialisation; the concrete conditions live with the primitives.
#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace bw {

struct ConditionConfig;

// The runtime side of a condition: one per user, disposed by that user.
class IConditionController : public Owner {
 public:
  ~IConditionController() override = default;
  Event<IConditionController&> OnProgress;
  Event<IConditionController&> OnComplete;
  virtual double Progress() const = 0;
  virtual double CompleteValue() const = 0;
  virtual bool Check() = 0;
  // True when the condition is already complete; otherwise it starts watching.
  virtual bool Start() = 0;
  virtual void Stop() = 0;
  virtual void Reset() = 0;
  virtual void Dispose() = 0;
};

// The authored, shareable description of a condition.
class ICondition : public Describable {
 public:
  using BlockBase = ICondition;
  virtual std::unique_ptr<IConditionController> GetController() = 0;
  virtual std::unique_ptr<IConditionController> GetController(double completeValue, double progress) = 0;
  // This condition as its {type, data} holder (defined with the primitives); NotImplemented for a condition that
  // exists only as authored.
  std::unique_ptr<ConditionConfig> GetConfig() const;
};

}  // namespace bw
