// The amount a carrier drops, rising and fading above it; with the restaurant's income multiplier beside it in
// a colour of its own when that is not 1.
#pragma once
#include <algorithm>

#include "engine/assets/Asset.h"
#include "engine/tween/Tween.h"
#include "framework/behaviours/Behaviours.h"
#include "framework/pools/ObjectPool.h"

namespace bw {

class Camera;
class Text;
class CarriersView;
class CarrierPanel;
class MergeableGeneratorsModule;
class SideButtonsOverWorld;

class MergeableGeneratorIncomeEffectPanel : public SerializedWorldBehaviour {
 public:
  void Describe(Fields& f) override;
  // `place` may move the float once its text is set and before it starts to rise, and may refuse it room, in which
  // case it ends at once without showing.
  void Show(const std::string& text, std::function<void(MergeableGeneratorIncomeEffectPanel&)> onComplete,
            const std::function<bool(MergeableGeneratorIncomeEffectPanel&)>& place = {});
  // Where its text is drawn, in world space.
  Rect TextWorldRect() const;
  bool Rising() const { return _rising; }
  // Rises no further than this (world units) on this showing, as under a shelf.
  void LimitRise(float most) { _riseRoom = most; }
  // How far it rises on this showing.
  float Rise() const { return std::min(_animationMovement.y, std::max(_riseRoom, 0.f)); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Ref<Text> _text;
  glm::vec2 _animationMovement{0, 1.2f};
  float _animationTime = 1.f;
  Color _endColor{1, 1, 1, 0};
  Color _textColor{1, 1, 1, 1};
  TweenHandle _tween;
  std::function<void(MergeableGeneratorIncomeEffectPanel&)> _onComplete;
  bool _rising = false;
  float _riseRoom = 0;
};

class MergeableGeneratorIncomeEffectPanelPool : public SerializedWorldObjectPool<MergeableGeneratorIncomeEffectPanel> {
};

class MergeableGeneratorIncomeEffectView : public SerializedWorldBehaviour {
 public:
  void Describe(Fields& f) override;
  void Drop(CarrierPanel& carrier, double amount);
  // The text of a drop: the amount, then " x" and the multiplier when it is not 1.
  static std::string Format(const std::string& amount, double multiplier, Color multiplierColor);
  // The multiplier's part of that text, appended.
  static void AppendMultiplier(std::string& text, double multiplier, Color multiplierColor);
  // Where the n-th drop starts from its carrier: the spawn point, and the stagger step n times round the steps.
  static glm::vec3 SpawnOffset(size_t drop, glm::vec3 spawn, glm::vec3 step, int steps);

 protected:
  void Start() override;

 private:
  void Setup();
  void Listen(CarrierPanel& carrier);
  // Writes the drop's text and shows it on the float, placed in span.
  void Present(MergeableGeneratorIncomeEffectPanel& panel, double amount, const Rect& span);

  Ref<CarriersView> _carriersView;
  Ref<MergeableGeneratorIncomeEffectPanelPool> _incomePool;
  AssetRef<MergeableGeneratorsModule> _mergeableGeneratorsModule;
  glm::vec3 _spawnLocalPosition{0, 0.8f, 0};
  // When set, drops start over the top of what of this stands (the stoves in use) rather than over the carrier, and
  // the spawn and stagger shrink with the carriers, so a front line's amounts rise clear of the faces behind it.
  Ref<Object> _over;
  // What no amount climbs onto (a shelf): a float is lifted clear of the others only up to it, rises no further,
  // and is not shown when it finds no room below it.
  Ref<Object> _ceiling;
  // What no amount prints over (a counter's stock pill): a float that would cross one stands beside it when the
  // screen leaves room, else rises only up to it, or starts over it when it would begin on it.
  std::vector<Ref<Object>> _keepOff;
  // The HUD's side buttons over the world: a float is moved beside a pill only where its whole rise stays in sight.
  Ref<SideButtonsOverWorld> _sideButtons;
  // The HUD's bars at the top and foot of the screen, with what hangs from them: an amount rises no higher than
  // under a top one, is lifted clear of the others only up to it, and is not shown when it would start under either.
  std::vector<Ref<Object>> _bars;
  // Drops that come close together would print over each other: each one starts a step on from the last, in turn.
  glm::vec3 _staggerStep{0, 0, 0};
  int _staggerSteps = 1;
  size_t _drops = 0;
  // Moves a new float into `room` (up to stand on its foot, and between its sides), clear of the screen's edges
  // and of the floats still rising; false when there is no room for it.
  bool KeepClear(MergeableGeneratorIncomeEffectPanel& panel, const Rect& room);
  // How much further the float may then be lifted and stay clear of the pill.
  float KeepOff(MergeableGeneratorIncomeEffectPanel& panel, const Rect& pill, float left);
  // How much further the float may then be lifted and stay under the top bars; below zero when a bar covers it.
  float KeepUnderBars(MergeableGeneratorIncomeEffectPanel& panel, const Camera& camera);
  std::vector<Handle<MergeableGeneratorIncomeEffectPanel>> _rising;
  Color _multiplierColor = Color::Hex("#ffb52e");
  // Goods handed between lines are counted plainly; coins carry the currency's icon.
  bool _showCurrency = true;
  bool _isSetup = false;
  // The text of the latest drop, in room kept from one drop to the next.
  static constexpr size_t kShownRoom = 96;
  std::string _shown;
};

}  // namespace bw
