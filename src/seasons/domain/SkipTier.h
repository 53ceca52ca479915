// Buying the next season level for a currency: allowed while the level is below the calendar's unlocked count,
// at half price for a pass holder. Affordability is judged against the currency's committed balance at the
// moment of asking, since a scene change drops the currency's listeners while the season lives on.
#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "framework/time/DateRange.h"

namespace bw {

class CurrencyController;
class ISeasonCalendar;
class SeasonPass;
class SeasonProgress;

class SkipTier : public Owner {
 public:
  static constexpr double kSeasonPassCostMultiplier = 0.5;

  SkipTier(std::vector<double> purchaseCosts, CurrencyController* purchaseCurrency, SeasonPass& seasonPass,
           SeasonProgress& seasonProgress, ISeasonCalendar& seasonCalendar);
  ~SkipTier() override;
  Event<> OnCanAffordChange;
  Event<> OnCurrentPriceChange;
  Event<> OnCanSkipTierChange;
  Event<> OnPurchase;

  double CurrentCost() const { return _currentCost; }
  // What the last purchase took: by OnPurchase the level has risen and CurrentCost is the next price.
  double LastPaidCost() const { return _lastPaidCost; }
  CurrencyController* PurchaseCurrency() const { return _purchaseCurrency.Get(); }
  bool CanSkipTier() const { return _canSkipTier; }
  bool CanAfford() const;
  float TimeToCanSkipTier() const { return _timeToCanSkipTier; }
  double SeasonPassCostMultiplier() const { return kSeasonPassCostMultiplier; }
  bool CurrentTierWillRaiseWhenNewTierUnlocks() const;
  const std::vector<double>& PurchaseCosts() const { return _purchaseCosts; }

  // False, changing nothing, when no level may be bought or the balance is short.
  bool Purchase();
  void Tick(DateTicks now);
  // The season ended: no purchase goes through any more.
  void Close() { _closed = true; }
  void Dispose();

 private:
  double GetCurrentPurchaseCost() const;
  void UpdateCurrentCost();
  void UpdateCanSkipTier();
  void UpdateCanAfford();
  void CheckMaxLevelAndUpdateCurrentCost();

  Handle<CurrencyController> _purchaseCurrency;
  std::vector<double> _purchaseCosts;
  SeasonProgress* _seasonProgress;
  ISeasonCalendar* _seasonCalendar;
  SeasonPass* _seasonPass;
  bool _canAfford = false;
  bool _canSkipTier = false;
  bool _closed = false;
  double _currentCost = -1;
  double _lastPaidCost = 0;
  float _timeToCanSkipTier = 0;
  Subscription _calendarUnlock, _levelUp, _passObtain;
};

}  // namespace bw
