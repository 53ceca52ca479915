// One item on a line's board: a worker or vehicle of a level in one slot, running the timed carry cycle
// (load, travel, unload, return); level 0 is an empty slot.
#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Owner.h"

namespace bw {

class MergeableGeneratorController;

// One slot's entry in the production save record; only level and active flag are read back.
struct MergeableGeneratorItemData : Describable {
  int32_t _level = 0;
  float _nextGenerationCounter = 0;
  int32_t _state = 0;
  double _currentAmount = 0;
  bool _active = false;
  MergeableGeneratorItemData() = default;
  explicit MergeableGeneratorItemData(const class MergeableGeneratorItemController& item);
  int32_t Level() const { return _level; }
  float NextGenerationCounter() const { return _nextGenerationCounter; }
  int32_t State() const { return _state; }
  double Amount() const { return _currentAmount; }
  bool Active() const { return _active; }
  void Describe(Fields& f) override {
    f("_level", _level);
    f("_nextGenerationCounter", _nextGenerationCounter);
    f("_state", _state);
    f("_currentAmount", _currentAmount);
    f("_active", _active);
  }
};

class MergeableGeneratorItemController : public Owner {
 public:
  enum class EItemState : int32_t { Loading = 0, Unloading = 1, TravelingToSource = 2, TravelingToTarget = 3 };

  MergeableGeneratorItemController(MergeableGeneratorController& line, bool active, int level);
  MergeableGeneratorItemController(MergeableGeneratorController& line, const MergeableGeneratorItemData& data);

  int Level() const { return _level; }
  // 2^(level - 1), saturating; 0 for an empty slot.
  uint64_t Value() const { return _value; }
  EItemState State() const { return _state; }
  float RemainingTime() const { return _remainingTime; }  // time spent in the state
  double CurrentMaxTime() const { return _currentMaxTime; }
  double CurrentAmount() const { return _currentAmount; }
  double Power() const { return _power; }
  bool Active() const { return _active; }
  MergeableGeneratorController* GeneratorController() const { return _generatorController; }
  double LoadTime() const;
  double MovementTime() const;  // -1 without a movement equation

  Event<EItemState> OnStateChange;
  Event<MergeableGeneratorItemController&, int> OnLevelChange;
  Event<double> OnDrop;
  Event<MergeableGeneratorItemController&, bool> OnActiveChange;

  void SetLevel(int level);
  void SetActive(bool value);
  void SetCurrentAmount(double amount) { _currentAmount = amount; }
  void Stop();
  void Tick(float elapsed);
  // Detaches from the line without events.
  void Dispose();

  // The value of an item of this level: exact up to 2^63, then the largest value.
  static uint64_t ValueOfLevel(int level);

 private:
  void SetLoading();
  void SetUnloading();
  void SetTravelingToTarget();
  void SetTravelingToSource();
  void Enter(EItemState state, float duration);
  float LoadDuration() const;
  float MovementDuration() const;
  void OnStateEnd(double amount);
  // False when the drop ended this item: a handler disposed its line.
  bool DropCarried();

  EItemState _state = EItemState::Loading;
  int32_t _level = 0;
  uint64_t _value = 0;
  float _remainingTime = 0;
  double _power = 0;
  float _currentMaxTime = 0;
  double _currentAmount = 0;
  bool _active = false;
  MergeableGeneratorController* _generatorController = nullptr;
};

using EItemState = MergeableGeneratorItemController::EItemState;

}  // namespace bw
