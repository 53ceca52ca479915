// Opening the wheel popup over the HUD and giving the HUD back as it was.
#include "liveops/spinwheel/SpinWheelView.h"

#include "engine/assets/Assets.h"

namespace bw {

// Opens the wheel's screen from the scene and keeps a record of the HUD as it was before. Start
// waits for the module, then names the sector art of the active set and does so again on a set
// change. Show records the active states of the HUD objects and the tickets panel, HideStart puts
// the panel back, and HideEnd drops the recorded list so that the next Show takes a new one.
BW_COMPONENT(SpinWheelView, "SpinWheelView");

void SpinWheelView::Describe(Fields& f) {
  View<SpinWheelScreen>::Describe(f);
  f.Required("_spinWheelModule", _spinWheelModule);
  f("_rewardView", _rewardView);
  f("_adView", _adView);
  f("_header", _header);
  f("_objectsToDisable", _objectsToDisable);
  f("_spinWheelTicketsPanel", _spinWheelTicketsPanel);
  f("_notEnoughCurrencyTooltip", _notEnoughCurrencyTooltip);
  f.Action("Show", [this] { Show(); });
}

void SpinWheelView::Start() {
  if (auto* module = _spinWheelModule.Get()) module->WhenInitialized(*this, _initialize, [this] { NameSectors(); });
}

void SpinWheelView::NameSectors() {
  SpinWheelController* controller = _spinWheelModule ? _spinWheelModule->Controller() : nullptr;
  if (!controller) return;
  // The sectors' templates are named by their rarities in code, so the pictures drawn ahead are told of them here.
  auto name = [this](SpinWheelSet& set) {
    std::vector<std::string> addresses;
    for (const auto& sector : set.Sectors())
      if (SpinWheelSector* picked = sector ? sector->Pick() : nullptr)
        addresses.push_back(SpinWheelScreen::SectorAddress(picked->Rarity()));
    GetEngine().Service<Assets>().NameInCode(*this, std::move(addresses));
  };
  // The set already active is named by hand; the subscription covers the ones that follow.
  if (SpinWheelSet* set = controller->ActiveSet()) name(*set);
  _setChange = controller->OnActiveSetChange.Subscribe(*this, name);
}

void SpinWheelView::InitializeScreen(SpinWheelScreen& screen) {
  View<SpinWheelScreen>::InitializeScreen(screen);
  screen.Setup(*this);
}

void SpinWheelView::Show() {
  auto* module = _spinWheelModule.Get();
  if (!module || !module->Controller() || !module->Controller()->Initialized()) return;
  ExecuteWhenScreenIsCreate([this] {
    auto* screen = Screen();
    // A second Show while the popup is open must stop here: going on would record the panel's
    // forced active state as the one to restore.
    if (!screen || screen->IsVisible()) return;
    // Empty means that no record is held, so a Show before HideEnd keeps the earlier states.
    // Entries follow the order of _objectsToDisable, and a missing object counts as inactive.
    if (_previousObjectsToDisableActive.empty())
      for (auto& object : _objectsToDisable) _previousObjectsToDisableActive.push_back(object && object->ActiveSelf());
    if (_spinWheelTicketsPanel) {
      _previousSpinWheelTicketPanelActive = _spinWheelTicketsPanel->ActiveSelf();
      _spinWheelTicketsPanel->SetActive(true);
    }
    if (screen->Show()) OnScreenShown(ViewManager::EScreen::SpinWheel);
  });
}

void SpinWheelView::HideStart() {
  if (_spinWheelTicketsPanel) _spinWheelTicketsPanel->SetActive(_previousSpinWheelTicketPanelActive);
  View<SpinWheelScreen>::HideStart();
}

void SpinWheelView::HideEnd() {
  _previousObjectsToDisableActive.clear();
  View<SpinWheelScreen>::HideEnd();
}

void SpinWheelView::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  OnEnableChange.Raise();
}

}  // namespace bw
