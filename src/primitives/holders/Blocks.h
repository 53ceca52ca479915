// The contracts of the data-driven building blocks every feature is configured with.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Owner.h"
#include "framework/modules/Condition.h"

namespace bw {

class ModulesManager;
class Timer;
struct IEquationConfig;
struct IConditionConfig;
struct IActionConfig;
struct IRewardConfig;
struct IPriceConfig;
struct ITimerConfig;
struct IDynamicValueConfig;
class IActionController;
class IRewardController;
class IDynamicValueController;

// Raised by blocks that exist only as authored objects, or by conditions that keep no progress.
struct NotImplemented : std::logic_error {
  using std::logic_error::logic_error;
};
inline constexpr const char* kNoProgress = "This condition does not use progress";

class IEquation : public Describable {
 public:
  using ConfigInterface = IEquationConfig;
  // vars[0] is the level; some equations read vars[1]. Never changes the equation.
  virtual double Calc(const std::vector<double>& vars) const = 0;
  virtual std::unique_ptr<IEquationConfig> GetConfig() const = 0;
};

// Base of the primitives' condition controllers: a controller may be disposed, or destroyed, inside its own
// events, so it checks its life after raising them.
class ConditionControllerBase : public IConditionController {
 protected:
  // Raises e; false when this controller died or was disposed meanwhile, so the caller must return at once.
  bool RaiseAndSurvive(Event<IConditionController&>& e) { return e.RaiseFrom(*this, *this) && !_disposed; }
  bool _disposed = false;
};

class IAction : public Describable {
 public:
  using ConfigInterface = IActionConfig;
  virtual std::unique_ptr<IActionController> GetController() = 0;
  virtual std::unique_ptr<IActionConfig> GetConfig() const = 0;
};

class IActionController {
 public:
  virtual ~IActionController() = default;
  // [level] applies one level; [to, from] replays saved levels. False when the target was not ready.
  virtual bool Execute(const std::vector<double>& args) = 0;
};

class IReward : public Describable {
 public:
  using ConfigInterface = IRewardConfig;
  virtual std::unique_ptr<IRewardController> GetController() = 0;
  virtual std::unique_ptr<IRewardConfig> GetConfig() const = 0;
};

class IRewardController {
 public:
  virtual ~IRewardController() = default;
  virtual void Take() = 0;
  virtual void Multiply(double amount) = 0;
};

// A captured amount of a price.
class IPriceState {
 public:
  virtual ~IPriceState() = default;
};

class IPrice : public Describable, public Owner {
 public:
  using ConfigInterface = IPriceConfig;
  Event<IPrice&> OnPay;
  Event<IPrice&> OnDispose;
  // Counted subscription: a price follows its currency only while somebody listens.
  virtual Subscription SubscribeCanPayChange(const Owner& owner, std::function<void(IPrice&, bool)> handler) = 0;
  virtual bool UnsubscribeCanPayChange(Subscription& subscription) = 0;
  virtual std::string PriceString() const = 0;
  virtual bool CanPay() const = 0;
  virtual void Pay() = 0;
  virtual void Dispose() = 0;
  virtual std::unique_ptr<IPriceState> GetState() const = 0;
  virtual void Pay(const IPriceState& state) = 0;
  virtual bool CanPay(const IPriceState& state) const = 0;
  virtual std::unique_ptr<IPriceConfig> GetConfig() const = 0;
};

class IDynamicValue : public Describable {
 public:
  using ConfigInterface = IDynamicValueConfig;
  virtual std::unique_ptr<IDynamicValueController> GetController() = 0;
  virtual std::unique_ptr<IDynamicValueConfig> GetConfig() const = 0;
};

class IDynamicValueController {
 public:
  virtual ~IDynamicValueController() = default;
  virtual double Value() const = 0;
  Event<double> OnValueChange;
};

// Config structures: plain serialisable structures that rebuild their block.
struct IEquationConfig : Describable {
  virtual std::unique_ptr<IEquation> Get() const = 0;
};
struct IConditionConfig : Describable {
  virtual std::unique_ptr<ICondition> Get(ModulesManager* modules) const = 0;
};
struct IActionConfig : Describable {
  virtual std::unique_ptr<IAction> Get(ModulesManager* modules) const = 0;
};
struct IRewardConfig : Describable {
  virtual std::unique_ptr<IReward> Get(ModulesManager* modules) const = 0;
};
struct IPriceConfig : Describable {
  virtual std::unique_ptr<IPrice> Get(ModulesManager* modules) const = 0;
};
struct ITimerConfig : Describable {
  virtual std::unique_ptr<Timer> Get() const = 0;
};
struct IDynamicValueConfig : Describable {
  virtual std::unique_ptr<IDynamicValue> Get() const = 0;
};

}  // namespace bw

// Registers a block for content under its class name and its config structure for remote JSON under the full
// name Namespace + "." + Type + "Config": a new kind is one class and this one line.
#define BW_REGISTER_BLOCK(Base, Type, Namespace)                                                               \
  [[maybe_unused]] static const bool bwBlock_##Type = [] {                                                     \
    ::bw::TypeRegistry<Base>::Instance().template Register<Type>(#Type);                                       \
    ::bw::TypeRegistry<Base::ConfigInterface>::Instance().template Register<Type##Config>(Namespace "." #Type  \
                                                                                                    "Config"); \
    return true;                                                                                               \
  }()

// The two namespaces that config names carry in remote documents.
#define BW_FRAMEWORK_NS "com.TessalyStudios.VantrelFramework"
#define BW_GAME_NS "com.TessalyStudios.Brasswick"
