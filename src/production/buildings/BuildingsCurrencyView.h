// Lowers the HUD counter of a currency as soon as a building purchase spends it, ahead of the economy's commit.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class BuildingsController;
class BuildingsModule;
class CurrencyController;
class CurrencyView;

class BuildingsCurrencyView : public Component {
 public:
  void Describe(Fields& f) override;
  void Initialize();
  // The first listed counter of this currency, or null.
  CurrencyView* GetCurrencyView(const CurrencyController& currency) const;

 protected:
  void Start() override;

 private:
  AssetRef<BuildingsModule> _buildingsModule;
  std::vector<Ref<CurrencyView>> _currencyViews;
  Handle<BuildingsController> _buildingsController;
  Subscription _initialize;
};

}  // namespace bw
