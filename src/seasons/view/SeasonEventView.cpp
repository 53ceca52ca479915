// Opening the season popup over the HUD and giving the HUD back as it was.
#include "seasons/view/SeasonEventView.h"

#include "engine/render/SortGroup.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/view/EventGameEnterView.h"
#include "seasons/view/SeasonPassView.h"
#include "seasons/view/SkipTierView.h"

namespace bw {

// Opens a season's popup once its screen exists, lends the wheel tickets panel to that screen, and
// takes the panel back when the popup starts to hide. ShowCurrent and the automatic opening both
// end in Show, which picks the asset key, waits for the screen and fills it in a callback. The
// tickets are turned on first and reparented second; the parent, sibling index and active flag
// saved on the way are what HideStart needs to put them back. HideEnd then disposes the screen and
// forgets the recorded HUD states, so the next opening records them afresh.
BW_COMPONENT(SeasonEventView, "SeasonEventView");

void SeasonEventView::Describe(Fields& f) {
  View<SeasonEventScreen>::Describe(f);
  f.Required("_seasonEventsModule", _seasonEventsModule);
  f.Required("_seasonEventsStylesheet", _seasonEventsStylesheet);
  f("_spinWheelModule", _spinWheelModule);
  f("_rewardView", _rewardView);
  f("_seasonPassView", _seasonPassView);
  f("_skipTierView", _skipTierView);
  f("_eventGameEnterView", _eventGameEnterView);
  f("_actionFailedTooltip", _actionFailedTooltip);
  f("_objectsToDisable", _objectsToDisable);
  f("_spinWheelTicketsPanel", _spinWheelTicketsPanel);
  f.Action("ShowCurrent", [this] { ShowCurrent(); });
}

// Null when the field is empty or holds another kind of component.
SeasonPassView* SeasonEventView::GetSeasonPassView() const {
  return dynamic_cast<SeasonPassView*>(_seasonPassView.Get());
}
SkipTierView* SeasonEventView::GetSkipTierView() const { return dynamic_cast<SkipTierView*>(_skipTierView.Get()); }
EventGameEnterView* SeasonEventView::GetEventGameEnterView() const {
  return dynamic_cast<EventGameEnterView*>(_eventGameEnterView.Get());
}

void SeasonEventView::Start() {
  if (auto* module = _seasonEventsModule.Get())
    module->WhenInitialized(*this, _moduleReady, [this] { OpenCurrentEventAfterEventGame(); });
}

void SeasonEventView::OpenCurrentEventAfterEventGame() {
  auto* module = _seasonEventsModule.Get();
  auto* season = module ? module->CurrentEvent() : nullptr;
  if (season && season->WasPlayingAnEventGame()) ShowCurrent();
}

void SeasonEventView::ShowCurrent() {
  auto* module = _seasonEventsModule.Get();
  auto* controller = module ? module->Controller() : nullptr;
  auto* sheet = _seasonEventsStylesheet.Get();
  if (!controller || !controller->CurrentEvent() || !sheet) return;
  const auto& season = controller->SharedCurrentEvent();
  // GetSkin throws for a key it does not know, so a season that can run needs an entry in the
  // stylesheet.
  Show(season, sheet->GetSkin(season->Key()));
}

void SeasonEventView::InitializeScreen(SeasonEventScreen& screen) {
  View<SeasonEventScreen>::InitializeScreen(screen);
  screen.Setup(*this);
}

void SeasonEventView::Show(std::shared_ptr<SeasonEvent> season, const SeasonEventViewModel& skin) {
  if (!season || season->Ended()) return;
  if (HasScreen() && Screen()->IsVisible()) return;
  // AssetKey returns this field, so it has to be set before the screen is asked for. A view key of
  // "Winter" gives "SeasonEvents/Winter/SeasonEventScreen".
  _assetKey = skin.SeasonEventScreen();
  // The callback can run after this call has returned, so it holds its own copies of the season
  // pointer and the skin, and checks the visibility again.
  ExecuteWhenScreenIsCreate([this, season, skin] {
    auto* screen = Screen();
    if (!screen || screen->IsVisible()) return;
    // A list already filled is kept until HideEnd clears it. An empty slot is noted as false, so
    // the indexes still match _objectsToDisable.
    if (_previousObjectsToDisableActive.empty())
      for (auto& object : _objectsToDisable) _previousObjectsToDisableActive.push_back(object && object->ActiveSelf());
    auto* wheel = _spinWheelModule.Get();
    if (wheel && wheel->IsInitialized()) ShowTickets();
    if (!screen->Show(season, skin)) return;
    RideTicketsInScreen(*screen);
    // Reopened on the way back from an event game, the screen can come before the wheel: its tickets follow it.
    if (_spinWheelTicketsPanel && wheel && !wheel->IsInitialized())
      wheel->WhenInitialized(*this, _wheelReady, [this] { ShowTicketsLate(); });
    OnScreenShown(ViewManager::EScreen::SeasonEvent);
  });
}

void SeasonEventView::RideTicketsInScreen(SeasonEventScreen& screen) {
  // A set _ticketsParent means the panel already rides; moving it again would save the screen as
  // its home.
  if (!_ticketsShown || !_spinWheelTicketsPanel || _ticketsParent) return;
  Object& tickets = *_spinWheelTicketsPanel;
  _ticketsParent.Reset(tickets.Parent());
  _ticketsSiblingIndex = tickets.SiblingIndex();
  tickets.SetParent(&screen.GetObject(), true);
  // Drawn in the screen's own order, not above every popup.
  if (auto* sort = tickets.GetComponent<SortGroup>()) sort->SetEnabled(false);
}

void SeasonEventView::ShowTickets() {
  // A second call would save the active state set here as the earlier one, and the hide would then
  // leave the counter on.
  if (_ticketsShown || !_spinWheelTicketsPanel) return;
  _previousSpinWheelTicketPanelActive = _spinWheelTicketsPanel->ActiveSelf();
  _spinWheelTicketsPanel->SetActive(true);
  _ticketsShown = true;
}

void SeasonEventView::ShowTicketsLate() {
  auto* screen = HasScreen() ? Screen() : nullptr;
  if (!screen || !screen->IsVisible()) return;
  ShowTickets();
  RideTicketsInScreen(*screen);
}

void SeasonEventView::HideStart() {
  // Removed first, so a wheel that becomes ready during the hide cannot move the counter into the
  // closing screen.
  _wheelReady.Remove();
  if (auto* parent = _ticketsParent.Get(); parent && _spinWheelTicketsPanel) {
    Object& tickets = *_spinWheelTicketsPanel;
    tickets.SetParent(parent, true);
    // The index counts places under the old parent, so it is set only after the panel is back
    // there.
    tickets.SetSiblingIndex(_ticketsSiblingIndex);
    if (auto* sort = tickets.GetComponent<SortGroup>()) sort->SetEnabled(true);
  }
  _ticketsParent.Reset();
  if (_ticketsShown && _spinWheelTicketsPanel) _spinWheelTicketsPanel->SetActive(_previousSpinWheelTicketPanelActive);
  _ticketsShown = false;
  View<SeasonEventScreen>::HideStart();
}

void SeasonEventView::HideEnd() {
  if (auto* screen = Screen()) screen->Dispose();
  _previousObjectsToDisableActive.clear();
  View<SeasonEventScreen>::HideEnd();
}

}  // namespace bw
