// Floating income: a pooled text per non-zero drop, its rise, and a fade that outlasts the rise.
#include "production/world/MergeableGeneratorIncomeEffectView.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/common.hpp>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/format/BigNumbersHelper.h"
#include "primitives/economy/CurrencyModel.h"
#include "production/module/MergeableGeneratorsModule.h"
#include "production/world/CarriersView.h"
#include "production/world/SideButtonsOverWorld.h"
#include "production/world/SideColumnPlacer.h"
#include "production/world/SideStripFit.h"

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
                                               std::function<void(MergeableGeneratorIncomeEffectPanel&)> onComplete,
                                               const std::function<bool(MergeableGeneratorIncomeEffectPanel&)>& place) {
  auto& tweens = GetEngine().Service<Tweens>();
  if (!_text) return;
  tweens.Complete(_text.Get());
  _text->SetColor(_textColor);
  _text->SetText(text);
  _riseRoom = _animationMovement.y;
  if (place && !place(*this)) {
    if (onComplete) onComplete(*this);
    return;
  }
  // Held here rather than in the tween's closure, which then fits in place and a drop allocates nothing.
  _onComplete = std::move(onComplete);
  _rising = true;
  tweens.ToColor(*_text, _endColor, _animationTime)
      .SetDelay(0.8f * _animationTime)
      .SetTarget(_text.Get())
      .SetLink(*this);
  const glm::vec2 movement{_animationMovement.x, Rise()};
  const glm::vec3 end = GetObject().Position() + glm::vec3(movement, 0);
  _tween = tweens.Move(GetObject(), end, _animationTime).SetEase(Ease::OutQuad).SetLink(*this).OnComplete([this] {
    _rising = false;
    // Taken out first: the callback may show this float again.
    auto done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done) done(*this);
  });
}

Rect MergeableGeneratorIncomeEffectPanel::TextWorldRect() const {
  Text* text = _text.Get();
  if (!text) return Rect{glm::vec2(GetObject().Position()), glm::vec2(GetObject().Position())};
  const Rect local = text->TextBounds();
  const Affine& toWorld = text->GetObject().LocalToWorld();
  const glm::vec2 a = toWorld.Apply(local.min), b = toWorld.Apply(local.max);
  return Rect{glm::min(a, b), glm::max(a, b)};
}

void MergeableGeneratorIncomeEffectView::Describe(Fields& f) {
  f.Required("_carriersView", _carriersView);
  f.Required("_incomePool", _incomePool);
  f.Required("_mergeableGeneratorsModule", _mergeableGeneratorsModule);
  f("_spawnLocalPosition", _spawnLocalPosition);
  f("_over", _over);
  f("_ceiling", _ceiling);
  f("_keepOff", _keepOff);
  f("_sideButtons", _sideButtons);
  f("_bars", _bars);
  f("_staggerStep", _staggerStep);
  f("_staggerSteps", _staggerSteps);
  f("_multiplierColor", _multiplierColor);
  f("_showCurrency", _showCurrency);
}

std::string MergeableGeneratorIncomeEffectView::Format(const std::string& amount, double multiplier, Color colour) {
  std::string text = amount;
  AppendMultiplier(text, multiplier, colour);
  return text;
}

void MergeableGeneratorIncomeEffectView::AppendMultiplier(std::string& text, double multiplier, Color colour) {
  if (multiplier == 1) return;
  const std::string hex = colour.ToHex();
  const size_t from = !hex.empty() && hex[0] == '#' ? 1 : 0;
  text += "<color=#";
  text.append(hex, from, 6);
  text += "> x";
  text += BigNumbersHelper::FormatFixed(multiplier, "F0");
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
  _shown.reserve(kShownRoom);
  _rising.reserve(static_cast<size_t>(std::max(_incomePool->Capacity(), size_t{16})));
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
  glm::vec3 from = carrier.GetObject().Position();
  float scale = 1;
  constexpr float kFar = std::numeric_limits<float>::infinity();
  Rect span{{-kFar, -kFar}, {kFar, kFar}};
  if (const Object* over = _over.Get()) {
    if (const Object* line = carrier.GetObject().Parent()) scale = line->LocalScale().y;
    SideColumnPlacer::Bounds parts;
    for (const auto& part : over->Children()) {
      Rect r;
      if (part->ActiveSelf() && SideStripFit::Extent(*part, r)) parts.Add(r);
    }
    if (parts.any) {
      span = parts.rect;
      from.y = span.max.y;
    }
  }
  const glm::vec3 at = from + SpawnOffset(_drops++, _spawnLocalPosition, _staggerStep, _staggerSteps) * scale;
  // Over the stoves, the text stands on the spawn point, keeping its size as the cooks shrink, and within their
  // span, which the fit keeps clear of the HUD's side buttons.
  span.min.y = _over ? at.y : -kFar;
  _incomePool->PickFromPoolAndSetInWorld(&GetObject(), at, true,
                                         [this, amount, span](MergeableGeneratorIncomeEffectPanel* panel) {
                                           if (panel) Present(*panel, amount, span);
                                         });
}

