// The skip-tier price by level, whether a level may be bought now, and the purchase itself.
#include "seasons/domain/SkipTier.h"

#include "primitives/economy/CurrencyController.h"
#include "seasons/domain/SeasonCalendar.h"
#include "seasons/domain/SeasonPass.h"
#include "seasons/domain/SeasonProgress.h"

namespace bw {

SkipTier::SkipTier(std::vector<double> purchaseCosts, CurrencyController* purchaseCurrency, SeasonPass& seasonPass,
                   SeasonProgress& seasonProgress, ISeasonCalendar& seasonCalendar)
    : _purchaseCurrency(purchaseCurrency),
      _purchaseCosts(std::move(purchaseCosts)),
      _seasonProgress(&seasonProgress),
      _seasonCalendar(&seasonCalendar),
      _seasonPass(&seasonPass) {
  UpdateCanSkipTier();
  _calendarUnlock = seasonCalendar.OnUnlockNewTiers.Subscribe(*this, [this](int) { UpdateCanSkipTier(); });
  _levelUp = seasonProgress.OnLevelUp.Subscribe(*this, &SkipTier::CheckMaxLevelAndUpdateCurrentCost);
  if (!seasonPass.Obtained()) _passObtain = seasonPass.OnObtain.Subscribe(*this, &SkipTier::UpdateCurrentCost);
  UpdateCurrentCost();
}

SkipTier::~SkipTier() { Dispose(); }

bool SkipTier::CanAfford() const {
  auto* currency = _purchaseCurrency.Get();
  return currency && _currentCost >= 0 && _currentCost <= currency->Value();
}

bool SkipTier::CurrentTierWillRaiseWhenNewTierUnlocks() const {
  const int unlocked = _seasonCalendar->UnlockedTiers();
  return unlocked < _seasonProgress->TierAmount() && _seasonProgress->Level() > unlocked;
}

double SkipTier::GetCurrentPurchaseCost() const {
  const auto level = static_cast<size_t>(_seasonProgress->Level());
  const double multiplier = _seasonPass->Obtained() ? kSeasonPassCostMultiplier : 1.0;
  if (_purchaseCosts.empty()) return 0;
  // At the maximum level nothing more is sold; the last price stands for display.
  return _purchaseCosts.at(std::min(level, _purchaseCosts.size()) - 1) * multiplier;
}

bool SkipTier::Purchase() {
  UpdateCanAfford();
  if (_closed || !_canSkipTier || !_canAfford) return false;
  _lastPaidCost = _currentCost;
  _purchaseCurrency->Substract(_currentCost);
  _seasonProgress->AddSeasonProgress(_seasonProgress->NextLevelCost());
  OnPurchase.Raise();
  return true;
}

void SkipTier::Tick(DateTicks now) {
  _timeToCanSkipTier = _seasonCalendar->GetTimeToNextUnlock(now);
  UpdateCanAfford();
}

void SkipTier::UpdateCurrentCost() {
  const bool maxed = _purchaseCosts.size() < static_cast<size_t>(_seasonProgress->Level());
  if (maxed && _currentCost >= 0) return;
  const double cost = GetCurrentPurchaseCost();
  if (cost == _currentCost) return;
  _currentCost = cost;
  UpdateCanAfford();
  OnCurrentPriceChange.Raise();
}

void SkipTier::UpdateCanSkipTier() {
  const bool old = _canSkipTier;
  // The level, not the available count, which lags behind a calendar unlock until the season updates it.
  _canSkipTier = !_seasonProgress->MaxLevel() && _seasonProgress->Level() < _seasonCalendar->UnlockedTiers();
  if (old != _canSkipTier || CurrentTierWillRaiseWhenNewTierUnlocks()) OnCanSkipTierChange.Raise();
}

void SkipTier::UpdateCanAfford() {
  const bool old = _canAfford;
  _canAfford = CanAfford();
  if (old != _canAfford) OnCanAffordChange.Raise();
}

void SkipTier::CheckMaxLevelAndUpdateCurrentCost() {
  UpdateCanSkipTier();
  if (!_seasonProgress->MaxLevel()) {
    UpdateCurrentCost();
    return;
  }
  _levelUp.Remove();
  _passObtain.Remove();
}

void SkipTier::Dispose() {
  _calendarUnlock.Remove();
  _levelUp.Remove();
  _passObtain.Remove();
}

}  // namespace bw
