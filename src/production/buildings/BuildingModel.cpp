// The rules of one building: restore and unlock, pay and start an upgrade, tick it, end it with its reward, and
// skip what is left with currency or ads; every change is saved at once.
#include "production/buildings/BuildingModel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/text/Localization.h"
#include "framework/format/BigNumbersHelper.h"
#include "framework/persistence/SavedTogether.h"
#include "presentation/counters/CurrencyView.h"
#include "primitives/economy/CurrencyModel.h"
#include "production/buildings/BuildingsController.h"
#include "production/buildings/BuildingsModule.h"
#include "production/lines/MergeableGeneratorModel.h"

namespace bw {

// Keeps a building's authored values in the model and its running state in one controller made on
// demand. Setup restores the saved record and settles the unlock condition. From then on Purchase
// starts the timer, passing time, ads or a paid skip bring it to zero, and EndUpgrade raises the
// level and gives the reward. Prices, duration and the ad limit are worked out from the current
// level, and saving goes through the buildings context given to Setup.
BW_REGISTER_TYPE(Asset, BuildingModel, "BuildingModel");

namespace {
// Yields at most six digits without the leading sign: "#FFAA00FF" becomes "FFAA00", which drops
// the alpha.
std::string Hex(Color colour) {
  std::string hex = colour.ToHex();
  if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
  return hex.substr(0, 6);
}
}  // namespace

// --- model

BuildingModel::~BuildingModel() { Dispose(); }

void BuildingModel::Describe(Fields& f) {
  f("_unlockCondition", _unlockCondition);
  f("_upgradePrices", _upgradePrices);
  f("_upgradeDuration", _upgradeDuration);
  f("_upgradeReward", _upgradeReward);
  f("_distinctBuildMechanic", _distinctBuildMechanic);
  f("_buildReward", _buildReward);
  f.Required("_reduceTimeCurrency", _reduceTimeCurrency);
  f("_reduceTimeCostPerMinute", _reduceTimeCostPerMinute);
  f("_adTimeReduction", _adTimeReduction);
  f("_adSkipTime", _adSkipTime);
  f("_maxVideosAllowedEquation", _maxVideosAllowedEquation);
}

BuildingController& BuildingModel::Controller() {
  if (!_controller) _controller = std::make_unique<BuildingController>(*this);
  return *_controller;
}

// A later Controller() call makes a new controller in its default state, which needs Setup again
// before it has a context or a level.
void BuildingModel::Dispose() { _controller.reset(); }

std::string BuildingModel::GetCostText(Engine& engine, int level, Color canBuyColor, Color cannotBuyColor) const {
  std::string text;
  for (const auto& price : _upgradePrices) {
    CurrencyController* currency = price._currency.Get();
    const double cost = CalcOrZero(price._equation.get(), {static_cast<double>(level)});
    // Written as a negated comparison so that NaN is left out along with zero and negative costs.
    if (!currency || !(cost > 0)) continue;
    CurrencyStyle* style = currency->Model() ? currency->Model()->GetCurrencyStyle() : nullptr;
    const Color colour = currency->Value() >= cost ? canBuyColor : cannotBuyColor;
    text += "<color=#" + Hex(colour) + ">" +
            (style ? style->FormatCurrency(cost) : BigNumbersHelper::FormatWithSuffix(cost)) + "</color>  ";
  }
  // An empty text passes this test too, so a level with nothing due reads as free.
  if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }))
    return engine.Service<Localization>().Translate("Modal_Free");
  return text;
}

// --- controller

float BuildingController::Duration() const {
  return static_cast<float>(CalcOrZero(_model->UpgradeDuration(), {static_cast<double>(_level)}));
}

