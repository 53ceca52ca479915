// A time jump's name from its length, its price text and its icon.
#include "shop/TimeJump.h"

#include "engine/scene/Engine.h"
#include "engine/text/Localization.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/format/BigNumbersHelper.h"
#include "presentation/counters/CurrencyView.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"

namespace bw {

BW_REGISTER_TYPE(Asset, TimeJump, "TimeJump");
// The confirmation finds the time jump's icon panel by this name.
[[maybe_unused]] static const bool kViewModelName = ViewModelTypeNames::Register<TimeJump>("TimeJump");

void TimeJump::Describe(Fields& fields) {
  if (fields.ContextEngine()) _engine = fields.ContextEngine();
  fields("_time", _time);
  fields("_useMinReward", _useMinReward);
  fields("_price", _price);
}

TimeJumpConfig::TimeJumpConfig(const TimeJump& timeJump)
    : time(timeJump.Time()), useMinReward(timeJump.UseMinReward()), priceConfig(timeJump.Price()) {}

void TimeJump::FromConfig(const TimeJumpConfig& config, ModulesManager* modules) {
  std::unique_ptr<IPrice> price = config.priceConfig.Get(modules);
  if (!dynamic_cast<CurrencyPrice*>(price.get())) throw std::bad_cast();
  _price = std::move(price);
  _time = config.time;
  _useMinReward = config.useMinReward;
}

// Whole hours and days read as "1h" and "1d": a shop row beside "4h ahead" needs no "00m".
std::string TimeJump::FormatLength(int seconds) { return BigNumbersHelper::FormatAsTime(seconds, false); }

std::string TimeJump::Name() const {
  if (!_engine) return NameTerm();
  TermParameters parameters;
  parameters.Set("TIME", FormatLength(_time));
  return _engine->Service<Localization>().Translate(NameTerm(), parameters);
}

std::string TimeJump::PriceString() const {
  CurrencyPrice* price = Price();
  if (!price) return {};
  CurrencyController* currency = price->Currency();
  if (!currency) return BigNumbersHelper::FormatWithSuffix(price->Ammount());
  return CurrencyView::FormatCurrencyWithTint(*currency, price->Ammount(), false, {}, {});
}

OperationPtr TimeJump::SetIcon(Image& image) {
  const std::string address = Key() + "TimeJumpIcon";
  if (!_engine) return AssetLoadOperation::Failed(address);
  return _engine->Service<AssetsHelper>().SetSprite(*this, address, &image, SetSpriteDisableMode::WholeObject);
}

}  // namespace bw
