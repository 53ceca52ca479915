// Offline payments: the time away (since the last save at load, since the pause on resume), capped, priced by the
// restaurant income with storage limits, scaled by listeners and the multiplier, and saved.
#include "production/module/MergeableGeneratorsOfflineController.h"

#include <algorithm>

#include "framework/modules/ModulesManager.h"
#include "framework/pause/PauseManager.h"
#include "framework/time/TimeHelper.h"
#include "production/module/MergeableGeneratorsModule.h"

namespace bw {

MergeableGeneratorsOfflineController::MergeableGeneratorsOfflineController(MergeableGeneratorsModule& module)
    : _context(&module) {
  if (auto* settings = module.Settings()) {
    _offlineRewardMultiplier = settings->OfflineRewardMultiplier();
    _maxOfflineTime = settings->MaxOfflineTime();
  }
}

float MergeableGeneratorsOfflineController::MinOfflineTime() const {
  auto* module = _context.Get();
  return module && module->Settings() ? module->Settings()->MinOfflineTime() : 60.0f;
}

float MergeableGeneratorsOfflineController::OfflineRewardVideoMultiplier() const {
  auto* module = _context.Get();
  return module && module->Settings() ? module->Settings()->OfflineRewardVideoMultiplier() : 2.0f;
}

double MergeableGeneratorsOfflineController::RealTime() const {
  auto* module = _context.Get();
  Engine* engine = module ? module->GetEngine() : nullptr;
  // The clock itself: a resume arrives before the frame that would refresh the engine's time.
  return engine ? engine->Service<TimeHelper>().RealTimeSinceStartup() : 0.0;
}

void MergeableGeneratorsOfflineController::Init() {
  auto* module = _context.Get();
  if (!module) return;
  if (auto* list = module->GetModulesManager())
    _loadSubscription = list->OnLoadComplete.Subscribe(*this, [this] { OnLoadComplete(); });
  if (Engine* engine = module->GetEngine())
    if (auto* pause = PauseManager::Instance(*engine))
      _pauseSubscription = pause->OnPauseChange.Subscribe(*this, [this](bool paused) { OnPauseChange(paused); });
}

void MergeableGeneratorsOfflineController::Dispose() {
  _pauseSubscription.Remove();
  _loadSubscription.Remove();
  OnBeforeOfflineRewardEarn.Clear();
  OnOfflineRewardEarn.Clear();
}

void MergeableGeneratorsOfflineController::OnLoadComplete() {
  _loadSubscription.Remove();
  EarnOfflineReward(false);
}

void MergeableGeneratorsOfflineController::OnPauseChange(bool paused) {
  if (paused) {
    // Repeated notices keep the first one's time: the absence began there.
    if (_paused) return;
    _paused = true;
    _pauseTime = RealTime();
    return;
  }
  if (!_paused) return;  // a resume without its pause pays nothing
  _paused = false;
  auto* module = _context.Get();
  auto* list = module ? module->GetModulesManager() : nullptr;
  if (list && list->IsLoaded()) EarnOfflineReward(true);
}

void MergeableGeneratorsOfflineController::ImproveOfflineRewardMultiplier(float multiplier) {
  _offlineRewardMultiplier *= multiplier;
  OnOfflineRewardMultiplierChange.Raise(_offlineRewardMultiplier);
}

void MergeableGeneratorsOfflineController::EarnOfflineReward(bool fromPause) {
  auto* module = _context.Get();
  if (!module || !module->Persistence() || !module->Settings()) return;
  const float away =
      fromPause ? static_cast<float>(RealTime() - _pauseTime) : module->Persistence()->TimeSinceLastSave();
  auto* production = module->Controller();
  if (!production || production->Generators().empty()) return;
  if (!(away > MinOfflineTime())) return;
  if (!module->Persistence()->Data().HasGenerators()) return;
  const float paid = std::min(away, _maxOfflineTime);
  double reward = production->GetIncome(paid, false, true);
  if (reward <= 0) return;
  if (!OnBeforeOfflineRewardEarn.RaiseFrom(*this, away, reward)) return;
  reward *= _offlineRewardMultiplier;
  CurrencyController* collect = module->Settings()->CollectCurrency();
  if (collect && !Survives([&] { collect->Add(reward); })) return;
  if (!OnOfflineRewardEarn.RaiseFrom(*this, away, reward) || !_context) return;
  // The economy that owns the collect currency, then production.
  EconomyModule* economy = collect ? collect->Context() : nullptr;
  if (!economy) economy = module->Settings()->GetEconomyModule();
  if (economy && economy->Persistence()) economy->Persistence()->SaveAsync();
  if (module->Persistence()) module->Persistence()->SaveAsync({});
}

}  // namespace bw
