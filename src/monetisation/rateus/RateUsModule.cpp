// Rate-us: counting sessions, watching the show condition, the first answer's reward, and the two-step review
// whose failures fall back to the store page.
#include "monetisation/rateus/RateUsModule.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "framework/context/FrameworkContext.h"
#include "presentation/textutils/TextVisibleCharacters.h"

namespace bw {

// Takes the rating from saved state to a finished review. The controller restores its counters,
// Init counts the session and may start watching the show condition, and the condition's
// completion raises OnCanShow. The prompt's answer comes back through AddDisplay, and RateUs runs
// the review in two steps, whose answers are delivered here at the beginning of a frame. The
// controller's own fields are the live state: saving copies them out through Fill, and once the
// state counts as finished no prompt is raised.
void InAppReview::Frame(FramePhase phase) {
  if (phase == FramePhase::Begin) _service.Deliver();
}

void RateUsSettings::Describe(Fields& f) {
  PersistenceSettings::Describe(f);
  f("_androidRateUsUrl", _androidRateUsUrl);
  f("_iOsRateUsUrl", _iOsRateUsUrl);
  f("_showCondition", _showCondition);
  f("_maxDisplays", _maxDisplays);
  f("_sessionsWithoutPopupNeeded", _sessionsWithoutPopupNeeded);
  f("_showInFirstSession", _showInFirstSession);
  f("_reward", _reward);
}

RateUsController::RateUsController(RateUsModule& context) : _context(context) {
  auto* persistence = context.Persistence();
  auto* settings = context.Settings();
  if (!persistence || !settings) return;
  auto& data = persistence->Data();
  // The save holds the enum's number, so the existing values must keep their meaning.
  _rateState = static_cast<ERateState>(data._rateState);
  _timesDisplayed = data._timesDisplayed;
  // With three sessions needed, the first-session flag and no display yet, the count starts at 3
  // and Init's test passes at once. After the first answer the saved count is used again.
  _sessionsWithoutPopUp = settings->_showInFirstSession && _timesDisplayed == 0 ? settings->_sessionsWithoutPopupNeeded
                                                                                : data._sessionsWithoutPopUp;
}

void RateUsController::Save() {
  auto* persistence = _context.Persistence();
  if (!persistence) return;
  // The write ends later, so the watch makes sure the persistence part still exists before its
  // data is cleared.
  persistence->SaveAsync([watch = persistence->Watch(), persistence] {
    if (watch.Alive()) persistence->Clear();
  });
}

void RateUsController::Init() {
  auto* settings = _context.Settings();
  if (!settings || Finished()) return;
  // Tested before this session is counted. With three needed and a count of 0, the first three
  // sessions see 0, 1 and 2, and the fourth sees 3 and starts the condition.
  if (_sessionsWithoutPopUp >= settings->_sessionsWithoutPopupNeeded && settings->_showCondition) {
    _showConditionController = settings->_showCondition->GetController();
    _showConditionController->Start();
    _showCondition = _showConditionController->OnComplete.Subscribe(
        *this, [this](IConditionController&) { ShowConditionComplete(); });
  }
  _sessionsWithoutPopUp += 1;
  Save();
}

void RateUsController::ShowConditionComplete() {
  Engine* engine = _context.GetEngine();
  auto* framework = engine ? engine->TryService<FrameworkContext>() : nullptr;
  if (framework && !framework->InternetReachable()) {
    // Offline, the condition is reset and the subscription stays, so a later completion can try
    // again.
    if (_showConditionController) _showConditionController->Reset();
    return;
  }
  _showCondition.Remove();
  if (_showConditionController) _showConditionController->Dispose();
  _showConditionController.reset();
  Save();
  // Rated meanwhile (from the settings): no prompt.
  if (!Finished()) OnCanShow.Raise();
}

std::unique_ptr<IRewardController> RateUsController::AddDisplay() {
  auto* settings = _context.Settings();
  // Any answer starts the wait for sessions afresh.
  _sessionsWithoutPopUp = 0;
  std::unique_ptr<IRewardController> reward;
  // Read before the increment below, so only the first answer ever is rewarded. Take grants the
  // reward here; the returned controller is for showing it.
  if (settings && settings->_reward && _timesDisplayed == 0) {
    reward = settings->_reward->GetController();
    reward->Take();
  }
  _timesDisplayed += 1;
  // With a limit of 3 the third answer makes 3 >= 3 and ends the prompts; a limit of 0 never does.
  // A limit of 1 goes from New straight to the end.
  if (settings && settings->_maxDisplays > 0 && _timesDisplayed >= settings->_maxDisplays) {
    _rateState = ERateState::DontShowAnymore;
  } else if (_rateState == ERateState::New) {
    _rateState = ERateState::Active;
  }
  Save();
  return reward;
}

void RateUsController::RateUs(bool forceUrl) {
  Engine* engine = _context.GetEngine();
  auto* review = engine ? engine->TryService<InAppReview>() : nullptr;
  if (forceUrl || _rateState == ERateState::Rated || !review) return OpenAndroidUrl();
  // A request made during a running review is dropped; the flag falls again when either step has
  // answered.
  if (_reviewing) return;
  _reviewing = true;
  Handle<RateUsController> self(this);
  ReviewService& service = review->Service();
  service.RequestReviewInfo([self, &service](ReviewErrorCode code) {
    RateUsController* controller = self.Get();
    if (!controller) return;
    if (code != ReviewErrorCode::NoError) {
      controller->_reviewing = false;
      Log::Event("RateUsController", std::string("Error requesting info for in-app review: ") + ReviewErrorName(code));
      return controller->OpenAndroidUrl();
    }
    // The review is launched only after its info has arrived without error.
    service.LaunchReviewFlow([self](ReviewErrorCode launched) {
      if (RateUsController* controller = self.Get()) controller->Reviewed(launched);
    });
  });
}

void RateUsController::Reviewed(ReviewErrorCode code) {
  _reviewing = false;
  if (code != ReviewErrorCode::NoError) {
    Log::Event("RateUsController", std::string("Error showing in-app review: ") + ReviewErrorName(code));
    if (Engine* engine = _context.GetEngine())
      if (auto* links = engine->TryService<LinkOpenerService>()) links->Open(_context.Settings()->_androidRateUsUrl);
  } else {
    Log::Event("RateUsController", "Reviewed successfully");
  }
  // A failed launch counts as rated too, since the store page takes its place.
  _rateState = ERateState::Rated;
  // On false the method ends without touching the controller again.
  if (!OnRate.RaiseFrom(*this)) return;
  Save();
}

void RateUsController::OpenAndroidUrl() {
  if (Engine* engine = _context.GetEngine())
    if (auto* links = engine->TryService<LinkOpenerService>(); links && _context.Settings())
      links->Open(_context.Settings()->_androidRateUsUrl);
  // Stored before the event, so listeners already see the rated state.
  _rateState = ERateState::Rated;
  Save();
  OnRate.Raise();
}

void RateUsController::Dispose() {
  _showCondition.Remove();
  if (_showConditionController) _showConditionController->Dispose();
  _showConditionController.reset();
  OnCanShow.Clear();
}

void RateUsSaveData::Fill(RateUsModule& module) {
  auto* controller = module.Controller();
  // Without a controller the fields keep the values they had.
  if (!controller) return;
  _rateState = static_cast<int32_t>(controller->RateState());
  _sessionsWithoutPopUp = controller->SessionsWithoutPopUp();
  _timesDisplayed = controller->TimesDisplayed();
}

void RateUsModule::SetupParts(RateUsSettings&) {
  SetupEachPart();
  // Only after the parts are set up, because the controller's constructor reads its counters from
  // this data.
  Persistence()->Clear();
}

BW_REGISTER_TYPE(Asset, RateUsSettings, "RateUsSettings");
BW_REGISTER_TYPE(Asset, RateUsModule, "RateUsModule");

}  // namespace bw
