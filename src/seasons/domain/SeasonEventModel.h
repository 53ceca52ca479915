// A yearly season as authored: its window, its track of free and premium rewards, its tier calendar and
// experience table, its pass product, its skip prices and its event games. It builds the running season, fresh
// or from its saved state.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "framework/time/DateRange.h"
#include "primitives/holders/Blocks.h"
#include "seasons/domain/EventGame.h"
#include "seasons/domain/SeasonCalendar.h"
#include "seasons/domain/SeasonEventStateData.h"

namespace bw {

class CurrencyController;
class InAppPurchaseProduct;
class InAppPurchasesModule;
class SeasonEvent;
class SeasonPass;
class SeasonProgress;
class SeasonRewardTier;
class SkipTier;

class ISeasonEventModel {
 public:
  virtual ~ISeasonEventModel() = default;
  virtual AnnualDateRange GetAnnualDateRange() const = 0;
  virtual const std::string& Key() const = 0;
  virtual std::shared_ptr<SeasonEvent> Create(DateTicks now) = 0;
  virtual std::shared_ptr<SeasonEvent> Create(DateTicks now, const SeasonEventStateData& stateData) = 0;
};

struct SeasonRewardTierModel : Describable {
  void Describe(Fields& f) override {
    f.Required("_freeReward", _freeReward);
    f.Required("_premiumReward", _premiumReward);
  }
  IReward* FreeReward() const { return _freeReward.get(); }
  IReward* PremiumReward() const { return _premiumReward.get(); }
  std::unique_ptr<IReward> _freeReward;
  std::unique_ptr<IReward> _premiumReward;
};

class ScriptableSeasonEventModel : public Asset, public ISeasonEventModel {
 public:
  void Describe(Fields& f) override;
  AnnualDateRange GetAnnualDateRange() const override { return _annualDateRange.Get(); }
  // The asset's name: the save record's season key and the backup file's name use it.
  const std::string& Key() const override { return _key.empty() ? Address() : _key; }
  void SetKey(std::string key) { _key = std::move(key); }
  DateRange GetDateRange(DateTicks now) const { return GetAnnualDateRange().GetCurrentYearRange(now.Year()); }
  std::shared_ptr<SeasonEvent> Create(DateTicks now) override;
  std::shared_ptr<SeasonEvent> Create(DateTicks now, const SeasonEventStateData& stateData) override;
  // What in the authored season breaks its rules (a window across the new year or off midnight, a track
  // without tiers, a weekday missing); empty when nothing does.
  std::string Problem() const;

  int TierCount() const { return static_cast<int>(_tiers.size()); }
  const std::vector<SeasonRewardTierModel>& Tiers() const { return _tiers; }
  const std::vector<std::unique_ptr<EventGameModel>>& EventGames() const { return _eventGames; }
  int SeasonNumber() const { return _seasonNumber; }
  InAppPurchaseProduct* SeasonPassProduct() const;
  CurrencyController* SkipTierPurchaseCurrency() const;

  std::vector<SeasonRewardTierModel> _tiers;
  std::vector<std::unique_ptr<EventGameModel>> _eventGames;
  std::unique_ptr<ISeasonCalendarModel> _seasonCalendar;
  std::unique_ptr<IEquation> _levelsEquation;
  AnnualDateRangeModel _annualDateRange;
  AssetRef<InAppPurchaseProduct> _seasonPassProduct;
  AssetRef<InAppPurchasesModule> _inAppPurchasesModule;
  std::unique_ptr<IEquation> _skipTierCostEquation;
  AssetRef<CurrencyController> _skipTierPurchaseCurrency;
  int _seasonNumber = 0;

 private:
  std::vector<double> CostTable(const IEquation* equation) const;
  std::unique_ptr<SeasonPass> CreateSeasonEventPass(bool purchased) const;
  std::vector<std::unique_ptr<SeasonRewardTier>> CreateDefaultRewardTiers(SeasonPass& pass) const;
  std::vector<std::unique_ptr<SeasonRewardTier>> LoadRewardTiers(const std::vector<SeasonRewardTierStateData>& saved,
                                                                 int unlockedTiers, int seasonLevel,
                                                                 SeasonPass& pass) const;
  std::unique_ptr<EventGame> CreateEventGame(DateTicks now, const EventGameModel& model,
                                             const EventGameStateData* stateData) const;
  std::shared_ptr<SeasonEvent> Assemble(DateRange window, std::unique_ptr<ISeasonCalendar> calendar,
                                        std::unique_ptr<SeasonPass> pass, double experience, int lastLevelFeedback,
                                        std::vector<std::unique_ptr<SeasonRewardTier>> tiers,
                                        std::vector<std::unique_ptr<EventGame>> games) const;

  std::string _key;
};

}  // namespace bw