void MergeableGeneratorIncomeEffectView::Present(MergeableGeneratorIncomeEffectPanel& panel, double amount,
                                                 const Rect& span) {
  MergeableGeneratorsModule* module = _mergeableGeneratorsModule.Get();
  auto* settings = module ? module->Settings() : nullptr;
  CurrencyController* collect = settings ? settings->CollectCurrency() : nullptr;
  CurrencyStyle* style = collect && collect->Model() ? collect->Model()->GetCurrencyStyle() : nullptr;
  // Written into the room the view keeps: the prefix and amount joined anew would allocate at every drop.
  _shown.clear();
  if (_showCurrency && style) {
    _shown += style->CurrencyPrefix();
    _shown += BigNumbersHelper::FormatWithSuffix(amount, style->ShowDecimals());
  } else {
    _shown += '+';
    _shown += BigNumbersHelper::FormatWithSuffix(amount);
  }
  const double multiplier = module && module->Controller() ? module->Controller()->IncomeMultiplier() : 1;
  AppendMultiplier(_shown, multiplier, _multiplierColor);
  panel.Show(
      _shown, [this](MergeableGeneratorIncomeEffectPanel& done) { _incomePool->ReturnToPool(&done); },
      [this, &span](MergeableGeneratorIncomeEffectPanel& placed) { return KeepClear(placed, span); });
}

bool MergeableGeneratorIncomeEffectView::KeepClear(MergeableGeneratorIncomeEffectPanel& panel, const Rect& room) {
  std::erase_if(_rising, [](const Handle<MergeableGeneratorIncomeEffectPanel>& p) { return !p || !p->Rising(); });
  Object& object = panel.GetObject();
  {
    const Rect text = panel.TextWorldRect();
    glm::vec3 move{0, std::max(room.min.y - text.min.y, 0.f), 0};
    // Wider than the room, it stands in its middle.
    if (text.Size().x >= room.Size().x) {
      move.x = room.Center().x - text.Center().x;
    } else if (text.max.x > room.max.x) {
      move.x = room.max.x - text.max.x;
    } else if (text.min.x < room.min.x) {
      move.x = room.min.x - text.min.x;
    }
    object.SetPosition(object.Position() + move);
  }
  // Inside the screen's sides, with a small margin, so no amount is cut at an edge: the steps after this only lift
  // it, or move it left where the screen leaves room, so the bars are measured where it will stand.
  if (Camera* camera = Camera::Main(GetEngine())) {
    const float left = camera->ReferenceToWorld({0, 0}).x, right = camera->ReferenceToWorld(kReferenceScreen).x;
    const Rect mine = panel.TextWorldRect();
    const float margin = 0.15f * mine.Size().y;
    float shift = 0;
    if (mine.max.x > right - margin) shift = right - margin - mine.max.x;
    if (mine.min.x + shift < left + margin) shift = left + margin - mine.min.x;
    object.SetPosition(object.Position() + glm::vec3(shift, 0, 0));
  }
  float keptOff = std::numeric_limits<float>::infinity();
  if (!_keepOff.empty()) {
    Camera* camera = Camera::Main(GetEngine());
    const float left = camera ? camera->ReferenceToWorld({0, 0}).x : -std::numeric_limits<float>::infinity();
    for (const auto& pill : _keepOff) {
      Rect r;
      if (pill && pill->ActiveInHierarchy() && SideStripFit::Extent(*pill, r))
        keptOff = std::min(keptOff, KeepOff(panel, r, left));
    }
  }
  // Under a ceiling every float from the spot rises alike, as far as the room over the spot allows, so one lifted
  // over another stays clear of it all the way up; it is lifted only as far as that rise still ends below.
  Rect ceiling;
  float most = std::numeric_limits<float>::infinity();
  if (_ceiling && SideStripFit::Extent(*_ceiling, ceiling)) {
    const float room = std::max(ceiling.min.y - panel.TextWorldRect().max.y, 0.f);
    panel.LimitRise(room);
    most = room - panel.Rise();
  }
  most = std::min(most, keptOff);
  if (Camera* camera = Camera::Main(GetEngine()); camera && !_bars.empty()) {
    const float under = KeepUnderBars(panel, *camera);
    if (under < 0) return false;
    most = std::min(most, under);
  }
  // Above the floats still rising from the same spot, so two amounts never print over each other.
  float lifted = 0;
  for (int tries = 0; tries < 4; ++tries) {
    const Rect mine = panel.TextWorldRect();
    float lift = 0;
    for (auto& other : _rising) {
      if (other.Get() == &panel) continue;
      const Rect theirs = other->TextWorldRect();
      if (mine.min.x < theirs.max.x && theirs.min.x < mine.max.x && mine.min.y < theirs.max.y &&
          theirs.min.y < mine.max.y)
        lift = std::max(lift, theirs.max.y - mine.min.y);
    }
    if (lift <= 0) break;
    // No room under the ceiling: this amount is not shown rather than printed over another.
    if (lifted + lift > most) return false;
    lifted += lift;
    object.SetPosition(object.Position() + glm::vec3(0, lift, 0));
  }
  _rising.emplace_back(&panel);
  return true;
}