void BuildingController::Setup(BuildingsController& context, const BuildingData* data, std::string* mended) {
  _context.Reset(&context);
  _maxVideosAllowedEquation = _model->MaxVideosAllowedEquation();
  if (data) {
    std::string damage;
    // The level is settled first because Duration() below depends on it. A saved level of -3
    // becomes 0 and is noted as damage.
    _level = std::clamp(data->_level, 0, kMostLevel);
    if (_level != data->_level) damage += fmt::format(" level {};", data->_level);
    _upgrading = data->_upgrading;
    _timesWatchedVideo = std::max(0, data->_timesWatchedVideo);
    if (_timesWatchedVideo != data->_timesWatchedVideo)
      damage += fmt::format(" ads watched {};", data->_timesWatchedVideo);
    // An upgrade never has more left than it takes, whatever the file says (time run below zero is play's);
    // a clock set back counts no time.
    const float longest = _upgrading ? std::max(0.0f, Duration()) : 0.0f;
    float remaining = data->_remainingUpgradeTime < 0 ? 0.0f : data->_remainingUpgradeTime;
    // A building that is not upgrading has a longest time of 0, so leftover time in its record is
    // noted and cleared.
    if (remaining > longest) {
      damage += fmt::format(" upgrade timer {};", data->_remainingUpgradeTime);
      remaining = longest;
    }
    BuildingsPersistenceManager* persistence = context.Module() ? context.Module()->Persistence() : nullptr;
    const float since = persistence ? persistence->TimeSinceLastSave() : 0.0f;
    // Time away counts towards the upgrade: 300 seconds left and 120 since the save give 180,
    // while 400 since the save stops at 0. No event is raised here for a timer that ran out;
    // CanEndUpgrade() tells it.
    _remainingUpgradeTime = std::max(0.0f, remaining - since);
    if (mended && !damage.empty()) *mended += " " + _model->Key() + ":" + damage;
  }
  _unlockConditionController.reset();
  // The unlocked state is not read from the record but worked out anew from the condition.
  _unlocked = false;
  if (ICondition* condition = _model->UnlockCondition()) {
    _unlockConditionController = condition->GetController();
  }
  // No condition, or one already met, unlocks at once without raising OnUnlock, so a listener must
  // also read Unlocked() for itself.
  if (!_unlockConditionController || _unlockConditionController->Start()) {
    _unlocked = true;
    if (_unlockConditionController) _unlockConditionController->Dispose();
    _unlockConditionController.reset();
  } else {
    _unlockConditionController->OnComplete.Subscribe(*this, [this](IConditionController&) {
      if (_unlocked) return;
      _unlocked = true;
      OnUnlock.Raise(*this);
    });
  }
  _currentUpgradeTime = Duration();
}

// Entries without a currency are left out. With no entries left the price is empty, which CanPay
// accepts as free.
BuildingPriceAmounts BuildingController::GetPrice() const {
  BuildingPriceAmounts price;
  for (const auto& entry : _model->UpgradePrices())
    if (CurrencyController* currency = entry._currency.Get())
      price.emplace_back(currency, CalcOrZero(entry._equation.get(), {static_cast<double>(_level)}));
  return price;
}

bool BuildingController::CanPay(const BuildingPriceAmounts& price) {
  for (const auto& [currency, amount] : price)
    if (currency->Value() < amount) return false;
  return true;
}

double BuildingController::GetSkipCost() const {
  // With 61 seconds left at 5 per minute, two minutes have been started and the cost is 10.
  const double remaining = std::max(0.0, static_cast<double>(_remainingUpgradeTime));
  return _model->ReduceTimeCostPerMinute() * std::ceil(remaining / 60.0);
}

bool BuildingController::CanAffordSkipTime() const {
  CurrencyController* currency = _model->ReduceTimeCurrency();
  return currency && currency->Value() >= GetSkipCost();
}

bool BuildingController::CanWatchReduceUnlockTimeVideo() const {
  const double allowed = CalcOrZero(_maxVideosAllowedEquation, {static_cast<double>(_level)});
  // A fractional limit is cut, 2.9 to 2, and a value too large for an int is capped, since casting
  // it would be undefined. Once the time left is within the ad skip time, the count no longer
  // matters.
  const int limit = allowed >= 2147483647.0 ? 2147483647 : static_cast<int>(std::trunc(allowed));
  return _timesWatchedVideo < limit || _remainingUpgradeTime <= _model->AdSkipTime();
}

Engine* BuildingController::ModuleEngine() const {
  BuildingsController* context = _context.Get();
  Module* module = context ? context->Module() : nullptr;
  return module ? module->GetEngine() : nullptr;
}

