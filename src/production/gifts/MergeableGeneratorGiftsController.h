// The timed merge gift: waits a random time, offers a gift on an unlocked line for the gift's active time, and
// adds its items to the line when the player takes it; the countdown stands still during a pick-up.
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "framework/frameloop/UpdateManager.h"
#include "production/gifts/MergeableGeneratorItemsGift.h"

namespace bw {

class MergeableGeneratorGiftsModule;
class MergeableGeneratorController;

class MergeableGeneratorGiftsController : public Owner, public IUpdatable {
 public:
  explicit MergeableGeneratorGiftsController(MergeableGeneratorGiftsModule& module);
  ~MergeableGeneratorGiftsController() override;

  Event<MergeableGeneratorItemsGift&, MergeableGeneratorController&> OnGiftActive;
  Event<> OnGiftDeactive;
  Event<MergeableGeneratorItemsGift&, MergeableGeneratorController&> OnGiftPickUp;

  void Init();
  void OnUpdate() override;
  std::string Name() const override;
  void StartPickup();
  void EndPickup(bool success);
  int GetActiveGiftItemsLevel() const;
  void Dispose();

  MergeableGeneratorItemsGift* ActiveGift() const { return _activeGift.Get(); }
  MergeableGeneratorController* ActiveGeneratorController() const { return _activeGeneratorController.Get(); }
  float RemainingTime() const { return _remainingTime; }
  bool PickingUp() const { return _pickingUp; }

 private:
  void SetCooldown();
  void ActivateGift();
  void DeactivateGift();
  void Join();
  void Leave();

  Handle<MergeableGeneratorGiftsModule> _context;
  Handle<UpdateManager> _updates;
  Handle<MergeableGeneratorItemsGift> _activeGift;
  Handle<MergeableGeneratorController> _activeGeneratorController;
  float _remainingTime = 0;
  bool _pickingUp = false;
};

}  // namespace bw
