// The season screen's event-game panels: their open and upcoming looks, energy and time, taps, and the move to
// the next game when one ends.
#include "seasons/view/EventGamesPanel.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/scene/Engine.h"
#include "framework/format/BigNumbersHelper.h"
#include "presentation/tooltip/ActionFailedTooltip.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/view/EventGameEnterView.h"
#include "seasons/view/SeasonEventScreen.h"
#include "seasons/view/SeasonEventView.h"

namespace bw {

BW_COMPONENT(EventGamePanel, "EventGamePanel");
BW_COMPONENT(EventGamesPanel, "EventGamesPanel");

namespace {
std::string FormatGameTime(double seconds) {
  return BigNumbersHelper::FormatAsTime(seconds > 0 ? seconds : 0, true, "{0:0.#}", "s", "m", "h", "d");
}
}  // namespace

void EventGamePanel::Describe(Fields& f) {
  f("_activeTitleColor", _activeTitleColor);
  f("_inactiveTitleColor", _inactiveTitleColor);
  f("_inactiveRemainingTimeTextColor", _inactiveRemainingTimeTextColor);
  f("_inactiveMaterial", _inactiveMaterial);
  f("_background", _background);
  f("_preview", _preview);
  f("_titleText", _titleText);
  f("_title", _title);
  f("_remainingTimeText", _remainingTimeText);
  f("_remainingTimeLocalize", _remainingTimeLocalize);
  f("_energyText", _energyText);
  f("_nextEnergyText", _nextEnergyText);
  f.Required("_button", _button);
  f.Action("OpenEventGameEnterScreen", [this] { OpenEventGameEnterScreen(); });
  f.Action("ShowActionFailed", [this] { ShowActionFailed(); });
}

void EventGamePanel::Setup(SeasonEventScreen& seasonEventScreen) { _seasonEventScreen.Reset(&seasonEventScreen); }

void EventGamePanel::SetEventGame(EventGame& eventGame, std::shared_ptr<SeasonEvent> seasonEvent,
                                  const EventGameViewModel& eventGameViewModel,
                                  EventGameEnterView* eventGameEnterView) {
  Dispose();
  _eventGame = &eventGame;
  _seasonEvent = std::move(seasonEvent);
  _eventGameViewModel = &eventGameViewModel;
  _eventGameEnterView.Reset(eventGameEnterView);
  auto& assets = GetEngine().Service<AssetsHelper>();
  if (_background && !eventGameViewModel.PanelPanelBackgroundSpriteKey().empty())
    _spriteLoads.push_back(assets.SetSprite(*this, eventGameViewModel.PanelPanelBackgroundSpriteKey(),
                                            _background.Get(), SetSpriteDisableMode::None));
  if (_preview && !eventGameViewModel.PanelPreviewSpriteKey().empty())
    _spriteLoads.push_back(assets.SetSprite(*this, eventGameViewModel.PanelPreviewSpriteKey(), _preview.Get(),
                                            SetSpriteDisableMode::None));
  if (_title) _title->SetTerm(eventGameViewModel.TitleTerm());
  if (!eventGame.Started() || eventGame.Ended()) {
    SetInactiveState();
    _gameSubscriptions.push_back(eventGame.OnStart.Subscribe(*this, [this](EventGame&) { SetActiveState(); }));
  } else {
    SetActiveState();
  }
  _gameSubscriptions.push_back(eventGame.OnGainEnergy.Subscribe(*this, [this](double) { RefreshEnergy(); }));
  _gameSubscriptions.push_back(eventGame.OnSpendEnergy.Subscribe(*this, [this](double) { RefreshEnergy(); }));
  RefreshEnergy();
  RefreshTime();
  _updateRemainingTimeTextHandle = GetEngine().Service<Routines>().Every(
      *this, 0.1, [this] { RefreshTime(); }, TimeKind::Real);
}

void EventGamePanel::SetInactiveState() {
  _active = false;
  if (_button) _button->SetEnabled(false);
  auto* material = _inactiveMaterial.Get();
  if (_background) _background->SetMaterial(material);
  if (_preview) _preview->SetMaterial(material);
  if (_titleText) _titleText->SetColor(_inactiveTitleColor);
  if (_remainingTimeText) _remainingTimeText->SetColor(_inactiveRemainingTimeTextColor);
  if (_energyText) _energyText->GetObject().SetActive(false);
  if (_nextEnergyText) _nextEnergyText->GetObject().SetActive(false);
  if (_remainingTimeLocalize) _remainingTimeLocalize->SetTerm("EventGamePanel_StartTime");
}

void EventGamePanel::SetActiveState() {
  _active = true;
  if (_button) _button->SetEnabled(true);
  if (_background) _background->SetMaterial(nullptr);
  if (_preview) _preview->SetMaterial(nullptr);
  if (_titleText) _titleText->SetColor(_activeTitleColor);
  if (_remainingTimeText && _eventGameViewModel)
    _remainingTimeText->SetColor(_eventGameViewModel->PanelActiveRemainingTimeTextColor());
  if (_remainingTimeLocalize) _remainingTimeLocalize->SetTerm("EventGamePanel_EndTime");
  RefreshTime();
}

void EventGamePanel::RefreshEnergy() {
  if (!_energyText || !_eventGame || !_eventGameViewModel) return;
  const auto& energy = _eventGame->Energy();
  _energyText->SetText("<sprite name=" + _eventGameViewModel->EnergyTextSymbolsIconKey() + ">" +
                       BigNumbersHelper::FormatFixed(energy.CurrentValue(), "F0") + "/" +
                       BigNumbersHelper::FormatFixed(energy.MaxValue(), "F0"));
}

void EventGamePanel::RefreshTime() {
  if (!_eventGame) return;
  if (_eventGame->Ended()) {
    _updateRemainingTimeTextHandle.Stop();
    return;
  }
  if (_remainingTimeLocalize) _remainingTimeLocalize->SetParameter("TIME", FormatGameTime(_eventGame->RemainingTime()));
  RefreshNextEnergy();
}

void EventGamePanel::RefreshNextEnergy() {
  if (!_active || !_eventGame) return;
  // A ride costs a whole energy: below one, the panel tells when the next comes instead.
  const std::optional<double> wait = _eventGame->SecondsUntilEnergy(1);
  const bool waiting = _nextEnergyText && wait && *wait > 0;
  if (_energyText) _energyText->GetObject().SetActive(!waiting);
  if (!_nextEnergyText) return;
  _nextEnergyText->GetObject().SetActive(waiting);
  if (waiting) _nextEnergyText->SetParameter("TIME", FormatGameTime(*wait));
}

void EventGamePanel::OpenEventGameEnterScreen() {
  if (!_eventGame || !_active || !_eventGameViewModel) return;
  if (auto* view = _eventGameEnterView.Get()) view->Show(_seasonEvent, *_eventGame, *_eventGameViewModel);
}

void EventGamePanel::ShowActionFailed() {
  if (!_eventGame) return;
  auto* screen = _seasonEventScreen.Get();
  auto* view = screen ? screen->GetView() : nullptr;
  if (auto* tooltip = view ? view->GetActionFailedTooltip() : nullptr)
    tooltip->ShowComeBackInTime(FormatGameTime(_eventGame->RemainingTime()));
}

void EventGamePanel::Dispose() {
  for (auto& subscription : _gameSubscriptions) subscription.Remove();
  _gameSubscriptions.clear();
  for (auto& load : _spriteLoads)
    if (load && !load->Completed()) load->Cancel();
  _spriteLoads.clear();
  _updateRemainingTimeTextHandle.Stop();
  _eventGame = nullptr;
  _seasonEvent.reset();
  _eventGameViewModel = nullptr;
}

void EventGamesPanel::Describe(Fields& f) {
  f.Required("_contentPanel", _contentPanel);
  f("_noMoreEventGamesPanel", _noMoreEventGamesPanel);
  f.Required("_eventGameStylesheet", _eventGameStylesheet);
  f("_panelTemplate", _panelTemplate);
  f("_panelSpacing", _panelSpacing);
}

void EventGamesPanel::Setup(SeasonEventScreen& screen, std::shared_ptr<SeasonEvent> seasonEvent) {
  Dispose();
  _screen.Reset(&screen);
  _seasonEvent = std::move(seasonEvent);
  auto* stylesheet = _eventGameStylesheet.Get();
  if (!_seasonEvent || !stylesheet) return RefreshEmpty();
  std::vector<EventGame*> games;
  for (auto& game : _seasonEvent->EventGames())
    if (!game->Ended() && stylesheet->GetSkin(*game)) games.push_back(game.get());
  // Open games first, then the ones to come by their start.
  std::stable_sort(games.begin(), games.end(), [](EventGame* a, EventGame* b) {
    if (a->Active() != b->Active()) return a->Active();
    return a->GetDateRange().BeginDate() < b->GetDateRange().BeginDate();
  });
  for (auto& game : _seasonEvent->EventGames())
    _subscriptions.push_back(game->OnEnd.Subscribe(*this, [this](EventGame& ended) { OnEnd(ended); }));
  _eventGamePanels.assign(games.size(), {});
  auto* view = screen.GetView();
  auto& assets = GetEngine().Service<AssetsHelper>();
  for (size_t i = 0; i < games.size(); ++i) {
    EventGame* game = games[i];
    _activeOperations.push_back(assets.Instantiate<EventGamePanel>(
        *this, _panelTemplate, _contentPanel.Get(), [this, i, game, view](EventGamePanel* panel) {
          if (!panel || !_seasonEvent || !_screen || i >= _eventGamePanels.size()) return;
          const EventGameViewModel* skin = _eventGameStylesheet->GetSkin(*game);
          panel->GetObject().SetName("Game" + std::to_string(i));
          panel->Setup(*_screen);
          panel->SetEventGame(*game, _seasonEvent, *skin, view ? view->GetEventGameEnterView() : nullptr);
          _eventGamePanels[i].Reset(panel);
          Arrange();
        }));
  }
  RefreshEmpty();
}

void EventGamesPanel::Arrange() {
  std::vector<EventGamePanel*> shown;
  for (auto& handle : _eventGamePanels)
    if (auto* panel = handle.Get()) shown.push_back(panel);
  if (shown.empty() || !_contentPanel) return;
  // Side by side across the slot, each an equal share of its width.
  const float width = _contentPanel->Size().x;
  const float share = (width - _panelSpacing * static_cast<float>(shown.size() - 1)) / static_cast<float>(shown.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    Object& object = shown[i]->GetObject();
    object.SetSizeDelta({share, object.SizeDelta().y});
    object.SetAnchoredPosition({-width / 2 + share / 2 + static_cast<float>(i) * (share + _panelSpacing), 0});
  }
  RefreshEmpty();
}

void EventGamesPanel::RefreshEmpty() {
  const bool any = !_eventGamePanels.empty();
  if (_contentPanel) _contentPanel->SetActive(any);
  if (_noMoreEventGamesPanel) _noMoreEventGamesPanel->SetActive(!any);
}

void EventGamesPanel::OnEnd(EventGame& eventGame) {
  auto it = std::find_if(_eventGamePanels.begin(), _eventGamePanels.end(),
                         [&](const Handle<EventGamePanel>& p) { return p && p->GetEventGame() == &eventGame; });
  if (it == _eventGamePanels.end() || !_seasonEvent) return;
  EventGamePanel* panel = it->Get();
  // The next game to come takes the panel over; with none left the panel goes.
  EventGame* next = nullptr;
  for (auto& game : _seasonEvent->EventGames()) {
    if (game->Started() || !_eventGameStylesheet->GetSkin(*game)) continue;
    bool shown = false;
    for (auto& other : _eventGamePanels)
      if (other && other.Get() != panel && other->GetEventGame() == game.get()) shown = true;
    if (shown) continue;
    if (!next || game->RemainingTime() < next->RemainingTime()) next = game.get();
  }
  Handle<EventGamePanel> moved = *it;
  _eventGamePanels.erase(it);
  if (next) {
    auto* view = _screen ? _screen->GetView() : nullptr;
    panel->SetEventGame(*next, _seasonEvent, *_eventGameStylesheet->GetSkin(*next),
                        view ? view->GetEventGameEnterView() : nullptr);
    _eventGamePanels.push_back(moved);
  } else {
    panel->Dispose();
    GetEngine().Service<AssetsHelper>().ReleaseInstance(&panel->GetObject());
  }
  Arrange();
  RefreshEmpty();
}

void EventGamesPanel::Dispose() {
  for (auto& subscription : _subscriptions) subscription.Remove();
  _subscriptions.clear();
  for (auto& load : _activeOperations)
    if (load && !load->Completed()) load->Cancel();
  _activeOperations.clear();
  for (auto& handle : _eventGamePanels)
    if (auto* panel = handle.Get()) {
      panel->Dispose();
      GetEngine().Service<AssetsHelper>().ReleaseInstance(&panel->GetObject());
    }
  _eventGamePanels.clear();
  _seasonEvent.reset();
}

}  // namespace bw
