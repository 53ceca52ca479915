// Moves the HUD counters with what production earns and spends, ahead of the economy's commit; and the counter
// text that stands in the HUD until the presentation's own counter arrives.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class CurrencyController;
class MergeableGeneratorsModule;
class Text;

// A HUD counter of one currency, as production drives it.
class ICurrencyCounter {
 public:
  virtual ~ICurrencyCounter() = default;
  virtual CurrencyController* Currency() const = 0;
  virtual void Add(double amount) = 0;
  virtual void Substract(double amount) = 0;
};

class GeneratorsCurrencyView : public Component {
 public:
  void Describe(Fields& f) override;

 protected:
  void Start() override;

 private:
  void Initialize();
  ICurrencyCounter* CounterOf(const CurrencyController& currency) const;

  AssetRef<MergeableGeneratorsModule> _mergeableGeneratorsModule;
  std::vector<Ref<Component>> _currencyViews;
  bool _handleOfflineReward = false;
  bool _initialized = false;
};

// Shows a currency's balance with its style: the committed value at set-up, then each change it is told of,
// and the committed value again whenever a commit leaves it behind.
class CurrencyCounterText : public UiBehaviour, public ICurrencyCounter {
 public:
  void Describe(Fields& f) override;
  CurrencyController* Currency() const override;
  void Add(double amount) override;
  void Substract(double amount) override;
  double Shown() const { return _shown; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Show();
  AssetRef<CurrencyController> _currency;
  Ref<Text> _text;
  double _shown = 0;
};

}  // namespace bw
