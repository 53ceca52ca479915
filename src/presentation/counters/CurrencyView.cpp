// The HUD counter's display value, its formatting and its flying currency.
#include "presentation/counters/CurrencyView.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "framework/format/BigNumbersHelper.h"
#include "framework/format/NumberCulture.h"
#include "presentation/flying/CurrencyExplossionEffect.h"
#include "primitives/economy/CurrencyModel.h"

namespace bw {

// Runs a counter whose shown number may differ from the real balance while coins are under way.
// Setup registers the counter under its currency's model so that Of can find it, and Init copies
// the balance and joins the late-update list. After that, changes gather in _frameCurrencyValue,
// and OnLateUpdate commits them, formats the strings and tells listeners. Flying coins and
// CurrencyViewHold both book their amounts through Expect, which CatchUp subtracts from the
// balance.
BW_COMPONENT(CurrencyView, "CurrencyView");

namespace {
// Counters by currency model; a handle reads empty once its counter is gone, so nobody meets a dead one.
struct CurrencyViewRegistry : EngineService {
  static constexpr bool kMadeOnFirstUse = true;
  std::map<const CurrencyModel*, Handle<CurrencyView>> views;
};
}  // namespace

void CurrencyView::Describe(Fields& fields) {
  fields.Required("_currency", _currency);
  fields("_explossionEffectPool", _explossionEffectPool);
}

std::string CurrencyView::Name() const {
  return GetObject().Name() + ".CurrencyView." + (_currency ? _currency->Key() : std::string());
}

CurrencyView* CurrencyView::Of(Engine& engine, const CurrencyModel* model) {
  auto& views = engine.Service<CurrencyViewRegistry>().views;
  auto it = views.find(model);
  return it == views.end() ? nullptr : it->second.Get();
}

void CurrencyView::Setup() {
  // A second counter for the same model takes over the entry, so Of returns the one set up last.
  if (_currency->Model()) GetEngine().Service<CurrencyViewRegistry>().views[_currency->Model()].Reset(this);
}

void CurrencyView::Init() {
  // Both values are set together, so the next OnLateUpdate sees no difference; the strings and the
  // event must therefore be produced here.
  _frameCurrencyValue = _currencyValue = _currency->Value();
  Format();
  OnCurrencyChange.Raise();
  // Init may run again to copy the balance anew, but the list and the culture event are joined
  // only the first time.
  if (!_initialized) {
    LateUpdateManager::Join(GetEngine(), *this);
    // What the counter and the texts that copy it show is written again in the new language's decimals.
    GetEngine().Service<NumberCulture>().OnChanged.Subscribe(*this, [this] {
      Format();
      OnCurrencyChange.Raise();
    });
  }
  _initialized = true;
}

void CurrencyView::OnDestroy() {
  if (_currency && _currency->Model()) {
    auto& views = GetEngine().Service<CurrencyViewRegistry>().views;
    // The entry may by now belong to a newer counter for the same model, which must stay
    // registered when the old one goes.
    if (auto it = views.find(_currency->Model()); it != views.end() && it->second.Get() == this) views.erase(it);
  }
}

void CurrencyView::OnLateUpdate() {
  // However many times the value changes within a frame, listeners hear of it once, and not at all
  // if it ends where it began. Exact comparison works because the committed value is a plain copy.
  if (_frameCurrencyValue == _currencyValue) return;
  _currencyValue = _frameCurrencyValue;
  Format();
  OnCurrencyChange.Raise();
}

void CurrencyView::Format() {
  // The style is looked up at each formatting, so one that loads late shows from the next change
  // on. Without a style both strings are the same plain number.
  CurrencyStyle* style = _currency && _currency->Model() ? _currency->Model()->GetCurrencyStyle() : nullptr;
  _currencyString = BigNumbersHelper::FormatWithSuffix(_currencyValue, style && style->ShowDecimals(),
                                                       style ? style->SuffixColorString() : std::string());
  _currencyIconString = style ? style->FormatCurrency(_currencyValue) : _currencyString;
}

void CurrencyView::CatchUp() {
  if (_currency) _frameCurrencyValue = _currency->FrameCurrencyValue() - _expected;
}

void CurrencyView::Expect(double value) {
  _expected += value;
  // Sums of landed amounts may leave a rounding crumb where nothing is owed any more.
  if (std::abs(_expected) < 1e-6) _expected = 0;
}

void CurrencyView::Arrive(double value) {
  // Both steps belong together. Say 20 is earned on 100: the balance is 120, 20 is expected and
  // CatchUp shows 100. Landing brings the expected amount to 0 and the display to 120, and a
  // CatchUp then gives 120 as well. With Add alone, the next CatchUp would drop back to 100.
  Expect(-value);
  Add(value);
}

bool CurrencyView::CanSpend(double value) const {
  // Display and balance must both cover the price. If 100 is shown but the balance is 70, 80 is
  // refused, and GetAvailableValue gives 70.
  return _frameCurrencyValue >= value && _currency && value <= _currency->Value();
}

double CurrencyView::GetAvailableValue() const {
  return _currency ? std::min(_frameCurrencyValue, _currency->Value()) : _frameCurrencyValue;
}

std::string CurrencyView::GetFormattedCurrency() const {
  CurrencyStyle* style = _currency && _currency->Model() ? _currency->Model()->GetCurrencyStyle() : nullptr;
  return (style ? style->CurrencyPrefix() : std::string()) + _currencyString;
}

std::string CurrencyView::FormatCurrency(CurrencyController& currency, double value, bool showDecimals,
                                         const std::string& suffixHexColor, const std::string& valueHexColor) {
  CurrencyStyle* style = currency.Model() ? currency.Model()->GetCurrencyStyle() : nullptr;
  return (style ? style->CurrencyPrefix() : std::string()) +
         BigNumbersHelper::FormatWithSuffix(value, showDecimals, suffixHexColor, valueHexColor);
}

std::string CurrencyView::FormatCurrencyWithTint(CurrencyController& currency, double value, bool showDecimals,
                                                 const std::string& suffixHexColor, const std::string& valueHexColor) {
  CurrencyStyle* style = currency.Model() ? currency.Model()->GetCurrencyStyle() : nullptr;
  return (style ? style->CurrencyPrefixWithTint() : std::string()) +
         BigNumbersHelper::FormatWithSuffix(value, showDecimals, suffixHexColor, valueHexColor);
}

void CurrencyView::CurrencyExplossion(double currencyValue, glm::vec3 explossionPosition,
                                      std::function<void()> onComplete) {
  // Booked before the coins start, since without a pool credit runs within this very call and
  // takes the amount off again.
  Expect(currencyValue);
  Handle<CurrencyView> self(this);
  auto credit = [self, currencyValue, onComplete] {
    // The coins may outlive the counter; the credit is then dropped, but onComplete still runs.
    if (self) self->Arrive(currencyValue);
    if (onComplete) onComplete();
  };
  if (!_explossionEffectPool) {
    credit();
    return;
  }
  Camera* main = Camera::Main(GetEngine());
  _explossionEffectPool->Activate(currencyValue, main ? &main->GetObject() : nullptr, explossionPosition, credit);
}

void CurrencyView::CurrencyExplossion(CurrencyExplossionEffectPool& pool, double currencyValue,
                                      glm::vec3 explossionPosition) {
  Expect(currencyValue);
  Handle<CurrencyView> self(this);
  Camera* main = Camera::Main(GetEngine());
  pool.Activate(currencyValue, main ? &main->GetObject() : nullptr, explossionPosition, [self, currencyValue] {
    if (self) self->Arrive(currencyValue);
  });
}

void CurrencyViewHold::Add(CurrencyView* counter, double amount) {
  // Written as a negation so that NaN is turned away along with zero and negative amounts.
  if (!counter || !(amount > 0)) return;
  // A hold serves one counter at a time, so moving to another first returns what was held on the
  // old one.
  if (_counter.Get() != counter) {
    Release();
    _counter.Reset(counter);
  }
  counter->Expect(amount);
  _amount += amount;
}

void CurrencyViewHold::Release() {
  // Withdraws exactly what Add booked. The display does not move until coins land or CatchUp is
  // called. Emptying the handle and the amount makes a repeated Release, such as the destructor's,
  // do nothing.
  if (CurrencyView* counter = _counter.Get()) counter->Expect(-_amount);
  _counter.Reset();
  _amount = 0;
}

}  // namespace bw
