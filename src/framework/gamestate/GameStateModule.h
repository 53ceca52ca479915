// The game-state module: lifetime statistics (openings, sessions, days, play time, purchases, ads, totals), the
// latest location announced as affordable, and the first-time-flow step, kept in the "GameState" save file.
#pragma once
#include <memory>

#include "framework/gamestate/GameStateCounters.h"
#include "framework/modules/FeatureModule.h"
#include "framework/modules/PurchasePrice.h"
#include "framework/persistence/PersistenceManager.h"

namespace bw {

class GameStateModule;
class FtueStateController;

// What the game state watches of the restaurant locations (the locations module provides it).
class ILocationsProgress {
 public:
  virtual ~ILocationsProgress() = default;
  virtual bool HasLocationsController() const = 0;
  virtual bool LocationsMaxed() const = 0;
  virtual int LastUnlockedIndex() const = 0;
  virtual IPurchasePrice* LocationPrice(int index) const = 0;
  virtual Event<int>& BuyNewLocationEvent() = 0;
};
// The rewarded-ad and store flows plug in through these: the ads module raises the first, the store module
// (not built yet) will raise the second.
class IRewardedAdSource {
 public:
  virtual ~IRewardedAdSource() = default;
  Event<bool> OnRewardedAdClose;  // true when the ad rewarded
};
class IPurchaseResultSource {
 public:
  virtual ~IPurchaseResultSource() = default;
  Event<bool> OnInAppPurchaseEnd;  // true when the purchase went through (no failure reason)
};

class GameStateSettings : public PersistenceSettings {
 public:
  std::string GetSaveDataName(const Module&) const override { return "GameState"; }
};

class GameStateSaveData : public ISaveData<GameStateModule> {
 public:
  double _saveTimestamp = 0;
  int32_t _sessionsCount = 0;
  int32_t _totalRewardedAdsCompleted = 0;
  double _totalSoftCurrencyEarned = 0;
  int32_t _currentFirstTimeFlowStep = 0;
  double _maxSoftCurrency = 0;
  uint32_t _maxAllGeneratorsLevel = 0;
  int32_t _totalDynamicInteractiveElementsTouched = 0;
  int32_t _totalTemporaryBoostAdded = 0;
  int32_t _totalCommonManagersUpgraded = 0;
  int32_t _totalRareCardsUpgraded = 0;
  int32_t _totalEpicManagersUpgraded = 0;
  int32_t _totalLegendaryManagersUpgraded = 0;
  int32_t _totalRareChestsOpened = 0;
  int32_t _totalEpicChestsOpened = 0;
  int32_t _totalFreeChestsOpened = 0;
  int32_t _multimanagementPurchaseAvailable = 0;
  int32_t _totalGameSeconds = 0;
  int32_t _timesOpenedTheGame = 0;
  int32_t _timesPaid = 0;
  int32_t _daysPlayed = 0;

  void Describe(Fields& fields) override;
  void Fill(GameStateModule& module) override;
};

class GameStatePersistenceManager : public PersistenceManager<GameStateModule, GameStateSaveData> {
 public:
  using PersistenceManager::PersistenceManager;
  GameStateSaveData& Load() override;
  // The time between the record's save and its load (or now); 0 without a saved time.
  double SaveTimeElapsed();
  void ResetElapsed() {
    _loadTimestamp = 0;
    _timeSinceLastUpdate = 0;
  }

 private:
  double _loadTimestamp = 0;
  double _timeSinceLastUpdate = 0;
};

class GameStateManager : public Owner {
 public:
  static constexpr int SESSION_PAUSE_ALLOWED = 1800;

  explicit GameStateManager(GameStateModule& module);
  void Init();
  void Dispose();

