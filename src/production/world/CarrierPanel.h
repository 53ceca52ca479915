// A carrier in the restaurant's world: the worker or vehicle of one item, following its item's carry cycle; the
// staff look walks with a tray, the vehicle look drives with or without its cargo.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "engine/render/SkeletonAnimation.h"
#include "framework/behaviours/Behaviours.h"
#include "framework/pools/ObjectPool.h"
#include "production/lines/MergeableGeneratorItemController.h"

namespace bw {

class Sprite;
class SpriteRenderer;

class CarrierPanel : public SerializedWorldBehaviour {
 public:
  using Item = MergeableGeneratorItemController;
  void Describe(Fields& f) override;

  Event<CarrierPanel&, double> OnDrop;

  void Initialize(Item& item);
  void Sync();
  void UnSync();
  void UpdateSprite(EItemState state);
  void SetCurrentWaypoint(Object* waypoint);
  int PanelLevel() const { return _panelLevel; }
  // Draws every sprite of the carrier that much later than authored (earlier when negative); a pooled carrier
  // keeps what it was given, so only the difference is applied.
  void SetSortingShift(int shift);
  Item* GetItem() const { return _item.Get(); }

  virtual void SetTravelingToSource() = 0;
  virtual void SetTravelingToTarget(bool hasCargo) = 0;
  virtual void SetLoading() = 0;
  virtual void SetUnloading(bool hasCargo) { (void)hasCargo; }

 protected:
  void OnDestroy() override { UnSync(); }
  EItemState State() const { return _state; }

 private:
  std::vector<Ref<Object>> _displays;
  bool _setTravelingToSourceOnBecameInvisible = false;
  Handle<Object> _currentWaypoint;
  EItemState _state = EItemState::Loading;
  int _panelLevel = 0;
  int _sortingShift = 0;
  bool _sync = false;
  Handle<Item> _item;
  Subscription _stateChange, _drop;
};

// Walks with a tray that shows while it carries, its figure played by a skeletal animation for each state, at a
// pace that fits the state's time.
class StaffCarrierPanel : public CarrierPanel {
 public:
  void Describe(Fields& f) override;
  void SetTravelingToSource() override;
  void SetTravelingToTarget(bool hasCargo) override;
  void SetLoading() override;
  void SetUnloading(bool hasCargo) override;

 private:
  void Play(bool tray, const std::string& animation, float multiplier, double seconds);
  Ref<SkeletonAnimation> _skeletonAnimation;
  Ref<Object> _tray;
  std::string _loadingAnimation, _unloadingAnimation, _travelingToSourceAnimation, _travelingToTargetAnimation;
  float _idleSpeedMultiplier = 1;
  float _walkingSpeedMultiplier = 1;
  bool _trayWhileLoading = false;  // a cook holds the dish as it cooks
};

// Drives with its cargo shown or an empty look; it faces the way it goes.
class VehicleCarrierPanel : public CarrierPanel {
 public:
  void Describe(Fields& f) override;
  void SetTravelingToSource() override;
  void SetTravelingToTarget(bool hasCargo) override;
  void SetLoading() override;

 protected:
  void Update() override;

 private:
  void Cargo(bool shown);
  Ref<SpriteRenderer> _spriteRenderer;
  AssetRef<Sprite> _emptyCargoSprite, _travelingToTargetWithCargo;
  Ref<Object> _cargo;
  double _phase = 0;
};

// The carriers of one item level, made from that level's address on demand.
class CarrierPool : public SerializedWorldObjectPool<CarrierPanel> {
 public:
  bool HasKey() const { return !_key.empty(); }
  void SetKey(const std::string& key) {
    _key = key;
    Configure(key, 0, 1, false);
  }
  // Carriers of a level below the base are done: they go with the pool.
  void Dispose();

 private:
  std::string _key;
};

}  // namespace bw
