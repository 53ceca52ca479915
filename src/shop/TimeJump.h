// A time jump: a span of the restaurant's production sold for hard currency, named by its length.
#pragma once
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "monetisation/purchase/ConfirmPurchaseView.h"
#include "primitives/holders/ConfigHolder.h"
#include "primitives/prices/CurrencyPrice.h"

namespace bw {

class ModulesManager;
class TimeJump;

// A time jump in the remote document.
struct TimeJumpConfig : Describable {
  int32_t time = 0;
  bool useMinReward = false;
  PriceConfig priceConfig;
  TimeJumpConfig() = default;
  explicit TimeJumpConfig(const TimeJump& timeJump);
  void Describe(Fields& f) override {
    f("time", time);
    f("useMinReward", useMinReward);
    f("priceConfig", priceConfig);
  }
};

class TimeJump : public Asset, public IVirtualPurchasable {
 public:
  void Describe(Fields& fields) override;
  const std::string& Key() const { return _key.empty() ? Address() : _key; }
  void SetKey(std::string key) { _key = std::move(key); }
  int Time() const { return _time; }
  void SetTime(int seconds) { _time = seconds; }
  bool UseMinReward() const { return _useMinReward; }
  // Authored as any price; only a currency price is sold.
  CurrencyPrice* Price() const { return dynamic_cast<CurrencyPrice*>(_price.get()); }
  void SetPrice(std::unique_ptr<IPrice> price) { _price = std::move(price); }
  void SetEngine(Engine* engine) { _engine = engine; }

  std::string NameTerm() const override { return "TimeJump_" + Key() + "_Name"; }
  std::string Name() const override;
  std::string PriceString() const override;
  OperationPtr SetIcon(Image& image) override;
  // The length as its name shows it: 1h 30m, 1h, 1d, 45s.
  static std::string FormatLength(int seconds);
  // Takes a remote entry; a price that is not a currency price fails before anything changes.
  void FromConfig(const TimeJumpConfig& config, ModulesManager* modules);

 private:
  std::string _key;
  int32_t _time = 0;
  bool _useMinReward = false;
  std::unique_ptr<IPrice> _price;
  // The engine that read it, whose terms name it.
  Engine* _engine = nullptr;
};

}  // namespace bw
