// Production's earnings and spendings reach the counters of their currencies at once.
#include "production/world/GeneratorsCurrencyView.h"

#include "engine/text/Text.h"
#include "framework/format/BigNumbersHelper.h"
#include "primitives/economy/CurrencyModel.h"
#include "production/module/MergeableGeneratorsModule.h"
#include "production/offline/MergeableGeneratorsOfflineController.h"

namespace bw {

BW_COMPONENT(GeneratorsCurrencyView, "GeneratorsCurrencyView");
BW_COMPONENT(CurrencyCounterText, "CurrencyCounterText");

void GeneratorsCurrencyView::Describe(Fields& f) {
  f("_mergeableGeneratorsModule", _mergeableGeneratorsModule);
  f("_currencyViews", _currencyViews);
  f("_handleOfflineReward", _handleOfflineReward);
}

void GeneratorsCurrencyView::Start() {
  MergeableGeneratorsModule* module = _mergeableGeneratorsModule.Get();
  if (!module) return;
  if (module->IsInitialized()) {
    Initialize();
    return;
  }
  module->OnInitialize.Subscribe(*this, [this] { Initialize(); });
}

ICurrencyCounter* GeneratorsCurrencyView::CounterOf(const CurrencyController& currency) const {
  for (auto& view : _currencyViews)
    if (auto* counter = dynamic_cast<ICurrencyCounter*>(view.Get()); counter && counter->Currency() == &currency)
      return counter;
  return nullptr;
}

void GeneratorsCurrencyView::Initialize() {
  MergeableGeneratorsModule* module = _mergeableGeneratorsModule.Get();
  if (_initialized || !module || !module->Controller()) return;
  _initialized = true;
  module->Controller()->OnCollect.Subscribe(*this, [this](CurrencyController& currency, double amount) {
    if (auto* counter = CounterOf(currency)) counter->Add(amount);
  });
  module->Controller()->OnSpend.Subscribe(*this, [this](CurrencyController& currency, double amount) {
    if (auto* counter = CounterOf(currency)) counter->Substract(amount);
  });
  if (_handleOfflineReward && module->Offline())
    module->Offline()->OnOfflineRewardEarn.Subscribe(*this, [this](float, double reward) {
      MergeableGeneratorsModule* module = _mergeableGeneratorsModule.Get();
      auto* collect = module && module->Settings() ? module->Settings()->CollectCurrency() : nullptr;
      if (auto* counter = collect ? CounterOf(*collect) : nullptr) counter->Add(reward);
    });
}

void CurrencyCounterText::Describe(Fields& f) {
  f("_currency", _currency);
  f("_text", _text);
}

CurrencyController* CurrencyCounterText::Currency() const { return _currency.Get(); }

void CurrencyCounterText::Start() {
  if (_currency) _shown = _currency->Value();
  Show();
}

void CurrencyCounterText::Add(double amount) {
  _shown += amount;
  Show();
}

void CurrencyCounterText::Substract(double amount) {
  _shown -= amount;
  Show();
}

void CurrencyCounterText::LateUpdate() {
  // Changes no feature mirrors (rewards, the welcome-back pay) still reach the counter once committed.
  CurrencyController* currency = _currency.Get();
  if (!currency || currency->Value() == _shown || currency->FrameCurrencyValue() != currency->Value()) return;
  _shown = currency->Value();
  Show();
}

void CurrencyCounterText::Show() {
  if (!_text) return;
  CurrencyController* currency = _currency.Get();
  CurrencyStyle* style = currency && currency->Model() ? currency->Model()->GetCurrencyStyle() : nullptr;
  const std::string value = BigNumbersHelper::FormatWithSuffix(_shown, style && style->ShowDecimals());
  _text->SetText(value);
}

}  // namespace bw