float MergeableGeneratorIncomeEffectView::KeepOff(MergeableGeneratorIncomeEffectPanel& panel, const Rect& pill,
                                                  float left) {
  constexpr float kFree = std::numeric_limits<float>::infinity();
  Object& object = panel.GetObject();
  const Rect text = panel.TextWorldRect();
  const float margin = 0.15f * text.Size().y;
  const bool across = text.max.x + margin > pill.min.x && pill.max.x + margin > text.min.x;
  if (!across || pill.max.y + margin <= text.min.y) return kFree;
  const float under = pill.min.y - margin - text.max.y;
  if (under >= panel.Rise()) return under - panel.Rise();
  // Beside it, on the side where its amount came from, keeps the whole rise, unless a side button stands there.
  const float shift = pill.min.x - margin - text.max.x;
  const Rect path{{text.min.x + shift - margin, text.min.y - margin},
                  {text.max.x + shift + margin, text.max.y + panel.Rise() + margin}};
  const bool inSight = !_sideButtons || _sideButtons->Covered(path) <= 0;
  if (text.Center().x < pill.Center().x && text.min.x + shift >= left + margin && inSight) {
    object.SetPosition(object.Position() + glm::vec3(shift, 0, 0));
    return kFree;
  }
  if (under >= 0) {
    panel.LimitRise(under);
    return 0;
  }
  object.SetPosition(object.Position() + glm::vec3(0, pill.max.y + margin - text.min.y, 0));
  return kFree;
}

float MergeableGeneratorIncomeEffectView::KeepUnderBars(MergeableGeneratorIncomeEffectPanel& panel,
                                                        const Camera& camera) {
  float most = std::numeric_limits<float>::infinity();
  const Rect view = camera.ViewRect();
  for (const auto& bar : _bars) {
    if (!bar || !bar->ActiveInHierarchy() || !bar->IsRect()) continue;
    const auto* scaler = bar->GetComponentInParent<CanvasScaler>();
    if (!scaler) continue;
    SideColumnPlacer::Bounds hud;
    hud.Add(bar->WorldBounds());
    std::function<void(const Object&)> add = [&](const Object& o) {
      for (const auto& child : o.Children())
        if (child->ActiveInHierarchy() && child->IsRect()) {
          hud.Add(child->WorldBounds());
          add(*child);
        }
    };
    add(*bar);
    // Measured against where the camera is now, as the canvas follows it only at the next layout.
    const Rect r = SideColumnPlacer::OverView(hud.rect, scaler->GetObject().WorldBounds(), view);
    const Rect text = panel.TextWorldRect();
    const float margin = 0.15f * text.Size().y;
    if (text.max.x + margin <= r.min.x || r.max.x + margin <= text.min.x) continue;
    if (r.Center().y < view.Center().y) {
      if (text.min.y < r.max.y + margin) return -1;
      continue;
    }
    const float room = r.min.y - margin - text.max.y;
    if (room < 0) return -1;
    if (room < panel.Rise()) panel.LimitRise(room);
    most = std::min(most, room - panel.Rise());
  }
  return most;
}

}  // namespace bw
