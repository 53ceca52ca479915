// One deal's phases: active (timed, or until bought out), cooldown, end; purchases and self-openings.
#include "monetisation/deals/Deal.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "framework/context/FrameworkContext.h"
#include "framework/pause/PauseManager.h"
#include "framework/persistence/SavedTogether.h"
#include "framework/time/TimeHelper.h"
#include "monetisation/deals/DealsModule.h"

namespace bw {

// Drives one deal through its phases and keeps the model's timers, the DealsController and the
// listeners in step with each change. Initialize either starts the deal afresh or restores a saved
// phase; from there Active, ActiveEnd, SetAsCooldown and SetAsEnd hand over to one another, and a
// timer's end or a purchase triggers the next move. A payment comes back through the price's OnPay
// to RedeemDeal, which grants the reward and may end the phase. Raised events can dispose of the
// controller or change its state, so several methods check _disposed or _state again after a
// raise.
BW_REGISTER_TYPE(Asset, Deal, "Deal");

void Deal::Describe(Fields& fields) {
  fields("_unlockCondition", _unlockCondition);
  fields("_reward", _reward);
  fields("_hasActiveTimer", _hasActiveTimer);
  fields("_activeTimer", _activeTimer);
  fields("_activeEndInstantly", _activeEndInstantly);
  fields("_hasCooldownTimer", _hasCooldownTimer);
  fields("_startsInCooldown", _startsInCooldown);
  fields("_cooldownTimer", _cooldownTimer);
  fields("_regularPrice", _regularPrice);
  fields("_purchasesLimited", _purchasesLimited);
  fields("_purchasesAmmount", _purchasesAmmount);
  fields("_useAutoImpression", _useAutoImpression);
  fields("_autoImpressionCondition", _autoImpressionCondition);
  fields("_sessionAutoImpressionsLimited", _sessionAutoImpressionsLimited);
  fields("_sessionMaxAutoImpressions", _sessionMaxAutoImpressions);
  fields("_estimatedValue", _estimatedValue);
}

DealController::DealController(DealsController& dealsController, Deal& model)
    : _dealsController(dealsController), _model(model) {}

DealController::~DealController() { Dispose(); }

Engine* DealController::GetEngine() const { return _dealsController.Context().GetEngine(); }

// Zero stands for no end time: an untimed active phase, a deal in None or End, and a missing timer
// all give it.
float DealController::CurrentTimerEndTime() const {
  switch (_state) {
    case EDealState::Active:
      return ActiveEndTime();
    case EDealState::Cooldown:
      return _model.HasCooldownTimer() ? CooldownEndTime() : 0;
    default:
      return 0;
  }
}

float DealController::ActiveTimeLeft() const {
  Engine* engine = GetEngine();
  // End times are on the realtimeSinceStartup clock, so the remainder can fall below zero once the
  // end has passed; a caller that shows it has to clamp it.
  if (!_model.HasActiveTimer() || !engine) return 0;
  return static_cast<float>(ActiveEndTime() - engine->GetTime().realtimeSinceStartup);
}

void DealController::Initialize() {
  if (_model.HasCooldownTimer() && _model.StartsInCooldown()) return SetAsCooldown();
  Active();
}

namespace {
// A fresh start is the longest wait: a clock set back must not stretch the saved one beyond it.
bool StartNoLongerThanAfresh(Timer& timer, float end) {
  // The first Start sets EndTime to a full wait from now, which then serves as the cap. With a
  // full wait ending at 3700, a saved end of 2000 restarts the timer to 2000, while a saved 9000
  // is ignored and 3700 stays. Callers take a false result as a phase that is already over.
  bool started = timer.Start();
  if (end < timer.EndTime()) started = timer.Start(end);
  return started;
}
}  // namespace

void DealController::Initialize(const DealData& data) {
  _timesPurchased = data.TimesPurchased();
  _timesViewed = data.TimesViewed();
  _state = static_cast<EDealState>(data.State());
  // The raw number is checked, not the enum, because the cast accepts any value. A saved 7 becomes
  // None, and both switches below return on None, so no phase starts.
  if (data.State() < 0 || data.State() > 3) _state = EDealState::None;
  // Without a saved end time there is nothing to resume: the saved phase is entered as if new,
  // with a full timer and its usual events.
  if (data.CurrentTimerTimestamp() <= 0) {
    switch (_state) {
      case EDealState::End:
        return SetAsEnd();
      case EDealState::Active:
        return Active();
      case EDealState::Cooldown:
        return SetAsCooldown();
      default:
        return;
    }
  }
  Engine* engine = GetEngine();
  // The saved moment is a timestamp, while timers run on time since startup, which begins again
  // with each launch, so it is converted before any comparison.
  const float end = engine ? engine->Service<TimeHelper>().TimestampToRealTime(data.CurrentTimerTimestamp()) : 0;
  switch (_state) {
    case EDealState::Active:
      if (_model.HasActiveTimer()) {
        Timer* timer = _model.ActiveTimer();
        // The handler is in place before the timer starts. If the start fails, it is taken off
        // again and ActiveEnd is called directly, so the phase ends by one route.
        _activeTimerEnd = timer->OnTimeEnd.Subscribe(*this, [this] { OnActiveTimerEnd(); });
        if (StartNoLongerThanAfresh(*timer, end)) return SetAsActive();
        _activeTimerEnd.Remove();
        return ActiveEnd();
      }
      // Here the save holds an end time but the deal has no active timer, so the saved time is
      // dropped and the deal's current settings decide.
      return _model.ActiveEndInstantly() ? ActiveEnd() : Active();
    case EDealState::Cooldown:
      if (Timer* timer = _model.CooldownTimer()) {
        _cooldownTimerEnd = timer->OnTimeEnd.Subscribe(*this, [this] {
          _cooldownTimerEnd.Remove();
          Active();
        });
        // _state already holds Cooldown from the top of the method, so a running timer is all that
        // is needed. Unlike SetAsCooldown, this route raises no OnInactive.
        if (StartNoLongerThanAfresh(*timer, end)) return;
        _cooldownTimerEnd.Remove();
      }
      return Active();
    default:
      return;
  }
}

void DealController::Active() {
  if (!_model.HasActiveTimer()) {
    SetAsActive();
    // SetAsActive raises events, and a listener may have disposed of the controller or already
    // ended the phase. Ending it again would raise OnInactive twice and restart the cooldown.
    if (_disposed) return;
    if (_model.ActiveEndInstantly() && _state == EDealState::Active) ActiveEnd();
    return;
  }
  Timer* timer = _model.ActiveTimer();
  _activeTimerEnd.Remove();
  _activeTimerEnd = timer->OnTimeEnd.Subscribe(*this, [this] { OnActiveTimerEnd(); });
  if (timer->Start()) return SetAsActive();
  _activeTimerEnd.Remove();
  ActiveEnd();
}

void DealController::SetAsActive() {
  // The state goes first, since AutoImpress ignores a deal that is not Active and listeners read
  // the state.
  _state = EDealState::Active;
  if (_model.UseAutoImpression()) {
    if (_model.SessionAutoImpressionsLimited()) _sessionAutoImpressions = ReadSessionCount();
    // With a maximum of 2, a stored count of 1 still allows a self-opening and a count of 2 does
    // not; a maximum of 0 allows none.
    if (!_model.SessionAutoImpressionsLimited() || _sessionAutoImpressions < _model.SessionMaxAutoImpressions()) {
      if (_model.AutoImpressionCondition()) {
        WatchAutoImpressionCondition(true);
      } else {
        SendAutoImpression();
      }
    }
  }
  _dealsController.SetDealActive(*this);
  if (Engine* engine = GetEngine())
    if (auto* pause = PauseManager::Instance(*engine)) {
      _sessionChange.Remove();
      _sessionChange = pause->OnSessionChange.Subscribe(*this, [this] { OnSessionChange(); });
    }
  OnActive.Raise(*this);
}

void DealController::ActiveEnd() {
  // The phase's timer stops with it, or it would end the phase again later and restart the cooldown.
  _activeTimerEnd.Remove();
  if (_model.HasActiveTimer()) _model.ActiveTimer()->Stop();
  _sessionChange.Remove();
  _autoImpressionComplete.Remove();
  // Disposed of here so that no condition from the old phase can open the popup during the
  // cooldown. The next active phase makes its own controller.
  if (_autoImpressionConditionController) {
    _autoImpressionConditionController->Dispose();
    _autoImpressionConditionController.reset();
  }
  // The count goes from memory and from the prefs, so the next active phase starts from zero even
  // within the same session.
  _sessionAutoImpressions = 0;
  if (Engine* engine = GetEngine())
    if (auto* context = engine->TryService<FrameworkContext>()) context->Prefs().DeleteKey(SessionKey());
  if (_model.HasCooldownTimer()) return SetAsCooldown();
  SetAsEnd();
}

void DealController::SetAsCooldown() {
  _state = EDealState::Cooldown;
  _dealsController.SetDealInactive(*this);
  OnInactive.Raise(*this);
  // A listener to OnInactive may have disposed of this controller; going on would start a timer
  // that Dispose has already passed by.
  if (_disposed) return;
  Timer* timer = _model.CooldownTimer();
  // HasCooldownTimer reads only the flag, so a deal can be sent here without a timer. It then
  // stays in Cooldown.
  if (!timer) {
    Log::Error("Deals", _model.Key() + " is trying to set as cooldown, but no timer has been defined");
    return;
  }
  _cooldownTimerEnd.Remove();
  _cooldownTimerEnd = timer->OnTimeEnd.Subscribe(*this, [this] {
    _cooldownTimerEnd.Remove();
    Active();
  });
  // A timer that does not start counts as a finished cooldown, and the deal goes straight back to
  // its active phase.
  if (timer->Start()) return;
  _cooldownTimerEnd.Remove();
  Active();
}

void DealController::SetAsEnd() {
  _state = EDealState::End;
  _dealsController.SetDealInactive(*this);
  OnInactive.Raise(*this);
}

void DealController::OnActiveTimerEnd() {
  _activeTimerEnd.Remove();
  if (_state == EDealState::Active) ActiveEnd();
}

void DealController::Purchase() {
  IPrice* price = Price();
  if (!price || !price->CanPay()) return;
  // Listening comes before Pay, because a price may report its payment before Pay returns. The
  // CanPay check comes earlier still, so a refused purchase leaves no handler behind.
  ListenToPrice();
  price->Pay();
}

void DealController::Purchase(const IPriceState& priceState) {
  IPrice* price = Price();
  // The same captured state is used for the check and for the payment, so both work from one
  // quote.
  if (!price || !price->CanPay(priceState)) return;
  ListenToPrice();
  price->Pay(priceState);
}

void DealController::ListenToPrice() {
  // One handler however often the player tried: a payment after cancelled attempts redeems once.
  if (_redeem.Active()) return;
  _redeem = Price()->OnPay.Subscribe(*this, [this](IPrice&) { RedeemDeal(); });
}

void DealController::RedeemDeal() {
  // Only this deal's handler goes: the price itself stays as it is, a currency price keeping its amount.
  _redeem.Remove();
  // Counted before any listener is told, so they read the new total. With _purchasesAmmount at 1,
  // the first purchase makes 1 >= 1 and ends the phase at the bottom of this method.
  ++_timesPurchased;
  // The grant and the deal's count reach their files together, or neither does.
  const SavedTogether purchase(GetEngine());
  IReward* reward = _model.Reward();
  _rewardController = reward ? std::shared_ptr<IRewardController>(reward->GetController()) : nullptr;
  if (_rewardController) _rewardController->Take();
  _dealsController.SendDealPurchase(*this);
  if (_disposed) return;
  // Only a deal with a reward controller raises OnPurchase; SendDealPurchase above is called
  // either way.
  if (_rewardController) OnPurchase.Raise(*this, _rewardController);
  if (_disposed) return;
  // A redeem that arrives after the phase ended still grants, but ends nothing more.
  if (_model.PurchasesLimited() && _timesPurchased >= _model.PurchasesAmmount() && _state == EDealState::Active)
    ActiveEnd();
}

int DealController::ReadSessionCount() {
  Engine* engine = GetEngine();
  auto* context = engine ? engine->TryService<FrameworkContext>() : nullptr;
  // Without a framework context there are no prefs, and the count in memory stands in.
  if (!context) return _sessionAutoImpressions;
  auto* pause = PauseManager::Instance(*engine);
  // Once in each new session the stored count starts again; later restaurants of that session read it.
  if (pause && pause->IsNewSession() && _dealsController.Context().TakeSessionReset(_model.Key())) {
    context->Prefs().SetInt(SessionKey(), 0);
    return 0;
  }
  return context->Prefs().GetInt(SessionKey(), 0);
}

void DealController::StoreSessionCount() {
  Engine* engine = GetEngine();
  if (auto* context = engine ? engine->TryService<FrameworkContext>() : nullptr)
    context->Prefs().SetInt(SessionKey(), _sessionAutoImpressions);
}

void DealController::SendAutoImpression() { _dealsController.SendAutoImpress(*this); }

void DealController::WatchAutoImpressionCondition(bool fresh) {
  ICondition* condition = _model.AutoImpressionCondition();
  if (!condition) return;
  if (fresh || !_autoImpressionConditionController) {
    if (_autoImpressionConditionController) _autoImpressionConditionController->Dispose();
    _autoImpressionConditionController = condition->GetController();
    if (!_autoImpressionConditionController) return;
    // A true result means that the condition is met already, so the popup is asked for at once and
    // not on OnComplete.
    if (_autoImpressionConditionController->Start()) SendAutoImpression();
  } else {
    // After a self-opening the same controller is reset, so the condition has to be met anew
    // before the next one.
    _autoImpressionConditionController->Reset();
  }
  _autoImpressionComplete.Remove();
  _autoImpressionComplete =
      _autoImpressionConditionController->OnComplete.Subscribe(*this, [this](IConditionController&) {
        // One completion asks for one popup; AutoImpress sets the watch again once that popup is
        // being shown.
        _autoImpressionComplete.Remove();
        SendAutoImpression();
      });
}

void DealController::AutoImpress() {
  if (_state != EDealState::Active) return;
  // Counted when DealView shows the popup, not when it is asked for. With a maximum of 3, the
  // third showing makes 3 >= 3 below and the condition is not watched again.
  ++_sessionAutoImpressions;
  StoreSessionCount();
  if (!_model.UseAutoImpression() || !_model.AutoImpressionCondition()) return;
  if (_model.SessionAutoImpressionsLimited() && _sessionAutoImpressions >= _model.SessionMaxAutoImpressions()) return;
  WatchAutoImpressionCondition(false);
  _dealsController.Save();
}

void DealController::OnSessionChange() {
  _sessionAutoImpressions = 0;
  StoreSessionCount();
  // Marks this session's reset as taken, so a later ReadSessionCount does not wipe what has been
  // counted since.
  _dealsController.Context().TakeSessionReset(_model.Key());
  if (!_model.UseAutoImpression()) return;
  if (_model.AutoImpressionCondition()) {
    if (_autoImpressionConditionController) return;
    _autoImpressionConditionController = _model.AutoImpressionCondition()->GetController();
    if (!_autoImpressionConditionController || !_autoImpressionConditionController->Start()) return;
  }
  SendAutoImpression();
}

void DealController::OnDealView() {
  ++_timesViewed;
  _dealsController.Save();
}

void DealController::Dispose() {
  if (_disposed) return;
  // Set before anything is released, so code that resumes after an event sees it. The destructor
  // calls Dispose too, and a second call does nothing.
  _disposed = true;
  _sessionChange.Remove();
  // The timers belong to the deal asset and outlive this controller.
  if (_activeTimerEnd.Active() && _model.ActiveTimer()) _model.ActiveTimer()->Stop();
  // A live subscription shows that this controller has the timer running, so it must be tested
  // before the Remove calls below clear it.
  if (_cooldownTimerEnd.Active() && _model.CooldownTimer()) _model.CooldownTimer()->Stop();
  _activeTimerEnd.Remove();
  _cooldownTimerEnd.Remove();
  _redeem.Remove();
  _autoImpressionComplete.Remove();
  if (_autoImpressionConditionController) _autoImpressionConditionController->Dispose();
  _autoImpressionConditionController.reset();
}

}  // namespace bw