  // The run's counters, read without a module by conditions, analytics and the locations; the setters are those
  // that features outside the game state may move.
  static int TimesOpenedTheGame(Engine& e) { return e.Service<GameStateCounters>().timesOpenedTheGame; }
  static int SessionsCount(Engine& e) { return e.Service<GameStateCounters>().sessionsCount; }
  static int DaysPlayed(Engine& e) { return e.Service<GameStateCounters>().daysPlayed; }
  static int TimesPaid(Engine& e) { return e.Service<GameStateCounters>().timesPaid; }
  static bool JustPaid(Engine& e) { return e.Service<GameStateCounters>().justPaid; }
  static void SetJustPaid(Engine& e, bool value) { e.Service<GameStateCounters>().justPaid = value; }
  static bool IsTutorialActive(Engine& e) { return e.Service<GameStateCounters>().IsTutorialActive(); }
  static void SetIsTutorialActive(Engine& e, bool value) { e.Service<GameStateCounters>().SetTutorialActive(value); }
  static bool IsFirstSession(Engine& e) { return e.Service<GameStateCounters>().IsFirstSession(); }
  static bool IsFirstTimeOpen(Engine& e) { return e.Service<GameStateCounters>().IsFirstTimeOpen(); }
  static int TotalRewardedAdsCompleted(Engine& e) { return e.Service<GameStateCounters>().totalRewardedAdsCompleted; }
  static double TotalSoftCurrencyEarned(Engine& e) { return e.Service<GameStateCounters>().totalSoftCurrencyEarned; }
  static double MaxSoftCurrency(Engine& e) { return e.Service<GameStateCounters>().maxSoftCurrency; }
  static void SetMaxSoftCurrency(Engine& e, double value) { e.Service<GameStateCounters>().maxSoftCurrency = value; }
  static uint32_t MaxAllGeneratorsLevel(Engine& e) { return e.Service<GameStateCounters>().maxAllGeneratorsLevel; }
  static int TotalDynamicInteractiveElementsTouched(Engine& e) {
    return e.Service<GameStateCounters>().totalDynamicInteractiveElementsTouched;
  }
  static int TotalTemporaryBoostAdded(Engine& e) { return e.Service<GameStateCounters>().totalTemporaryBoostAdded; }
  static void SetTotalTemporaryBoostAdded(Engine& e, int value) {
    e.Service<GameStateCounters>().totalTemporaryBoostAdded = value;
  }
  static int TotalCommonManagersUpgraded(Engine& e) {
    return e.Service<GameStateCounters>().totalCommonManagersUpgraded;
  }
  static int TotalRareManagersUpgraded(Engine& e) { return e.Service<GameStateCounters>().totalRareManagersUpgraded; }
  static int TotalEpicManagersUpgraded(Engine& e) { return e.Service<GameStateCounters>().totalEpicManagersUpgraded; }
  static int TotalLegendaryManagersUpgraded(Engine& e) {
    return e.Service<GameStateCounters>().totalLegendaryManagersUpgraded;
  }
  static int TotalRareChestsOpened(Engine& e) { return e.Service<GameStateCounters>().totalRareChestsOpened; }
  static void SetTotalRareChestsOpened(Engine& e, int value) {
    e.Service<GameStateCounters>().totalRareChestsOpened = value;
  }
  static int TotalEpicChestsOpened(Engine& e) { return e.Service<GameStateCounters>().totalEpicChestsOpened; }
  static void SetTotalEpicChestsOpened(Engine& e, int value) {
    e.Service<GameStateCounters>().totalEpicChestsOpened = value;
  }
  static int TotalFreeChestsOpened(Engine& e) { return e.Service<GameStateCounters>().totalFreeChestsOpened; }
  static void SetTotalFreeChestsOpened(Engine& e, int value) {
    e.Service<GameStateCounters>().totalFreeChestsOpened = value;
  }
  static int MultiManagementPurchaseAvailable(Engine& e) {
    return e.Service<GameStateCounters>().multimanagementPurchaseAvailable;
  }
  static void SetMultiManagementPurchaseAvailable(Engine& e, int value) {
    e.Service<GameStateCounters>().multimanagementPurchaseAvailable = value;
  }
  // Whole seconds of play, each second of game time counted once.
  int TotalGameSeconds() const;
  GameStateCounters& Counters() const { return *_counters; }

 private:
  void Restore(GameStateSaveData& record);
  void OnPauseChange(bool paused);
  void WatchNextPrice();
  void StopWatchingPrice();
  void OnCanPayChange(IPurchasePrice& price, bool canPay);
  int GameSeconds() const;

  Handle<GameStateModule> _context;
  GameStateCounters* _counters;
  IPurchasePrice* _watchedPrice = nullptr;
  Subscription _priceSubscription;
  Subscription _buySubscription, _adsSubscription, _purchaseSubscription, _pauseSubscription;
};

class GameStateModule : public FeatureModule<GameStateModule, GameStateSettings, GameStatePersistenceManager,
                                             GameStateManager, FtueStateController> {
 public:
  GameStateModule();
  ~GameStateModule() override;
  void Describe(Fields& fields) override;

  GameStateManager* Manager() const { return Part<GameStateManager>(); }
  FtueStateController* GetFtueStateController() const { return Part<FtueStateController>(); }

  // The locations, ads and store are optional; what is missing is not watched. Content names the modules; a
  // source set directly takes their place.
  Module* MultiManagementModule() const { return _multiManagementModule.Get(); }
  void SetMultiManagementModule(Module* module) { _multiManagementModule.Set(module); }
  IRewardedAdSource* Ads() const;
  void SetAds(IRewardedAdSource* ads) { _ads = ads; }
  IPurchaseResultSource* InAppPurchases() const;
  void SetInAppPurchases(IPurchaseResultSource* purchases) { _inAppPurchases = purchases; }
  ILocationsProgress* Locations() const;

 protected:
  void SetupParts(GameStateSettings& settings) override;
  // What was counted since the last pause reaches the file before the next scene's set-up.
  void SaveAtStop(GameStatePersistenceManager& persistence) override { persistence.Save(); }

 private:
  AssetRef<Module> _multiManagementModule;
  AssetRef<Module> _adsModule, _inAppPurchasesModule;
  IRewardedAdSource* _ads = nullptr;
  IPurchaseResultSource* _inAppPurchases = nullptr;
};

}  // namespace bw
