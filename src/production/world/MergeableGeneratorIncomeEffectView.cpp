// Floating income: a pooled text per non-zero drop, its rise, and a fade that outlasts the rise.
#include "production/world/MergeableGeneratorIncomeEffectView.h"

#include <cmath>

#include "engine/text/Text.h"
#include "framework/format/BigNumbersHelper.h"
#include "primitives/economy/CurrencyModel.h"
#include "production/module/MergeableGeneratorsModule.h"
#include "production/world/CarriersView.h"

namespace bw {

BW_COMPONENT(MergeableGeneratorIncomeEffectPanel, "MergeableGeneratorIncomeEffectPanel");
BW_COMPONENT(MergeableGeneratorIncomeEffectPanelPool, "MergeableGeneratorIncomeEffectPanelPool");
BW_COMPONENT(MergeableGeneratorIncomeEffectView, "MergeableGeneratorIncomeEffectView");

void MergeableGeneratorIncomeEffectPanel::Describe(Fields& f) {
  f.Required("_text", _text);
  f("_animationMovement", _animationMovement);
  f("_animationTime", _animationTime);
  f("_endColor", _endColor);
}

void MergeableGeneratorIncomeEffectPanel::Awake() { _textColor = _text->GetColor(); }

void MergeableGeneratorIncomeEffectPanel::OnDestroy() {
  if (Tween* tween = _tween.Get()) tween->Kill();
}

void MergeableGeneratorIncomeEffectPanel::Show(const std::string& text,
                                               std::function<void(MergeableGeneratorIncomeEffectPanel&)> onComplete) {
  auto& tweens = GetEngine().Service<Tweens>();
  if (!_text) return;
  tweens.Complete(_text.Get());
  _text->SetColor(_textColor);
  _text->SetText(text);
  tweens.ToColor(*_text, _endColor, _animationTime)
      .SetDelay(0.8f * _animationTime)
      .SetTarget(_text.Get())
      .SetLink(*this);
  const glm::vec3 end = GetObject().Position() + glm::vec3(_animationMovement, 0);
  _tween = tweens.Move(GetObject(), end, _animationTime)
               .SetEase(Ease::OutQuad)
               .SetLink(*this)
               .OnComplete([this, onComplete] {
                 if (onComplete) onComplete(*this);
               });
}

void MergeableGeneratorIncomeEffectView::Describe(Fields& f) {
  f.Required("_carriersView", _carriersView);
  f.Required("_incomePool", _incomePool);
  f.Required("_mergeableGeneratorsModule", _mergeableGeneratorsModule);
  f("_spawnLocalPosition", _spawnLocalPosition);
  f("_staggerStep", _staggerStep);
  f("_staggerSteps", _staggerSteps);
  f("_multiplierColor", _multiplierColor);
  f("_showCurrency", _showCurrency);
}

std::string MergeableGeneratorIncomeEffectView::Format(const std::string& amount, double multiplier, Color colour) {
  if (multiplier == 1) return amount;
  std::string hex = colour.ToHex();
  if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
  hex = hex.substr(0, 6);
  return amount + "<color=#" + hex + "> x" + BigNumbersHelper::FormatFixed(multiplier, "F0");
}

glm::vec3 MergeableGeneratorIncomeEffectView::SpawnOffset(size_t drop, glm::vec3 spawn, glm::vec3 step, int steps) {
  if (steps <= 1) return spawn;
  return spawn + step * static_cast<float>(drop % static_cast<size_t>(steps));
}

void MergeableGeneratorIncomeEffectView::Start() {
  CarriersView* view = _carriersView.Get();
  if (!view) return;
  if (view->IsSetup()) {
    Setup();
    return;
  }
  view->OnSetup.Subscribe(*this, [this] { Setup(); });
}

void MergeableGeneratorIncomeEffectView::Setup() {
  CarriersView* view = _carriersView.Get();
  if (_isSetup || !view) return;
  _isSetup = true;
  _incomePool->Initialize();
  view->OnPanelShow.Subscribe(*this, [this](CarrierPanel& carrier) { Listen(carrier); });
  view->OnPanelHide.Subscribe(*this, [this](CarrierPanel& carrier) { carrier.OnDrop.UnsubscribeAll(this); });
  for (auto& carrier : view->Carriers())
    if (carrier) Listen(*carrier);
}

void MergeableGeneratorIncomeEffectView::Listen(CarrierPanel& carrier) {
  carrier.OnDrop.UnsubscribeAll(this);
  carrier.OnDrop.Subscribe(*this, &MergeableGeneratorIncomeEffectView::Drop);
}

void MergeableGeneratorIncomeEffectView::Drop(CarrierPanel& carrier, double amount) {
  if (amount == 0 || !_incomePool) return;
  const glm::vec3 at =
      carrier.GetObject().Position() + SpawnOffset(_drops++, _spawnLocalPosition, _staggerStep, _staggerSteps);
  _incomePool->PickFromPoolAndSetInWorld(
      &GetObject(), at, true, [this, amount](MergeableGeneratorIncomeEffectPanel* panel) {
        if (!panel) return;
        MergeableGeneratorsModule* module = _mergeableGeneratorsModule.Get();
        auto* settings = module ? module->Settings() : nullptr;
        CurrencyController* collect = settings ? settings->CollectCurrency() : nullptr;
        CurrencyStyle* style = collect && collect->Model() ? collect->Model()->GetCurrencyStyle() : nullptr;
        std::string text;
        if (_showCurrency && style) {
          text = style->FormatCurrency(amount);
        } else {
          text = "+";
          text.append(BigNumbersHelper::FormatWithSuffix(amount));
        }
        const double multiplier = module && module->Controller() ? module->Controller()->IncomeMultiplier() : 1;
        panel->Show(Format(text, multiplier, _multiplierColor),
                    [this](MergeableGeneratorIncomeEffectPanel& done) { _incomePool->ReturnToPool(&done); });
      });
}

}  // namespace bw
