// {type, data} holders: the one form in which remote configuration and config structures carry any block.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Fields.h"
#include "primitives/holders/Blocks.h"
#include "primitives/holders/ConfigJson.h"

namespace bw {

template <class Block, class... GetArgs>
class ConfigHolder : public Describable {
 public:
  using Config = typename Block::ConfigInterface;
  std::string type;
  std::string data;

  ConfigHolder() = default;
  // Without a block both fields stay empty; a block without a config structure throws NotImplemented.
  explicit ConfigHolder(const Block* block) {
    if (!block) return;
    auto config = block->GetConfig();
    type = TypeRegistry<Config>::Instance().NameOf(*config);
    if (type.empty()) throw std::logic_error("config structure is not registered");
    data = WriteConfigJson(*config);
  }
  bool IsValid() const { return !type.empty() && !data.empty(); }

  // A new block on every call. Throws for an empty or unknown type, empty data or data that is not an object:
  // a type name can only ever choose a registered config.
  std::unique_ptr<Block> Get(GetArgs... args) const {
    if (type.empty() || data.empty()) throw std::runtime_error("config holder is empty");
    auto config = TypeRegistry<Config>::Instance().Create(type);
    if (!config) throw std::runtime_error("no config structure named " + type);
    ReadConfigJson(data, *config);
    auto block = config->Get(args...);
    if (!block) throw std::runtime_error("config " + type + " built no block");
    return block;
  }

  void Describe(Fields& fields) override {
    fields("type", type);
    fields("data", data);
  }
};

struct EquationConfig : ConfigHolder<IEquation> {
  using ConfigHolder::ConfigHolder;
};
struct ConditionConfig : ConfigHolder<ICondition, ModulesManager*> {
  using ConfigHolder::ConfigHolder;
};
struct ActionConfig : ConfigHolder<IAction, ModulesManager*> {
  using ConfigHolder::ConfigHolder;
};
struct RewardConfig : ConfigHolder<IReward, ModulesManager*> {
  using ConfigHolder::ConfigHolder;
};
struct PriceConfig : ConfigHolder<IPrice, ModulesManager*> {
  using ConfigHolder::ConfigHolder;
};
struct DynamicValueConfig : ConfigHolder<IDynamicValue> {
  using ConfigHolder::ConfigHolder;
};

}  // namespace bw
