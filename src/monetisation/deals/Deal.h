// A deal: a reward sold for a price during an active phase, perhaps followed by a cooldown, perhaps limited in
// purchases, and able to open its popup by itself a few times a session. Deal is the authored definition;
// DealController runs one unlocked deal through None, Active, Cooldown and End.
#pragma once
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "primitives/holders/Blocks.h"
#include "primitives/timers/Timer.h"

namespace bw {

// Splits a deal into authored data and running state. Deal owns its conditions, reward, price and
// timers and derives the names of its texts, pictures and panels from one key. DealController
// holds a reference to a Deal, moves it through its phases and keeps the counts. Because the
// timers and the price live in the Deal, the controller reaches them through subscriptions, which
// it has to remove when it is disposed of. Other code calls one of the two Initialize methods
// first, then follows OnActive, OnInactive and OnPurchase.
class DealsController;
struct DealData;
class Image;
class Object;

class Deal : public Asset {
 public:
  void Describe(Fields& fields) override;
  // This key also builds the prefs key of the session count, so changing it leaves the stored
  // count behind along with the texts and pictures.
  const std::string& Key() const { return _key.empty() ? Address() : _key; }
  // Names a deal made in code (content-made ones take their address).
  void SetKey(std::string key) { _key = std::move(key); }
  ICondition* UnlockCondition() const { return _unlockCondition.get(); }
  IReward* Reward() const { return _reward.get(); }
  // Needs both the flag and a timer, so ActiveTimer can be used without a null check once this is
  // true.
  bool HasActiveTimer() const { return _hasActiveTimer && _activeTimer; }
  Timer* ActiveTimer() const { return _activeTimer.get(); }
  bool ActiveEndInstantly() const { return _activeEndInstantly; }
  // Reads the flag alone, unlike HasActiveTimer, so CooldownTimer still has to be checked for
  // null.
  bool HasCooldownTimer() const { return _hasCooldownTimer; }
  bool StartsInCooldown() const { return _startsInCooldown; }
  Timer* CooldownTimer() const { return _cooldownTimer.get(); }
  IPrice* Price() const { return _regularPrice.get(); }
  bool PurchasesLimited() const { return _purchasesLimited; }
  int PurchasesAmmount() const { return _purchasesAmmount; }
  bool UseAutoImpression() const { return _useAutoImpression; }
  ICondition* AutoImpressionCondition() const { return _autoImpressionCondition.get(); }
  bool SessionAutoImpressionsLimited() const { return _sessionAutoImpressionsLimited; }
  int SessionMaxAutoImpressions() const { return _sessionMaxAutoImpressions; }
  int Index() const { return _index; }
  void Setup(int index) { _index = index; }
  int EstimatedValue() const { return _estimatedValue; }

  // For a key of "Starter" this gives "Deal_Starter_Name", while the names below put the key
  // first, as in "StarterDealIcon" and "StarterDealScreen". Localised terms and assets have to
  // follow these patterns exactly.
  std::string TitleTerm() const { return "Deal_" + Key() + "_Name"; }
  std::string IconKey() const { return Key() + "DealIcon"; }
  std::string LargeIconKey() const { return Key() + "DealIcon_Large"; }
  std::string PromotedDealPanelKey() const { return Key() + "PromotedDealPanel"; }
  std::string PanelKey() const { return Key() + "DealPanel"; }
  std::string ScreenKey() const { return Key() + "DealScreen"; }

  std::string _key;
  std::unique_ptr<ICondition> _unlockCondition;
  std::unique_ptr<IReward> _reward;
  bool _hasActiveTimer = false;
  std::unique_ptr<Timer> _activeTimer;
  bool _activeEndInstantly = false;
  bool _hasCooldownTimer = false;
  bool _startsInCooldown = false;
  std::unique_ptr<Timer> _cooldownTimer;
  std::unique_ptr<IPrice> _regularPrice;
  // By default a deal is limited to one purchase, so one that sets neither field ends its active
  // phase when first bought.
  bool _purchasesLimited = true;
  int32_t _purchasesAmmount = 1;
  bool _useAutoImpression = false;
  std::unique_ptr<ICondition> _autoImpressionCondition;
  bool _sessionAutoImpressionsLimited = true;
  int32_t _sessionMaxAutoImpressions = 1;
  int32_t _index = 0;
  int32_t _estimatedValue = 0;
};

// Keeps plain references to the DealsController and the Deal, so both must outlive it.
class DealController : public Owner {
 public:
  // Initialize casts a saved number to this enum, so the values must not be renumbered. A new
  // state also needs the 0 to 3 range check there widened.
  enum class EDealState { None = 0, Cooldown = 1, Active = 2, End = 3 };
  static constexpr const char* DEAL_SAVE_KEY = "DealSessionAutoImpressions";

  DealController(DealsController& dealsController, Deal& model);
  ~DealController() override;

  Deal& Model() const { return _model; }
  EDealState State() const { return _state; }
  bool IsActive() const { return _state == EDealState::Active; }
  int TimesPurchased() const { return _timesPurchased; }
  int SessionAutoImpressions() const { return _sessionAutoImpressions; }
  int TimesViewed() const { return _timesViewed; }
  IPrice* Price() const { return _model.Price(); }
  float CurrentTimerEndTime() const;
  float ActiveEndTime() const { return _model.HasActiveTimer() ? _model.ActiveTimer()->EndTime() : 0; }
  float CooldownEndTime() const { return _model.CooldownTimer() ? _model.CooldownTimer()->EndTime() : 0; }
  float ActiveTimeLeft() const;

  Event<DealController&> OnActive;
  Event<DealController&> OnInactive;
  // The reward taken, shared with the popups that present it.
  Event<DealController&, std::shared_ptr<IRewardController>> OnPurchase;

  // Starts a deal that has no saved data; the overload below restores one that has.
  void Initialize();
  void Initialize(const DealData& data);
  void Purchase();
  void Purchase(const IPriceState& priceState);
  // Grants the reward and counts the purchase without checking a payment itself; Purchase reaches
  // it through the price's OnPay.
  void RedeemDeal();
  void AutoImpress();
  void OnDealView();
  void Dispose();

 private:
  void Active();
  void SetAsActive();
  void ActiveEnd();
  void SetAsCooldown();
  void SetAsEnd();
  void OnActiveTimerEnd();
  void ListenToPrice();
  void SendAutoImpression();
  void WatchAutoImpressionCondition(bool fresh);
  void OnSessionChange();
  int ReadSessionCount();
  void StoreSessionCount();
  // Each deal has its own entry: the key "Starter" gives "StarterDealSessionAutoImpressions".
  std::string SessionKey() const { return _model.Key() + DEAL_SAVE_KEY; }
  class Engine* GetEngine() const;

  DealsController& _dealsController;
  Deal& _model;
  EDealState _state = EDealState::None;
  std::unique_ptr<IConditionController> _autoImpressionConditionController;
  int _timesPurchased = 0;
  int _sessionAutoImpressions = 0;
  int _timesViewed = 0;
  Subscription _activeTimerEnd;
  Subscription _cooldownTimerEnd;
  Subscription _sessionChange;
  Subscription _redeem;
  Subscription _autoImpressionComplete;
  // Holds the latest reward taken; sharing it lets a popup keep it after a further purchase
  // replaces it here.
  std::shared_ptr<IRewardController> _rewardController;
  // Once set it stays set: a disposed controller is not started again.
  bool _disposed = false;
};

// The names follow the enum's numeric order, so a state added there needs its name in the same
// place here.
BW_ENUM_NAMES(DealController::EDealState, "None", "Cooldown", "Active", "End")

}  // namespace bw
