// The side entry waits for the scene's modules, then for the ladder to begin, and follows whether a reward waits.
#include "liveops/daily/DailyRewardSidePanelLink.h"

#include "engine/scene/Object.h"

namespace bw {

BW_COMPONENT(DailyRewardSidePanelLink, "DailyRewardSidePanelLink");

namespace {
// An empty tag: its type alone picks out the event in OnInteract, and the unnamed namespace keeps
// other source files from naming it.
struct InteractEvent {};
}  // namespace

Event<>& DailyRewardSidePanelLink::OnInteract(Engine& engine) { return engine.ClassEvent<InteractEvent>(); }

void DailyRewardSidePanelLink::Describe(Fields& f) {
  f("_modulesManager", _modulesManager);
  f("_dailyRewardModule", _dailyRewardModule);
  f("_dailyRewardView", _dailyRewardView);
  f("_sidePanel", _sidePanel);
  f("_dailyRewardIcon", _dailyRewardIcon);
  f("_entry", _entry);
  f.Action("ShowDailyReward", [this] { ShowDailyReward(); });
}

// The entry is hidden before anything else, so it stays hidden when Init finds no module or Watch
// finds no ladder. Modules that have already loaded lead straight to Init.
void DailyRewardSidePanelLink::Start() {
  if (_entry) _entry->SetActive(false);
  auto* modules = _modulesManager.Get();
  if (!modules || modules->IsLoaded()) return Init();
  _loaded = modules->OnLoadComplete.Subscribe(*this, [this] {
    // One load is enough: dropping the subscription keeps a later load from running Init a second
    // time.
    _loaded.Remove();
    Init();
  });
}

void DailyRewardSidePanelLink::Init() {
  auto* module = _dailyRewardModule.Get();
  if (!module) return;
  module->WhenInitialized(*this, _initialized, [this] { Watch(); });
}

void DailyRewardSidePanelLink::Watch() {
  auto* ladder = _dailyRewardModule ? _dailyRewardModule->Controller() : nullptr;
  if (!ladder) return;
  if (_entry) _entry->SetActive(true);
  // The event reports only changes, so a reward already waiting has to be read once here. The old
  // subscription goes first because Init is public and can lead here again.
  Refresh();
  _canTake.Remove();
  _canTake = ladder->OnCanTakeRewardChange.Subscribe(*this, [this] { Refresh(); });
}

void DailyRewardSidePanelLink::Refresh() {
  auto* ladder = _dailyRewardModule ? _dailyRewardModule->Controller() : nullptr;
  if (!_dailyRewardIcon || !ladder) return;
  if (ladder->CanTakeReward()) {
    _dailyRewardIcon->Animate();
  } else {
    _dailyRewardIcon->Stop();
  }
}

void DailyRewardSidePanelLink::ShowDailyReward() {
  // Raised for every press, even when no view is set to open.
  OnInteract(GetEngine()).Raise();
  if (_dailyRewardView) _dailyRewardView->Show();
}

void DailyRewardSidePanelLink::OnDestroy() {
  _loaded.Remove();
  _initialized.Remove();
  _canTake.Remove();
}

}  // namespace bw
