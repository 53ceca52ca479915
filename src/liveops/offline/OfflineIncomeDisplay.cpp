// The offline rate always shows the base offline multiplier; what raises it above the base shows in the badge.
#include "liveops/offline/OfflineIncomeDisplay.h"

#include <fmt/format.h>

#include "framework/format/BigNumbersHelper.h"
#include "framework/format/NumberCulture.h"
#include "production/module/MergeableGeneratorsOfflineController.h"

namespace bw {

// Writes the income rate and its badge from the generators' controller, and keeps both current
// through subscriptions. Start blanks the label and waits for the module to initialise; Setup then
// draws once and subscribes. Income changes rewrite the rate, multiplier changes rewrite the
// badge, and a change of number culture rewrites both.
BW_COMPONENT(OfflineIncomeDisplay, "OfflineIncomeDisplay");

void OfflineIncomeDisplay::Describe(Fields& f) {
  f.Required("_text", _text);
  f.Required("_mergeableGeneratorsModule", _mergeableGeneratorsModule);
  f.Required("_multiplierText", _multiplierText);
  f.Required("_boostEffectPanel", _boostEffectPanel);
}

void OfflineIncomeDisplay::Start() {
  _text->SetText("");
  _multiplierText->SetEnabled(false);
  _boostEffectPanel->SetActive(false);
  auto* module = _mergeableGeneratorsModule.Get();
  if (!module) return;
  module->WhenInitialized(*this, _initialize, [this] { Setup(); });
}

// Falls back to 1 without a module or settings, so the rate is then shown unscaled.
float OfflineIncomeDisplay::BaseOfflineMultiplier() const {
  auto* module = _mergeableGeneratorsModule.Get();
  return module && module->Settings() ? module->Settings()->OfflineRewardMultiplier() : 1.f;
}

void OfflineIncomeDisplay::Setup() {
  auto* module = _mergeableGeneratorsModule.Get();
  auto* production = module ? module->Controller() : nullptr;
  if (!production) return;
  ShowIncome(production->CachedIncomePerSecond());
  // The old subscriptions go first, so a repeated Setup does not leave two handlers for one event.
  _income.Remove();
  _global.Remove();
  _offline.Remove();
  _culture.Remove();
  _income = production->OnIncomePerSecondChange.Subscribe(*this, [this](double perSecond) { ShowIncome(perSecond); });
  _global = production->OnGlobalMultiplierChange.Subscribe(*this, [this](double) { RefreshBadge(); });
  if (auto* offline = module->Offline())
    _offline = offline->OnOfflineRewardMultiplierChange.Subscribe(*this, [this](double) { RefreshBadge(); });
  _culture = GetEngine().Service<NumberCulture>().OnChanged.Subscribe(*this, [this] {
    // The module and controller are looked up again here, as this handler may run long after
    // Setup.
    if (auto* current = _mergeableGeneratorsModule.Get(); current && current->Controller())
      ShowIncome(current->Controller()->CachedIncomePerSecond());
    RefreshBadge();
  });
  RefreshBadge();
}

void OfflineIncomeDisplay::ShowIncome(double incomePerSecond) {
  // With a base multiplier of 0.5 and an income of 100 per second the label shows 50 per second.
  _text->SetText(fmt::format("{}/s", BigNumbersHelper::FormatWithSuffix(BaseOfflineMultiplier() * incomePerSecond)));
}

void OfflineIncomeDisplay::RefreshBadge() {
  auto* module = _mergeableGeneratorsModule.Get();
  auto* production = module ? module->Controller() : nullptr;
  if (!production) return;
  const double base = BaseOfflineMultiplier();
  const double current = module->Offline() ? module->Offline()->OfflineRewardMultiplier() : base;
  // Everything above the base goes into one factor: an income multiplier of 2, with the offline
  // multiplier raised from 0.25 to 0.5, gives 2 * 0.5 / 0.25 = 4. A base of 0 cannot be divided
  // by, so the income multiplier then stands alone.
  const double x = base != 0 ? production->IncomeMultiplier() * current / base : production->IncomeMultiplier();
  const bool boosted = x != 1;
  _multiplierText->SetEnabled(boosted);
  _multiplierText->SetText(fmt::format("x{}", BigNumbersHelper::FormatGeneral(x)));
  _boostEffectPanel->SetActive(boosted);
}

void OfflineIncomeDisplay::OnDestroy() {
  _initialize.Remove();
  _income.Remove();
  _global.Remove();
  _offline.Remove();
  _culture.Remove();
}

}  // namespace bw
