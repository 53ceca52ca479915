// Production's earnings and spendings reach the counters of their currencies at once.
#include "production/world/GeneratorsCurrencyView.h"

#include "presentation/counters/CurrencyView.h"
#include "production/module/MergeableGeneratorsModule.h"
#include "production/module/MergeableGeneratorsOfflineController.h"

namespace bw {

// Start waits for the module through WhenInitialized, and Initialize then subscribes to the
// controller's collect and spend events and, when _handleOfflineReward is set, to the offline
// reward. Each handler looks up its counter with CounterOf and moves it by the event's amount; a
// currency without a counter is passed over.
BW_COMPONENT(GeneratorsCurrencyView, "GeneratorsCurrencyView");

void GeneratorsCurrencyView::Describe(Fields& f) {
  f.Required("_mergeableGeneratorsModule", _mergeableGeneratorsModule);
  f("_currencyViews", _currencyViews);
  f("_handleOfflineReward", _handleOfflineReward);
}

void GeneratorsCurrencyView::Start() {
  MergeableGeneratorsModule* module = _mergeableGeneratorsModule.Get();
  if (!module) return;
  module->WhenInitialized(*this, _initialize, [this] { Initialize(); });
}

CurrencyView* GeneratorsCurrencyView::CounterOf(const CurrencyController& currency) const {
  // Matched by address, so a view answers only for the very controller object it shows; of two
  // views on one currency, the first in the list takes the whole amount.
  for (auto& view : _currencyViews)
    if (view && view->Currency() == &currency) return view.Get();
  return nullptr;
}

void GeneratorsCurrencyView::Initialize() {
  MergeableGeneratorsModule* module = _mergeableGeneratorsModule.Get();
  if (_initialized || !module || !module->Controller()) return;
  // Set only once a controller is there; a second set of handlers would count every amount twice.
  _initialized = true;
  module->Controller()->OnCollect.Subscribe(*this, [this](CurrencyController& currency, double amount) {
    if (auto* counter = CounterOf(currency)) counter->Add(amount);
  });
  module->Controller()->OnSpend.Subscribe(*this, [this](CurrencyController& currency, double amount) {
    if (auto* counter = CounterOf(currency)) counter->Substract(amount);
  });
  if (_handleOfflineReward && module->Offline())
    module->Offline()->OnOfflineRewardEarn.Subscribe(*this, [this](float, double reward) {
      // The event names no currency, so the settings' collect currency is looked up when the
      // reward comes.
      MergeableGeneratorsModule* module = _mergeableGeneratorsModule.Get();
      auto* collect = module && module->Settings() ? module->Settings()->CollectCurrency() : nullptr;
      if (auto* counter = collect ? CounterOf(*collect) : nullptr) counter->Add(reward);
    });
}

}  // namespace bw
