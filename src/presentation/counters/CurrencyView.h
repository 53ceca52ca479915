// CurrencyView: the HUD counter of one currency. It keeps a display value of its own, copied from the currency
// once, and changed only by the features that pay (Substract) and the coins that land (Add); the value is
// committed and formatted once per late frame.
#pragma once
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "framework/behaviours/Behaviours.h"
#include "framework/frameloop/UpdateManager.h"
#include "presentation/flying/CurrencyExplossionEffect.h"
#include "primitives/economy/CurrencyController.h"

namespace bw {

class CurrencyModel;

class CurrencyView : public UiBehaviour, public ILateUpdatable {
 public:
  void Describe(Fields& fields) override;
  std::string Name() const override;
  void OnLateUpdate() override;

  // The counter registered for a currency, or none once it has been destroyed.
  static CurrencyView* Of(Engine& engine, const CurrencyModel* model);

  CurrencyController* Currency() const { return _currency.Get(); }
  void SetCurrency(CurrencyController* currency) { _currency.Set(currency); }
  void SetExplossionEffectPool(CurrencyExplossionEffectPool* pool) { _explossionEffectPool.Set(pool); }
  double CurrencyValue() const { return _currencyValue; }
  const std::string& CurrencyString() const { return _currencyString; }
  const std::string& CurrencyIconString() const { return _currencyIconString; }

  void Setup();
  void Init();
  void Add(double value) { _frameCurrencyValue += value; }
  void Substract(double value) { _frameCurrencyValue -= value; }
  void Set(double value) { _frameCurrencyValue = value; }
  bool CanSpend(double value) const;
  double GetAvailableValue() const;
  std::string GetFormattedCurrency() const;
  std::string GetFormattedCurrencyWithColor() const { return GetFormattedCurrency(); }
  static std::string FormatCurrency(CurrencyController& currency, double value, bool showDecimals,
                                    const std::string& suffixHexColor, const std::string& valueHexColor);
  static std::string FormatCurrencyWithTint(CurrencyController& currency, double value, bool showDecimals,
                                            const std::string& suffixHexColor, const std::string& valueHexColor);

  // Flying currency that credits this counter when it lands.
  void CurrencyExplossion(double currencyValue, glm::vec3 explossionPosition, std::function<void()> onComplete);
  void CurrencyExplossion(CurrencyExplossionEffectPool& pool, double currencyValue, glm::vec3 explossionPosition);

  Event<> OnCurrencyChange;

 protected:
  void OnDestroy() override;

 private:
  void Format();

  AssetRef<CurrencyController> _currency;
  Ref<CurrencyExplossionEffectPool> _explossionEffectPool;
  double _frameCurrencyValue = 0;
  double _currencyValue = 0;
  std::string _currencyString;
  std::string _currencyIconString;
  bool _initialized = false;
};

}  // namespace bw
