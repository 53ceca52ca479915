// Restaurant locations.
#include "services/analytics/MultimanagementAnalyticsController.h"

#include "framework/gamestate/GameStateCounters.h"

namespace bw {

// Reports two restaurant moments to analytics: a purchase becoming available and a location being
// bought. Start waits for each module separately, and the callback then attaches to the event
// itself, one on the locations controller and one on an engine service. All four handles are
// members, so OnDestroy can drop both the waits and the attachments.
BW_COMPONENT(MultimanagementAnalyticsController, "MultimanagementAnalyticsController");

void MultimanagementAnalyticsController::Describe(Fields& f) {
  f.Required("_analyticsManager", _analyticsManager);
  f.Required("_gameStateModule", _gameStateModule);
  f.Required("_multiManagementModule", _multiManagementModule);
}

void MultimanagementAnalyticsController::Start() {
  _multiManagementModule->WhenInitialized(*this, _locationsInitialized, [this] {
    auto* locations = _multiManagementModule->Controller();
    if (!locations) return;
    // Dropping the old handle first leaves a single live subscription if this callback runs again,
    // so one purchase can't be reported twice.
    _buy.Remove();
    _buy = locations->OnBuyNewLocation.Subscribe(*this, [this](int level) {
      auto parameters = _analyticsManager->GetParametersWrapper();
      parameters->Add(kLevelParameter, static_cast<int32_t>(level));
      _analyticsManager->SendEvent(LevelUp, *parameters);
    });
  });
  _gameStateModule->WhenInitialized(*this, _gameStateInitialized, [this] {
    _available.Remove();
    _available = GetEngine().Service<GameStateCounters>().OnMultiManagementPurchaseAvailableChange.Subscribe(
        *this, [this](int) { _analyticsManager->SendEvent(LevelAvailable); });
  });
}

void MultimanagementAnalyticsController::OnDestroy() {
  _locationsInitialized.Remove();
  _gameStateInitialized.Remove();
  _buy.Remove();
  _available.Remove();
}

}  // namespace bw
