// The lifetime counters of the game state: one set for the whole run of the application, read without a module.
#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Engine.h"

namespace bw {

// Holds the run's counters and the tutorial flag in one engine service with plain public fields. A
// direct write to a field raises nothing, so code that moves a counter raises the matching event
// itself; the tutorial flag goes through a setter that raises on a real change. The step numbers
// go into the save record as integers and are checked there against 0 to 18, so renumbering a step
// would change what existing saves mean.
enum class EFirstTimeFlowStep {
  None = 0,
  Load = 1,
  Load_OK = 2,
  AcceptTermsOfUse = 3,
  UnlockMealsGenerator_Press = 4,
  ProduceMeal_Press = 5,
  UnlockStaffGenerator_Press = 6,
  ProduceStaff_Press = 7,
  UnlockVehiclesGenerator_Press = 8,
  ProduceVehicle_Press = 9,
  FirstGenerator_Merge = 10,
  SecondGenerator_Merge = 11,
  ThirdGenerator_Merge = 12,
  FirstGenerator_Upgrade = 13,
  SecondGenerator_Upgrade = 14,
  ThirdGenerator_Upgrade = 15,
  FirstGenerator_Assign = 16,
  SecondGenerator_Assign = 17,
  ThirdGenerator_Assign = 18,
};

class GameStateCounters : public EngineService {
 public:
  static constexpr bool kMadeOnFirstUse = true;

  int timesOpenedTheGame = 0;
  int sessionsCount = 0;
  int daysPlayed = 0;
  int timesPaid = 0;
  // Not part of the save record; a resume that starts a new session clears it.
  bool justPaid = false;
  int totalRewardedAdsCompleted = 0;
  double totalSoftCurrencyEarned = 0;
  double maxSoftCurrency = 0;
  uint32_t maxAllGeneratorsLevel = 0;
  int totalDynamicInteractiveElementsTouched = 0;
  int totalTemporaryBoostAdded = 0;
  int totalCommonManagersUpgraded = 0;
  int totalRareManagersUpgraded = 0;
  int totalEpicManagersUpgraded = 0;
  int totalLegendaryManagersUpgraded = 0;
  int totalRareChestsOpened = 0;
  int totalEpicChestsOpened = 0;
  int totalFreeChestsOpened = 0;
  int multimanagementPurchaseAvailable = 0;
  int savedGameSeconds = 0;
  // The part of the engine's game time already folded into savedGameSeconds at the last pause.
  // Subtracting it keeps those seconds from being counted twice.
  int sessionSavedGameSeconds = 0;
  double pauseLocalTimestamp = 0;
  EFirstTimeFlowStep currentFirstTimeFlowStep = EFirstTimeFlowStep::None;
  // The saved counters are read, and the opening counted, once: at the first set-up of the run.
  bool restored = false;

  bool IsTutorialActive() const { return _isTutorialActive; }
  void SetTutorialActive(bool active) {
    if (active == _isTutorialActive) return;
    _isTutorialActive = active;
    OnTutorialActiveChange.Raise();
  }
  bool IsFirstSession() const { return sessionsCount == 1; }
  bool IsFirstTimeOpen() const { return timesOpenedTheGame == 1 && sessionsCount == 1; }

  Event<> OnSessionChange;
  Event<> OnDayChange;
  Event<> OnTutorialActiveChange;
  Event<int> OnMultiManagementPurchaseAvailableChange;
  Event<int> OnTimesPaidChange;

 private:
  bool _isTutorialActive = false;
};

}  // namespace bw
