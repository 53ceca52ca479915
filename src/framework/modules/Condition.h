// The condition contract that defers a module's initialisation; the concrete conditions live with the primitives.
#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace bw {

struct IConditionConfig;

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
  using ConfigInterface = IConditionConfig;
  virtual std::unique_ptr<IConditionController> GetController() = 0;
  virtual std::unique_ptr<IConditionController> GetController(double completeValue, double progress) = 0;
  // The config structure that carries the condition in remote JSON (defined with the primitives); a condition
  // that has none throws.
  virtual std::unique_ptr<IConditionConfig> GetConfig() const;
};

}  // namespace bw