// False means nothing was changed; true means the purchase went ahead, even if this controller did
// not survive the payment.
bool BuildingController::Purchase() {
  if (!_unlocked || !CanPurchaseUpgrade()) return false;
  const BuildingPriceAmounts price = GetPrice();
  const SavedTogether purchase(ModuleEngine());
  // Set before any currency is taken, so code that reacts to the payment sees the upgrade running
  // and a nested Purchase is refused.
  _upgrading = true;
  _remainingUpgradeTime = _currentUpgradeTime = Duration();
  BuildingsController* context = _context.Get();
  for (const auto& [currency, amount] : price) {
    // Taking currency can run code that destroys this controller, so when it has not survived, the
    // method leaves without touching a member.
    if (!Survives([&] {
          currency->Substract(amount);
          if (context) context->SendSpend(*currency, amount);
        }))
      return true;
  }
  if (context) {
    context->SaveEconomy();
    context->SaveBuildings();
  }
  OnPurchaseUpgrade.Raise(*this);
  return true;
}

void BuildingController::TakeReward(IReward* reward) {
  if (!reward) return;
  if (auto controller = reward->GetController()) controller->Take();
}

bool BuildingController::EndUpgrade() {
  if (!_unlocked || !_upgrading || _remainingUpgradeTime > 0) return false;
  // The level and its reward reach the files together.
  const SavedTogether change(ModuleEngine());
  _upgrading = false;
  _timesWatchedVideo = 0;
  const int previous = _level;
  _level += 1;
  _currentUpgradeTime = Duration();
  // The level before the increment picks the reward: 0 to 1 with a distinct build mechanic gives
  // the build reward, while 1 to 2 gives the upgrade reward.
  IReward* reward = previous == 0 && _model->DistinctBuildMechanic() ? _model->BuildReward() : _model->UpgradeReward();
  if (!Survives([&] { TakeReward(reward); })) return true;
  if (!OnLevelChange.RaiseFrom(*this, *this, _level)) return true;
  // Saved after the reward and the level listeners, so what they changed in the buildings is in
  // the record as well.
  if (BuildingsController* context = _context.Get()) context->SaveBuildings();
  return true;
}

void BuildingController::PurchaseSkipTime() {
  // Time that ran out in the background must not turn into a negative price or a second ready notice.
  if (!_unlocked || !_upgrading || _remainingUpgradeTime <= 0) return;
  // Worked out while time remains, because GetSkipCost() gives 0 once the timer is cleared below.
  const double cost = GetSkipCost();
  if (!CanAffordSkipTime()) return;
  CurrencyController* currency = _model->ReduceTimeCurrency();
  const SavedTogether purchase(ModuleEngine());
  currency->Substract(cost);
  _remainingUpgradeTime = 0;
  if (!OnCanEndUpgrade.RaiseFrom(*this, *this)) return;
  BuildingsController* context = _context.Get();
  if (context) {
    context->SaveEconomy();
    context->SaveBuildings();
  }
  Module* module = context ? context->Module() : nullptr;
  Engine* engine = module ? module->GetEngine() : nullptr;
  if (engine)
    if (CurrencyView* counter = CurrencyView::Of(*engine, currency->Model())) counter->Substract(cost);
}

bool BuildingController::VideoReduceUnlockTime() {
  if (!_unlocked || !_upgrading || _remainingUpgradeTime <= 0 || !CanWatchReduceUnlockTimeVideo()) return false;
  // Counted before the timer is cut: reaching zero raises OnCanEndUpgrade, and a listener that
  // ends the upgrade there resets the count. Counting afterwards would charge this ad to the next
  // upgrade.
  _timesWatchedVideo += 1;
  if (!Survives([this] { ReduceRemainingUpgradeTime(_model->AdTimeReduction()); })) return false;
  if (BuildingsController* context = _context.Get()) context->SaveBuildings();
  return false;
}

void BuildingController::ReduceRemainingUpgradeTime(float seconds) {
  if (!_unlocked || !_upgrading || _remainingUpgradeTime <= 0) return;
  // Never below zero: a finished timer saves as 0, which its own load reads as finished.
  _remainingUpgradeTime = std::max(0.0f, _remainingUpgradeTime - seconds);
  // The early return above lets only the call that reaches zero raise this: 30 seconds left less
  // 45 gives 0 and one raise, and a further call does nothing.
  if (_remainingUpgradeTime <= 0) OnCanEndUpgrade.Raise(*this);
}

// Ends only the watch on the unlock condition; level and timer stay as they are, and a second call
// finds nothing to do.
void BuildingController::Dispose() {
  if (_unlockConditionController) _unlockConditionController->Dispose();
  _unlockConditionController.reset();
}

}  // namespace bw
