// The console's ad removal.
#include "services/console/DebugConsoleAdsVariablesHandler.h"

#include "engine/core/Log.h"

namespace bw {

// Adds a console action that removes ads by redeeming the configured deal through the deals
// controller, rather than by setting a flag of its own.
BW_COMPONENT(DebugConsoleAdsVariablesHandler, "DebugConsoleAdsVariablesHandler");

void DebugConsoleAdsVariablesHandler::Describe(Fields& f) {
  f.Required("_noAdsDeal", _noAdsDeal);
  f.Required("_dealsModule", _dealsModule);
}

void DebugConsoleAdsVariablesHandler::Start() {
  RegisterAction("(Misc) Remove Ads!", [this] { RemoveAds(); });
}

void DebugConsoleAdsVariablesHandler::RemoveAds() {
  auto* deals = _dealsModule->Controller();
  auto* deal = deals ? deals->GetDealControllerByModel(_noAdsDeal.Get()) : nullptr;
  // Covers both a missing controller and a deal it doesn't return, and comes before the log line
  // so that success is never printed for them.
  if (!deal) return;
  deal->RedeemDeal();
  Log::Event("Console", "(Console) Ads Removed successfully!");
}

}  // namespace bw
