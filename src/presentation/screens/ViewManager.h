// ViewManager: the register of open screens, bottom first, each with its screen type; the current type and the
// notices that automatic popups and analytics listen to. One per engine, so a restarted game starts empty.
#pragma once
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/scene/Engine.h"

namespace bw {

class ScreenBehaviour;
class Scene;

class ViewManager : public EngineService, public Owner {
 public:
  enum class EScreen {
    Gameplay = 0,
    Shop = 1,
    TemporaryBoost = 2,
    Deal = 3,
    DealPurchased = 4,
    GiftView = 5,
    OfflineReward = 6,
    UpgradeGeneratorPurchaseLevel = 7,
    GeneratorPurchaseLevelUpgraded = 8,
    GeneratorItemUnlocked = 9,
    ConfirmPurchase = 10,
    ManagerInfo = 11,
    ManagerLevelup = 12,
    ManagerCollection = 13,
    ManagerAssign = 14,
    OpenChest = 15,
    Settings = 16,
    Settings_Language = 17,
    Settings_Credits = 18,
    Settings_Support = 19,
    Support_Question = 20,
    Support_ReportBug = 21,
    RateUs = 22,
    RateUs_Rewarded = 23,
    RateUs_Dislike = 24,
    RateUs_Like = 25,
    Reward = 26,
    UpgradeBuilding = 27,
    BuildingUpgraded = 28,
    SpinWheel = 29,
    CloseApplication = 30,
    RequestAd = 31,
    DailyReward = 32,
    DiscountNotice = 33,
    AcceptTermsOfUse = 34,
    SeasonEvent = 35,
    SkipTier = 36,
    SeasonPass = 37,
    SeasonEventNotice = 38,
    EventGameEnter = 39,
  };

  explicit ViewManager(Engine& engine);
  // The engine's register, added on first use.
  static constexpr bool kMadeOnFirstUse = true;

  EScreen CurrentScreenType() const { return _currentScreen; }
  // The open screens, bottom first; a destroyed screen never stays listed.
  std::vector<ScreenBehaviour*> CurrentScreens() const;
  ScreenBehaviour* CurrentScreen() const;
  // The types of those screens, in the same order.
  std::vector<EScreen> CurrentScreenTypes() const;

  void Add(ScreenBehaviour& screen, EScreen type);
  void Remove(ScreenBehaviour& screen);
  void RemoveAll();
  void ChangeScreen(EScreen type) { SetCurrentScreenType(type); }
  void SendCurrentScreenHideEnd() { OnCurrentScreenHideEnd.Raise(); }
  // Hides every screen above the given one (all of them when it is not listed).
  void HideUntil(ScreenBehaviour* screen);
  void HideUntil(ScreenBehaviour* screen, EScreen type);
  void HideAll();

  // Whether an automatic popup (a deal, a notice, a new item's announcement) may open now: the stack is empty and
  // no screen that comes before them (the welcome-back screen) is on its way.
  bool AutomaticPopupsMayOpen() const;
  // A view whose screen comes before the automatic popups holds them while that screen is on its way; a holder
  // that dies lets go. Letting go raises OnCurrentScreenHideEnd, so a popup that waited tries again.
  void HoldAutomaticPopups(const Owner& holder, bool hold);

  Event<EScreen> OnScreenBeforeChange;
  Event<EScreen> OnScreenAfterChange;
  Event<> OnCurrentScreenHideEnd;

 private:
  void SetCurrentScreenType(EScreen type);
  // Entries whose screen died (a scene unloaded under it) leave the lists together.
  void Prune();

  EScreen _currentScreen = EScreen::Gameplay;
  std::vector<Handle<ScreenBehaviour>> _currentScreens;
  std::vector<EScreen> _currentScreenTypes;
  std::vector<std::pair<const Owner*, LifeWatch>> _automaticPopupHolders;
};

BW_ENUM_NAMES(ViewManager::EScreen, "Gameplay", "Shop", "TemporaryBoost", "Deal", "DealPurchased", "GiftView",
              "OfflineReward", "UpgradeGeneratorPurchaseLevel", "GeneratorPurchaseLevelUpgraded",
              "GeneratorItemUnlocked", "ConfirmPurchase", "ManagerInfo", "ManagerLevelup", "ManagerCollection",
              "ManagerAssign", "OpenChest", "Settings", "Settings_Language", "Settings_Credits", "Settings_Support",
              "Support_Question", "Support_ReportBug", "RateUs", "RateUs_Rewarded", "RateUs_Dislike", "RateUs_Like",
              "Reward", "UpgradeBuilding", "BuildingUpgraded", "SpinWheel", "CloseApplication", "RequestAd",
              "DailyReward", "DiscountNotice", "AcceptTermsOfUse", "SeasonEvent", "SkipTier", "SeasonPass",
              "SeasonEventNotice", "EventGameEnter")

}  // namespace bw
