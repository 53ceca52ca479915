// DebugConsoleAdsVariablesHandler: the console's "Remove Ads!", which redeems the no-ads deal once it is unlocked.
#pragma once
#include "engine/assets/Asset.h"
#include "monetisation/deals/Deal.h"
#include "monetisation/deals/DealsModule.h"
#include "services/console/DebugConsoleVariables.h"

namespace bw {

class DebugConsoleAdsVariablesHandler : public DebugConsoleHandler {
 public:
  void Describe(Fields& f) override;
  // Does nothing, and reports no success, while the deal is locked.
  void RemoveAds();

 protected:
  void Start() override;

 private:
  AssetRef<Deal> _noAdsDeal;
  AssetRef<DealsModule> _dealsModule;
};

}  // namespace bw
