// EconomyView sets the HUD counters up once the economy is ready; CurrencyText prints one counter.
#pragma once
#include <vector>

#include "engine/text/Text.h"
#include "presentation/counters/CurrencyView.h"
#include "primitives/economy/EconomyModule.h"

namespace bw {

// Follows one counter for as long as the object is enabled: disabling drops the subscription, and
// enabling takes it up again and reprints. Init switches to another counter at run time.
class CurrencyText : public Component {
 public:
  void Describe(Fields& fields) override;
  Text* GetText();
  void SetCurrencyText();
  void Init(CurrencyView* view);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override { Unsubscribe(); }
  void OnDestroy() override { Unsubscribe(); }

 private:
  // At most one subscription, to the present counter.
  void Subscribe();
  void Unsubscribe();
  Ref<CurrencyView> _currencyView;
  bool _showIcon = false;
  // May be left unset; GetText then looks for a Text on the same object and remembers it.
  Ref<Text> _text;
  bool _subscribed = false;
  Subscription _subscription;
};

class EconomyView : public Component {
 public:
  void Describe(Fields& fields) override;
  CurrencyView* SoftCurrencyView() const { return _softCurrencyView.Get(); }
  CurrencyView* HardCurrencyView() const { return _hardCurrencyView.Get(); }
  EconomyModule* GetEconomyModule() const { return _economyModule.Get(); }

 protected:
  void Start() override;

 private:
  void Continue();
  AssetRef<EconomyModule> _economyModule;
  // These two are only handed out by the getters. Continue walks _currenciesViews alone, so naming
  // a counter here does not set it up.
  Ref<CurrencyView> _softCurrencyView, _hardCurrencyView;
  std::vector<Ref<CurrencyView>> _currenciesViews;
  Subscription _initialize;
};

}  // namespace bw
