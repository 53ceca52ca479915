// The deals facility: the deals of the settings, unlocked by their conditions, with the list of active ones, the
// events the popups and the side panel follow, and the save file of every unlocked deal's state.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/FeatureModule.h"
#include "framework/persistence/PersistenceManager.h"
#include "monetisation/deals/Deal.h"

namespace bw {

class DealsModule;

class DealsSettings : public PersistenceSettings {
 public:
  void Describe(Fields& fields) override {
    PersistenceSettings::Describe(fields);
    fields("_deals", _deals);
  }
  const std::vector<AssetRef<Deal>>& Deals() const { return _deals; }
  void AddDeal(Deal* deal) { _deals.emplace_back().Set(deal); }

 private:
  std::vector<AssetRef<Deal>> _deals;
};

// Times viewed is not kept: it starts again from 0 at every load.
struct DealData : Describable {
  std::string _key;
  int32_t _state = 0;
  double _currentTimerTimestamp = 0;
  int32_t _timesPurchased = 0;
  int32_t _timesViewed = 0;
  const std::string& Key() const { return _key; }
  int State() const { return _state; }
  double CurrentTimerTimestamp() const { return _currentTimerTimestamp; }
  int TimesPurchased() const { return _timesPurchased; }
  int TimesViewed() const { return _timesViewed; }
  void Describe(Fields& f) override {
    f("_key", _key);
    f("_state", _state);
    f("_currentTimerTimestamp", _currentTimerTimestamp);
    f("_timesPurchased", _timesPurchased);
  }
};

struct DealsSaveData : ISaveData<DealsModule> {
  std::vector<DealData> _unlockedDeals;
  const std::vector<DealData>& UnlockedDeals() const { return _unlockedDeals; }
  const DealData* GetDealByKey(const std::string& key) const;
  void Fill(DealsModule& context) override;
  void Describe(Fields& f) override { f("_unlockedDeals", _unlockedDeals); }
};

class DealsPersistenceManager : public PersistenceManager<DealsModule, DealsSaveData> {
 public:
  using PersistenceManager::PersistenceManager;
};

class DealsController : public Owner {
 public:
  explicit DealsController(DealsModule& context);
  ~DealsController() override;
  DealsModule& Context() const { return _context; }
  // Empty before Init and after Dispose.
  const std::vector<DealController*>& ActiveDeals() const { return _activeDeals; }
  const std::vector<std::unique_ptr<DealController>>& UnlockedDeals() const { return _unlockedDeals; }
  bool Initialized() const { return _initialized; }

  void Init();
  void Dispose();
  void CheckDealUnlock(Deal& deal);
  DealController& UnlockDeal(Deal& deal);
  DealController& UnlockDeal(Deal& deal, const DealData& data);
  // Null while the deal is locked: a locked no-ads deal counts as not bought.
  DealController* GetDealControllerByModel(const Deal* deal) const;
  void Save();

  void SetDealActive(DealController& deal);
  void SetDealInactive(DealController& deal);
  void SendDealPurchase(DealController& deal);
  void SendAutoImpress(DealController& deal);

  Event<DealController&> OnDealActive;
  Event<DealController&> OnDealInactive;
  Event<DealController&> OnDealPurchase;
  Event<DealController&> OnDealAutoImpress;

 private:
  DealsModule& _context;
  std::vector<DealController*> _activeDeals;
  std::vector<std::unique_ptr<DealController>> _unlockedDeals;
  std::vector<std::unique_ptr<IConditionController>> _activeUnlockConditions;
  bool _initialized = false;
};

class DealsModule : public FeatureModule<DealsModule, DealsSettings, DealsPersistenceManager, DealsController> {
 public:
  DealsController* Controller() const { return Part<DealsController>(); }
  // The session whose self-openings each deal's stored count belongs to; the module lives for the run, while
  // its controllers are made again at every restaurant change.
  int SessionSerial() const { return _sessionSerial; }
  bool TakeSessionReset(const std::string& dealKey);

 protected:
  // Nothing to wait for: the restaurant's list goes on in the same frame.
  bool SetupTakesAFrame() const override { return false; }
  bool InitTakesAFrame() const override { return false; }
  void SetupParts(DealsSettings& settings) override;
  void InitParts() override;

 private:
  int _sessionSerial = 0;
  std::map<std::string, int> _sessionResets;
  Subscription _sessionChange;
};

}  // namespace bw
