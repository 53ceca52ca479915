// A restaurant's temporary income boost at run time: its end on the real-time clock, its factor in the global
// income multiplier, the periodic end check, extensions within the cap, and its share of offline earnings.
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"

namespace bw {

class TemporaryBoostModule;
class MergeableGeneratorsController;

class TemporaryBoostController : public Owner {
 public:
  static constexpr double kCheckPeriod = 0.1;

  // Reads the saved end: a boost that ended while the game was closed gets an end in the past.
  explicit TemporaryBoostController(TemporaryBoostModule& context);
  ~TemporaryBoostController() override;

  Event<> OnActiveBoostChange;
  Event<float> OnActiveBoostAdded;

  void Init();
  void AddActiveBoost(float duration);
  void IncrementPowerMultiplier(float increment);
  void Dispose();

  float PowerMultiplier() const { return _powerMultiplier; }
  // Real time since start-up; 0 when no boost was restored or added in this run. Kept after the end.
  double ActiveBoostEndTime() const { return _activeBoostEndTime; }
  bool HasEnd() const { return _hasEnd; }
  bool IsBoostActive() const;
  // Seconds left of the running boost, 0 without one.
  double RemainingTime() const;
  // Whether the running boost's factor is part of the global income multiplier.
  bool FactorApplied() const { return _factorApplied; }
  // The factor the offline earnings of `away` seconds get, of which `paid` seconds are paid.
  double OfflineFactor(float away, float paid) const;

 private:
  double Now() const;
  MergeableGeneratorsController* Production() const;
  void StartBoost();
  void EndBoost();
  // A boost whose end has passed but whose check has not run yet is ended here first.
  void EndIfExpired();
  void StartCheck();
  void Save();
  void OnBeforeOfflineRewardEarn(float away, double& reward);

  Handle<TemporaryBoostModule> _context;
  float _powerMultiplier = 1;
  double _activeBoostEndTime = 0;
  bool _hasEnd = false;
  bool _factorApplied = false;
  RoutineHandle _activeBoostRoutine;
  Subscription _offlineSubscription;
};

}  // namespace bw
