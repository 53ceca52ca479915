// Waits for the line to be set up and unlocked, then binds the progress display to its first item.
#include "production/buildings/GeneratorBuildingItemProgressDisplay.h"

#include "production/board/MergeableGeneratorItemPanel.h"
#include "production/lines/MergeableGeneratorController.h"
#include "production/lines/MergeableGeneratorModel.h"

namespace bw {

BW_COMPONENT(GeneratorBuildingItemProgressDisplay, "GeneratorBuildingItemProgressDisplay");

void GeneratorBuildingItemProgressDisplay::Describe(Fields& f) {
  f.Required("_mergeableGeneratorItemProgressDisplay", _mergeableGeneratorItemProgressDisplay);
  f.Required("_mergeableGeneratorModel", _mergeableGeneratorModel);
}

void GeneratorBuildingItemProgressDisplay::Start() {
  MergeableGeneratorModel* model = _mergeableGeneratorModel.Get();
  // The scene starts before its modules are set up: the line is made here and set up by its module later.
  MergeableGeneratorController* line = model ? &model->GetController() : nullptr;
  if (!line) return;
  if (line->IsSetup()) {
    WaitForUnlock();
    return;
  }
  _setupSubscription = line->OnSetup.Subscribe(*this, [this] {
    _setupSubscription.Remove();
    WaitForUnlock();
  });
}

void GeneratorBuildingItemProgressDisplay::WaitForUnlock() {
  MergeableGeneratorModel* model = _mergeableGeneratorModel.Get();
  MergeableGeneratorController* line = model ? model->Controller() : nullptr;
  if (!line) return;
  if (line->Unlocked()) {
    Show();
    return;
  }
  _unlockSubscription = line->OnUnlock.Subscribe(*this, [this] {
    _unlockSubscription.Remove();
    Show();
  });
}

void GeneratorBuildingItemProgressDisplay::Show() {
  MergeableGeneratorModel* model = _mergeableGeneratorModel.Get();
  MergeableGeneratorController* line = model ? model->Controller() : nullptr;
  if (!line || line->Items().empty() || !_mergeableGeneratorItemProgressDisplay) return;
  _mergeableGeneratorItemProgressDisplay->Initialize(line->Items().front().get());
}

}  // namespace bw
