// CurrencyView: the HUD counter of one currency. It keeps a display value of its own, copied from the currency
// once, and changed only by the features that pay (Substract) and the coins that land (Add); the value is
// committed and formatted once per late frame. It also knows what the balance holds that has yet to reach it
// (coins in flight, earnings a popup keeps back), so that a catch-up to the balance counts nothing twice.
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
  // The balance, this frame's changes included, less what is still on its way here.
  void CatchUp();
  // An amount the balance holds already that reaches the counter later; a negative one withdraws it.
  void Expect(double value);
  double Expected() const { return _expected; }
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
  void Arrive(double value);

  AssetRef<CurrencyController> _currency;
  Ref<CurrencyExplossionEffectPool> _explossionEffectPool;
  double _frameCurrencyValue = 0;
  double _currencyValue = 0;
  double _expected = 0;
  std::string _currencyString;
  std::string _currencyIconString;
  bool _initialized = false;
};

// Earnings paid into the balance that their popup keeps off a counter until it sends them flying. Released when
// the coins go, and with its owner.
class CurrencyViewHold {
 public:
  CurrencyViewHold() = default;
  CurrencyViewHold(const CurrencyViewHold&) = delete;
  CurrencyViewHold& operator=(const CurrencyViewHold&) = delete;
  ~CurrencyViewHold() { Release(); }
  void Add(CurrencyView* counter, double amount);
  void Release();
  double Amount() const { return _amount; }

 private:
  Handle<CurrencyView> _counter;
  double _amount = 0;
};

}  // namespace bw
