// Setting the counters up, and printing one.
#include "presentation/counters/EconomyView.h"

#include "engine/scene/Object.h"
#include "framework/modules/ModulesManager.h"

namespace bw {

// Starts the counters and keeps texts in step with them. EconomyView waits for the economy module,
// then registers its counters and fills them in once the modules have loaded. Each CurrencyText
// copies its counter's ready-made string whenever the counter raises OnCurrencyChange.
BW_COMPONENT(CurrencyText, "CurrencyText");
BW_COMPONENT(EconomyView, "EconomyView");

void CurrencyText::Describe(Fields& fields) {
  fields.Required("_currencyView", _currencyView);
  fields("_showIcon", _showIcon);
  fields("_text", _text);
}

Text* CurrencyText::GetText() {
  if (!_text) _text.Set(GetObject().GetComponent<Text>());
  return _text.Get();
}

void CurrencyText::SetCurrencyText() {
  if (Text* text = GetText(); text && _currencyView)
    text->SetText(_showIcon ? _currencyView->CurrencyIconString() : _currencyView->CurrencyString());
}

void CurrencyText::Subscribe() {
  // Start, OnEnable and Init all come through here, so the flag keeps them from subscribing twice.
  if (_subscribed || !_currencyView) return;
  // Prints at once, because changes raised while the text was not subscribed have been missed.
  SetCurrencyText();
  _subscription = _currencyView->OnCurrencyChange.Subscribe(*this, [this] { SetCurrencyText(); });
  _subscribed = true;
}

void CurrencyText::Unsubscribe() {
  _subscription.Remove();
  _subscribed = false;
}

void CurrencyText::Start() { Subscribe(); }
void CurrencyText::OnEnable() { Subscribe(); }

void CurrencyText::Init(CurrencyView* view) {
  // Must come first: with _subscribed still set, Subscribe would return early and the text would
  // go on following the old counter.
  Unsubscribe();
  _currencyView.Set(view);
  // An inactive object is left for OnEnable to subscribe.
  if (GetObject().ActiveInHierarchy()) Subscribe();
}

void EconomyView::Describe(Fields& fields) {
  fields.Required("_economyModule", _economyModule);
  fields("_softCurrencyView", _softCurrencyView);
  fields("_hardCurrencyView", _hardCurrencyView);
  fields("_currenciesViews", _currenciesViews);
}

void EconomyView::Start() {
  EconomyModule* module = _economyModule.Get();
  if (!module) return;
  module->WhenInitialized(*this, _initialize, [this] { Continue(); });
}

void EconomyView::Continue() {
  ModulesManager* manager = _economyModule ? _economyModule->GetModulesManager() : nullptr;
  // With nothing to wait for, each counter is registered and filled in one go.
  if (!manager || manager->IsLoaded()) {
    for (auto& view : _currenciesViews)
      if (view) {
        view->Setup();
        view->Init();
      }
    return;
  }
  // Features find the counters from now on; their values are copied once the whole list has loaded.
  for (auto& view : _currenciesViews)
    if (view) view->Setup();
  manager->WhenLoaded(*this, [this] {
    for (auto& view : _currenciesViews)
      if (view) view->Init();
  });
}

}  // namespace bw
