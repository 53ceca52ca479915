// Moves the HUD counters with what production earns and spends, ahead of the economy's commit.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class CurrencyController;
class CurrencyView;
class MergeableGeneratorsModule;

class GeneratorsCurrencyView : public Component {
 public:
  void Describe(Fields& f) override;

 protected:
  void Start() override;

 private:
  void Initialize();
  CurrencyView* CounterOf(const CurrencyController& currency) const;

  AssetRef<MergeableGeneratorsModule> _mergeableGeneratorsModule;
  std::vector<Ref<CurrencyView>> _currencyViews;
  bool _handleOfflineReward = false;
  bool _initialized = false;
  Subscription _initialize;
};

}  // namespace bw
