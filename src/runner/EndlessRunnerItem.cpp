// Items on the road.
#include "runner/EndlessRunnerItem.h"

#include "runner/EndlessRunnerAudioController.h"
#include "runner/EndlessRunnerController.h"

namespace bw {

// Turns the carrier's contact with an item into one sound and one count on the controller. Both
// kinds pass through Collect first, which lets a single touch through and swaps the sprite and
// halo for the burst. ResetAvoidable undoes that swap, so it has to run before a pooled item is
// used again.
BW_COMPONENT(EndlessRunnerCommonItem, "EndlessRunnerCommonItem");
BW_COMPONENT(EndlessRunnerRareItem, "EndlessRunnerRareItem");

void EndlessRunnerItem::Describe(Fields& fields) {
  EndlessRunnerWorldBehaviour::Describe(fields);
  fields("_particleSystem", _particleSystem);
  fields("_halo", _halo);
  fields.Required("_spriteRenderer", _spriteRenderer);
}

void EndlessRunnerItem::Start() {
  if (_particleSystem) _particleSystem->GetObject().SetActive(false);
  _canInteract = true;
}

bool EndlessRunnerItem::Collect() {
  if (!_canInteract) return false;
  _canInteract = false;
  // The object itself stays active and just the sprite goes, leaving the item in place while its
  // burst plays.
  _spriteRenderer->SetEnabled(false);
  if (_halo) _halo->SetActive(false);
  if (_particleSystem) _particleSystem->GetObject().SetActive(true);
  return true;
}

void EndlessRunnerItem::ResetAvoidable() {
  if (_particleSystem) _particleSystem->GetObject().SetActive(false);
  _spriteRenderer->SetEnabled(true);
  if (_halo) _halo->SetActive(true);
  _canInteract = true;
}

void EndlessRunnerCommonItem::Interact(EndlessRunnerController& controller) {
  if (!Collect()) return;
  if (auto* audio = EndlessRunnerAudioController::Instance(GetEngine())) audio->PlayCommonItemSfx();
  controller.AddCommonItem();
}

void EndlessRunnerRareItem::Interact(EndlessRunnerController& controller) {
  // Later touches of the same item stop here, before the sound and the count.
  if (!Collect()) return;
  if (auto* audio = EndlessRunnerAudioController::Instance(GetEngine())) audio->PlayRareItemSfx();
  controller.AddRareItem();
}

}  // namespace bw
