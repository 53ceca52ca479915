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
struct EquationConfig;
struct ActionConfig;
struct RewardConfig;
struct PriceConfig;
struct DynamicValueConfig;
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
  using BlockBase = IEquation;
  // vars[0] is the level; some equations read vars[1]. Never changes the equation.
  virtual double Calc(const std::vector<double>& vars) const = 0;
  // This block as its {type, data} holder; NotImplemented for a block that exists only as authored.
  std::unique_ptr<EquationConfig> GetConfig() const;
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
  using BlockBase = IAction;
  virtual std::unique_ptr<IActionController> GetController() = 0;
  // This block as its {type, data} holder; NotImplemented for a block that exists only as authored.
  std::unique_ptr<ActionConfig> GetConfig() const;
};

class IActionController {
 public:
  virtual ~IActionController() = default;
  // [level] applies one level; [to, from] replays saved levels. False when the target was not ready.
  virtual bool Execute(const std::vector<double>& args) = 0;
};

class IReward : public Describable {
 public:
  using BlockBase = IReward;
  virtual std::unique_ptr<IRewardController> GetController() = 0;
  // This block as its {type, data} holder; NotImplemented for a block that exists only as authored.
  std::unique_ptr<RewardConfig> GetConfig() const;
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
  using BlockBase = IPrice;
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
  // This block as its {type, data} holder; NotImplemented for a block that exists only as authored.
  std::unique_ptr<PriceConfig> GetConfig() const;
};

class IDynamicValue : public Describable {
 public:
  using BlockBase = IDynamicValue;
  virtual std::unique_ptr<IDynamicValueController> GetController() = 0;
  // This block as its {type, data} holder; NotImplemented for a block that exists only as authored.
  std::unique_ptr<DynamicValueConfig> GetConfig() const;
};

class IDynamicValueController {
 public:
  virtual ~IDynamicValueController() = default;
  virtual double Value() const = 0;
  Event<double> OnValueChange;
};

}  // namespace bw

// Registers a block for content under its class name and for remote JSON under the config name Namespace + "."
// + Type + "Config"; its config is its own Describe. A new kind is one class and this one line.
#define BW_REGISTER_BLOCK(Base, Type, Namespace) BW_REGISTER_BLOCK_AS(Base, Type, Namespace "." #Type "Config")
#define BW_REGISTER_BLOCK_AS(Base, Type, ConfigName)                         \
  [[maybe_unused]] static const bool bwBlock_##Type = [] {                   \
    ::bw::TypeRegistry<Base>::Instance().template Register<Type>(#Type);     \
    ::bw::ConfigNames<Base>::Instance().template Register<Type>(ConfigName); \
    return true;                                                             \
  }()

// The two namespaces that config names carry in remote documents.
#define BW_FRAMEWORK_NS "com.TessalyStudios.VantrelFramework"
#define BW_GAME_NS "com.TessalyStudios.Brasswick"
