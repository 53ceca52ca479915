// Waits for the line's set-up, then for its unlock, and switches the objects once.
#include "production/world/ActiveWhenGeneratorUnlocked.h"

#include "production/lines/MergeableGeneratorController.h"
#include "production/lines/MergeableGeneratorModel.h"

namespace bw {

// Keeps two lists of objects in opposite active states, following whether a line is unlocked. The
// first enable puts them in the locked state, then waits for set-up and for unlock in turn,
// passing straight through either one that has already happened. Once unlocked, nothing here
// switches them back.
BW_COMPONENT(ActiveWhenGeneratorUnlocked, "ActiveWhenGeneratorUnlocked");

void ActiveWhenGeneratorUnlocked::Describe(Fields& f) {
  f.Required("_mergeableGeneratorModel", _mergeableGeneratorModel);
  f("_activeWhenUnlocked", _activeWhenUnlocked);
  f("_inactiveWhenUnlocked", _inactiveWhenUnlocked);
}

// Call this before the first enable: the model is read only then, and a later change would not
// move the subscriptions.
void ActiveWhenGeneratorUnlocked::SetParts(MergeableGeneratorModel* model, std::vector<Object*> on,
                                           std::vector<Object*> off) {
  _mergeableGeneratorModel.Set(model);
  _activeWhenUnlocked.clear();
  _inactiveWhenUnlocked.clear();
  for (Object* o : on) _activeWhenUnlocked.emplace_back().Set(o);
  for (Object* o : off) _inactiveWhenUnlocked.emplace_back().Set(o);
}

void ActiveWhenGeneratorUnlocked::OnEnable() {
  if (_started) return;
  // Without this flag, a second enable would briefly show the locked state of an unlocked line and
  // subscribe again.
  _started = true;
  MergeableGeneratorModel* model = _mergeableGeneratorModel.Get();
  if (!model) return;
  Switch(false);
  MergeableGeneratorController& line = model->GetController();
  _mergeableGeneratorController.Reset(&line);
  if (line.IsSetup()) {
    Setup();
    return;
  }
  // The unlock state is read only after set-up, so the locked look stays until this fires.
  _setup = line.OnSetup.Subscribe(*this, [this] {
    _setup.Remove();
    Setup();
  });
}

void ActiveWhenGeneratorUnlocked::Setup() {
  MergeableGeneratorController* line = _mergeableGeneratorController.Get();
  if (!line) return;
  if (line->Unlocked()) {
    Switch(true);
    return;
  }
  _unlock = line->OnUnlock.Subscribe(*this, [this] {
    _unlock.Remove();
    Switch(true);
  });
}

void ActiveWhenGeneratorUnlocked::Switch(bool unlocked) {
  for (auto& o : _activeWhenUnlocked)
    if (o) o->SetActive(unlocked);
  for (auto& o : _inactiveWhenUnlocked)
    if (o) o->SetActive(!unlocked);
}

void ActiveWhenGeneratorUnlocked::OnDestroy() {
  _setup.Remove();
  _unlock.Remove();
}

}  // namespace bw
