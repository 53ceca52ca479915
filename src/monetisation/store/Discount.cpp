// One discount's run: entered through its calendar range or its begin condition, left when the range ends or
// the end timer runs out.
#include "monetisation/store/Discount.h"

#include "monetisation/store/InAppPurchasesModule.h"

namespace bw {

// Runs a discount through one flag, _isActive, which changes along two paths. A calendar range
// keeps its condition for the controller's whole life and flips the flag on progress notices; a
// begin condition is dropped once met, and StartRun hands over to the end timer. Each path sets
// the flag before raising its event, so listeners see the new state. Listeners may dispose the
// controller during an event, hence the _disposed checks before it goes on.
void Discount::Describe(Fields& fields) {
  fields("_key", _key);
  fields("_defineCoveredProducts", _defineCoveredProducts);
  fields("_coveredProducts", _coveredProducts);
  fields("_activationMode", _activationMode);
  fields("_dateRangeCondition", _dateRangeCondition);
  fields("_beginCondition", _beginCondition);
  fields("_endTimer", _endTimer);
}

DiscountController::DiscountController(InAppPurchasesModule& context, Discount& model)
    : _context(&context), _model(model) {}

DiscountController::~DiscountController() { Dispose(); }

bool DiscountController::Init() {
  switch (_model.ActivationMode()) {
    case EActivationMode::BeginsWithCondition: {
      ICondition* condition = _model.BeginCondition();
      if (!condition) return false;
      _activationConditionController = condition->GetController();
      if (!_activationConditionController) return false;
      // Already met at the start: the run begins here and true asks the caller to save. A
      // condition met later saves by itself in OnBeginConditionComplete.
      if (_activationConditionController->Start()) {
        DropCondition();
        StartRun(std::nullopt);
        return true;
      }
      _activationConditionController->OnComplete.Subscribe(
          *this, [this](IConditionController&) { OnBeginConditionComplete(); });
      return false;
    }
    case EActivationMode::DateTimeRange: {
      ICondition* range = _model.DateRangeCondition();
      if (!range) return false;
      _activationConditionController = range->GetController();
      if (!_activationConditionController) return false;
      _activationConditionController->OnProgress.Subscribe(*this,
                                                           [this](IConditionController&) { OnDateRangeProgress(); });
      _isActive = _activationConditionController->Start();
      if (_isActive) OnDiscountBegin.Raise(*this);
      return false;
    }
    case EActivationMode::None:
      return false;
  }
  return false;
}

// The begin condition is not created again on resuming, so it need not hold any more. Other modes
// ignore endTime and take the normal start.
bool DiscountController::Init(float endTime) {
  if (_model.ActivationMode() != EActivationMode::BeginsWithCondition) return Init();
  StartRun(endTime);
  return false;
}

void DiscountController::StartRun(std::optional<float> endTime) {
  _isActive = true;
  if (!OnDiscountBegin.RaiseFrom(*this, *this) || _disposed) return;
  Timer* timer = _model.EndTimer();
  if (!timer) return;
  _timerEnd.Remove();
  // Subscribed before the timer starts, so an end raised during the start is heard; the _isActive
  // check in OnEndTimer makes a second call harmless.
  _timerEnd = timer->OnTimeEnd.Subscribe(*this, [this] { OnEndTimer(); });
  // A timer that refuses to start (its end already passed) ends the run, or it would stay on for good.
  const bool started = endTime ? timer->Start(*endTime) : timer->Start();
  if (!started) OnEndTimer();
}

void DiscountController::OnBeginConditionComplete() {
  DropCondition();
  StartRun(std::nullopt);
  if (!_disposed) SaveModule();
}

void DiscountController::OnDateRangeProgress() {
  if (!_activationConditionController) return;
  const bool inside = _activationConditionController->Check();
  // Progress that does not cross a boundary stops here: inside true with _isActive false raises
  // the begin, and the next true raises nothing.
  if (inside == _isActive) return;
  _isActive = inside;
  if (!(inside ? OnDiscountBegin : OnDiscountEnd).RaiseFrom(*this, *this) || _disposed) return;
  SaveModule();
}

void DiscountController::OnEndTimer() {
  if (!_isActive) return;
  if (Timer* timer = _model.EndTimer()) timer->Stop();
  _timerEnd.Remove();
  _isActive = false;
  if (!OnDiscountEnd.RaiseFrom(*this, *this) || _disposed) return;
  SaveModule();
}

void DiscountController::DropCondition() {
  if (!_activationConditionController) return;
  // Dropped after the notice that may be running inside it.
  auto controller = std::move(_activationConditionController);
  controller->Dispose();
}

void DiscountController::SaveModule() {
  if (auto* module = _context.Get())
    if (auto* persistence = module->Persistence()) persistence->Save();
}

// Ends the controller without raising OnDiscountEnd. The timer belongs to the model, so it is
// stopped only while this controller is subscribed to it. The destructor calls this too, so a
// second call does nothing.
void DiscountController::Dispose() {
  if (_disposed) return;
  _disposed = true;
  if (_activationConditionController) _activationConditionController->Dispose();
  _activationConditionController.reset();
  if (_timerEnd.Active())
    if (Timer* timer = _model.EndTimer()) timer->Stop();
  _timerEnd.Remove();
  OnDiscountBegin.Clear();
  OnDiscountEnd.Clear();
}

}  // namespace bw
