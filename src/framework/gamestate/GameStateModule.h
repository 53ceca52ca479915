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
  static GameStateCounters& Of(Engine& engine) { return GameStateCounters::Of(engine); }
  static int TimesOpenedTheGame(Engine& e) { return Of(e).timesOpenedTheGame; }
  static int SessionsCount(Engine& e) { return Of(e).sessionsCount; }
  static int DaysPlayed(Engine& e) { return Of(e).daysPlayed; }
  static int TimesPaid(Engine& e) { return Of(e).timesPaid; }
  static bool JustPaid(Engine& e) { return Of(e).justPaid; }
  static void SetJustPaid(Engine& e, bool value) { Of(e).justPaid = value; }
  static bool IsTutorialActive(Engine& e) { return Of(e).IsTutorialActive(); }
  static void SetIsTutorialActive(Engine& e, bool value) { Of(e).SetTutorialActive(value); }
  static bool IsFirstSession(Engine& e) { return Of(e).IsFirstSession(); }
  static bool IsFirstTimeOpen(Engine& e) { return Of(e).IsFirstTimeOpen(); }
  static int TotalRewardedAdsCompleted(Engine& e) { return Of(e).totalRewardedAdsCompleted; }
  static double TotalSoftCurrencyEarned(Engine& e) { return Of(e).totalSoftCurrencyEarned; }
  static double MaxSoftCurrency(Engine& e) { return Of(e).maxSoftCurrency; }
  static void SetMaxSoftCurrency(Engine& e, double value) { Of(e).maxSoftCurrency = value; }
  static uint32_t MaxAllGeneratorsLevel(Engine& e) { return Of(e).maxAllGeneratorsLevel; }
  static int TotalDynamicInteractiveElementsTouched(Engine& e) { return Of(e).totalDynamicInteractiveElementsTouched; }
  static int TotalTemporaryBoostAdded(Engine& e) { return Of(e).totalTemporaryBoostAdded; }
  static void SetTotalTemporaryBoostAdded(Engine& e, int value) { Of(e).totalTemporaryBoostAdded = value; }
  static int TotalCommonManagersUpgraded(Engine& e) { return Of(e).totalCommonManagersUpgraded; }
  static int TotalRareManagersUpgraded(Engine& e) { return Of(e).totalRareManagersUpgraded; }
  static int TotalEpicManagersUpgraded(Engine& e) { return Of(e).totalEpicManagersUpgraded; }
  static int TotalLegendaryManagersUpgraded(Engine& e) { return Of(e).totalLegendaryManagersUpgraded; }
  static int TotalRareChestsOpened(Engine& e) { return Of(e).totalRareChestsOpened; }
  static void SetTotalRareChestsOpened(Engine& e, int value) { Of(e).totalRareChestsOpened = value; }
  static int TotalEpicChestsOpened(Engine& e) { return Of(e).totalEpicChestsOpened; }
  static void SetTotalEpicChestsOpened(Engine& e, int value) { Of(e).totalEpicChestsOpened = value; }
  static int TotalFreeChestsOpened(Engine& e) { return Of(e).totalFreeChestsOpened; }
  static void SetTotalFreeChestsOpened(Engine& e, int value) { Of(e).totalFreeChestsOpened = value; }
  static int MultiManagementPurchaseAvailable(Engine& e) { return Of(e).multimanagementPurchaseAvailable; }
  static void SetMultiManagementPurchaseAvailable(Engine& e, int value) {
    Of(e).multimanagementPurchaseAvailable = value;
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
