// Building purchases reach the counters of their currencies at once.
#include "production/buildings/BuildingsCurrencyView.h"

#include "presentation/counters/CurrencyView.h"
#include "production/buildings/BuildingsController.h"
#include "production/buildings/BuildingsModule.h"

namespace bw {

// Once the buildings module is initialized, this subscribes to its controller's OnSpend and lowers
// the first listed counter bound to the spent currency. A currency without a listed counter is
// skipped.
BW_COMPONENT(BuildingsCurrencyView, "BuildingsCurrencyView");

void BuildingsCurrencyView::Describe(Fields& f) {
  f.Required("_buildingsModule", _buildingsModule);
  f("_currencyViews", _currencyViews);
}

void BuildingsCurrencyView::Start() {
  BuildingsModule* module = _buildingsModule.Get();
  if (!module) return;
  module->WhenInitialized(*this, _initialize, [this] { Initialize(); });
}

CurrencyView* BuildingsCurrencyView::GetCurrencyView(const CurrencyController& currency) const {
  for (auto& view : _currencyViews)
    if (view && view->Currency() == &currency) return view.Get();
  return nullptr;
}

void BuildingsCurrencyView::Initialize() {
  BuildingsModule* module = _buildingsModule.Get();
  // The controller kept from the first run stops a second subscription, which would take each
  // purchase off the counter twice.
  if (_buildingsController || !module || !module->Controller()) return;
  _buildingsController.Reset(module->Controller());
  module->Controller()->OnSpend.Subscribe(*this, [this](CurrencyController& currency, double amount) {
    if (auto* counter = GetCurrencyView(currency)) counter->Substract(amount);
  });
}

}  // namespace bw
