// The boost's start, extension, end and power, kept to exactly one factor in the global income multiplier and one
// end check; its save after each change and its share of the offline earnings.
#include "production/boost/TemporaryBoostController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/time/TimeHelper.h"
#include "production/boost/TemporaryBoostModule.h"
#include "production/module/MergeableGeneratorsOfflineController.h"

namespace bw {

TemporaryBoostController::TemporaryBoostController(TemporaryBoostModule& context) : _context(&context) {
  if (auto* settings = context.Settings()) _powerMultiplier = settings->PowerMultiplier();
  auto* persistence = context.Persistence();
  Engine* engine = context.GetEngine();
  if (!persistence || !engine) return;
  const double savedEnd = persistence->Data().ActiveBoostEndTimestamp();
  if (savedEnd == 0) return;
  if (!(savedEnd > 0)) {
    Log::Warn("TemporaryBoostController",
              persistence->FileName() + ": the boost's end " + std::to_string(savedEnd) + " is no time; no boost runs");
    return;
  }
  double left = savedEnd - engine->Service<TimeHelper>().GetTimestamp();
  // A boost never runs longer than it may be bought for: a clock set back or a damaged end would stretch it.
  if (auto* settings = context.Settings(); settings && settings->HasMaxDuration() && left > settings->MaxDuration()) {
    Log::Warn("TemporaryBoostController", persistence->FileName() + ": the boost would run " + std::to_string(left) +
                                              " s more; it runs its longest, " +
                                              std::to_string(settings->MaxDuration()));
    left = settings->MaxDuration();
  }
  // Kept with a flag, not by sign: the end of a boost that ran out while closed may lie before start-up.
  _activeBoostEndTime = Now() + left;
  _hasEnd = true;
}

TemporaryBoostController::~TemporaryBoostController() { Dispose(); }

double TemporaryBoostController::Now() const {
  auto* module = _context.Get();
  Engine* engine = module ? module->GetEngine() : nullptr;
  return engine ? engine->Service<TimeHelper>().RealTimeSinceStartup() : 0.0;
}

MergeableGeneratorsController* TemporaryBoostController::Production() const {
  auto* module = _context.Get();
  auto* generators = module ? module->Generators() : nullptr;
  return generators ? generators->Controller() : nullptr;
}

bool TemporaryBoostController::IsBoostActive() const { return _hasEnd && _activeBoostEndTime > Now(); }

double TemporaryBoostController::RemainingTime() const { return IsBoostActive() ? _activeBoostEndTime - Now() : 0.0; }

void TemporaryBoostController::Init() {
  auto* module = _context.Get();
  auto* generators = module ? module->Generators() : nullptr;
  // Always: a boost bought in this run, or one that ran out while the game was closed, has its offline share.
  if (auto* offline = generators ? generators->Offline() : nullptr; offline && !_offlineSubscription.Active())
    _offlineSubscription = offline->OnBeforeOfflineRewardEarn.Subscribe(
        *this, [this](float away, double& reward) { OnBeforeOfflineRewardEarn(away, reward); });
  // A reward taken before initialisation has applied the factor already.
  if (IsBoostActive() && !_factorApplied) StartBoost();
}

void TemporaryBoostController::StartBoost() {
  if (auto* production = Production()) production->AddGlobalPowerMultiplier(_powerMultiplier, true);
  _factorApplied = true;
  StartCheck();
}

void TemporaryBoostController::StartCheck() {
  auto* module = _context.Get();
  Engine* engine = module ? module->GetEngine() : nullptr;
  if (!engine) return;
  _activeBoostRoutine.Stop();
  _activeBoostRoutine = engine->Service<Routines>().Every(*this, kCheckPeriod, [this] {
    if (!IsBoostActive()) EndBoost();
  });
}

void TemporaryBoostController::EndBoost() {
  _activeBoostRoutine.Stop();
  if (!_factorApplied) return;
  _factorApplied = false;
  if (auto* production = Production()) production->SubstractGlobalPowerMultiplier(_powerMultiplier, true);
  if (OnActiveBoostChange.RaiseFrom(*this)) Save();
}

void TemporaryBoostController::EndIfExpired() {
  if (_factorApplied && !IsBoostActive()) EndBoost();
}

void TemporaryBoostController::AddActiveBoost(float duration) {
  EndIfExpired();
  auto* module = _context.Get();
  auto* settings = module ? module->Settings() : nullptr;
  const float maxDuration = settings ? settings->MaxDuration() : 0;
  if (IsBoostActive()) {
    if (!_factorApplied) StartBoost();
    if (settings && settings->HasMaxDuration())
      duration = std::clamp(duration, 0.0f, std::max(0.0f, maxDuration - static_cast<float>(RemainingTime())));
    _activeBoostEndTime += duration;
  } else {
    duration = std::clamp(duration, 0.0f, maxDuration);
    _activeBoostEndTime = Now() + duration;
    _hasEnd = true;
    StartBoost();
    if (!OnActiveBoostChange.RaiseFrom(*this)) return;
  }
  if (OnActiveBoostAdded.RaiseFrom(*this, duration)) Save();
}

void TemporaryBoostController::IncrementPowerMultiplier(float increment) {
  EndIfExpired();
  const float previous = _powerMultiplier;
  _powerMultiplier += increment;
  // The running factor becomes exactly the new power, so the end divides out what was put in.
  if (_factorApplied && previous != 0)
    if (auto* production = Production())
      production->AddGlobalPowerMultiplier(static_cast<double>(_powerMultiplier) / previous, true);
}

double TemporaryBoostController::OfflineFactor(float away, float paid) const {
  if (!_hasEnd) return 1;
  const double P = _powerMultiplier;
  const double sinceEnd = Now() - _activeBoostEndTime;
  const double boosted = away - sinceEnd;
  if (boosted <= 0) return 1;
  if (boosted >= paid) return P;
  return 1 + boosted * (P - 1) / paid;
}

void TemporaryBoostController::OnBeforeOfflineRewardEarn(float away, double& reward) {
  auto* module = _context.Get();
  auto* generators = module ? module->Generators() : nullptr;
  auto* offline = generators ? generators->Offline() : nullptr;
  const float paid = offline ? std::min(away, offline->MaxOfflineTime()) : away;
  reward *= OfflineFactor(away, paid);
}

void TemporaryBoostController::Save() {
  auto* module = _context.Get();
  auto* persistence = module ? module->Persistence() : nullptr;
  if (!persistence) return;
  // Each save fills a fresh record; the record is let go once written.
  persistence->SaveAsync([persistence, watch = persistence->Watch()] {
    if (watch.Alive()) persistence->Clear();
  });
}

void TemporaryBoostController::Dispose() {
  _activeBoostRoutine.Stop();
  _offlineSubscription.Remove();
  OnActiveBoostChange.Clear();
  OnActiveBoostAdded.Clear();
}

}  // namespace bw
