// Currency commits and the late-frame registration.
#include "primitives/economy/CurrencyController.h"

#include "framework/persistence/SavedTogether.h"
#include "primitives/economy/EconomyModule.h"

namespace bw {

// Moves a currency's amount from pending to committed. Setup fills the pending value, Init then
// joins the late-frame list, and a Sync that finds a difference commits it and raises OnChange.
const std::string& CurrencyController::Key() const {
  static const std::string none;
  return _model ? _model->Key() : none;
}

void CurrencyController::Setup(EconomyModule& context) {
  _context.Reset(&context);
  _frameCurrencyValue = _model ? _model->StartingValue() : 0;
}

void CurrencyController::Setup(EconomyModule& context, const CurrencyData& data) {
  _context.Reset(&context);
  // Only the pending value is set, so the next Sync announces it: from a committed 0, a loaded 100
  // raises OnChange with 100.
  _frameCurrencyValue = data.Ammount();
}

void CurrencyController::Init() {
  // Needs Setup first; a call that returns early here can be repeated later.
  if (_initialized || !_context || !_context->GetEngine()) return;
  // A list still loading when the quit notice came finds no frame list any more: nothing to join.
  auto* late = LateUpdateManager::Instance(*_context->GetEngine());
  if (!late) return;
  late->Add(this);
  _initialized = true;
  OnRegister.Raise();
}

void CurrencyController::Sync() {
  if (_frameCurrencyValue == _value) return;
  const double old = _value;
  // Committed before raising, so handlers already read the new Value().
  _value = _frameCurrencyValue;
  OnChange.Raise(_value - old);
}

void CurrencyController::JoinOpenChange() {
  EconomyModule* economy = _context.Get();
  Engine* engine = economy ? economy->GetEngine() : nullptr;
  auto* persistence = economy ? economy->Persistence() : nullptr;
  if (!engine || !persistence) return;
  if (SavedTogether* change = SavedTogether::Open(*engine)) change->Join(*persistence);
}

void CurrencyController::Dispose() {
  if (!_initialized) return;
  // Lets Init join again later; both amounts are kept.
  _initialized = false;
  LeaveList();
  OnChange.Clear();
}

}  // namespace bw
