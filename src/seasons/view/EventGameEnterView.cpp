// Entering an event game from its popup.
#include "seasons/view/EventGameEnterView.h"

#include "framework/assets/AssetsHelper.h"
#include "framework/format/BigNumbersHelper.h"
#include "framework/scenes/ScenesManager.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/view/EventGameViewModel.h"

namespace bw {

BW_COMPONENT(EventGameEnterScreen, "EventGameEnterScreen");
BW_COMPONENT(EventGameEnterView, "EventGameEnterView");

void EventGameEnterScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f("_playButton", _playButton);
  f("_title", _title);
  f("_energyText", _energyText);
  f("_preview", _preview);
  f.Action("OpenEventGameScene", [this] { OpenEventGameScene(); });
}

bool EventGameEnterScreen::Show(std::shared_ptr<SeasonEvent> seasonEvent, EventGame& eventGame,
                                const EventGameViewModel& skin) {
  if (IsVisible() || !seasonEvent) return false;
  _seasonEvent = std::move(seasonEvent);
  _eventGame = &eventGame;
  _entered = false;
  if (_title) _title->SetTerm(skin.TitleTerm());
  if (_preview && !skin.PanelPreviewSpriteKey().empty())
    GetEngine().Service<AssetsHelper>().SetSprite(*this, skin.PanelPreviewSpriteKey(), _preview.Get(),
                                                  SetSpriteDisableMode::Renderer);
  if (_energyText)
    _energyText->SetText("<sprite name=" + skin.EnergyTextSymbolsIconKey() + "> " +
                         BigNumbersHelper::FormatFixed(eventGame.Energy().CurrentValue(), "F0") + "/" +
                         BigNumbersHelper::FormatFixed(eventGame.Energy().MaxValue(), "F0"));
  return Show();
}

void EventGameEnterScreen::Hide() {
  if (_entered && IsVisible()) return;
  PopupScreen::Hide();
}

void EventGameEnterScreen::OpenEventGameScene() {
  // The scene takes a moment to load; a second tap must not start the game twice.
  if (_entered || !IsVisible() || !_seasonEvent || !_eventGame) return;
  // A season or game that ended under the popup enters nothing.
  if (_seasonEvent->Ended() || !_eventGame->Active()) {
    PopupScreen::Hide();
    return;
  }
  _entered = true;
  _seasonEvent->StartPlayingEventGame(_eventGame);
  auto* scenes = GetEngine().TryService<ScenesManager>();
  if (scenes) scenes->ChangeScene(_eventGame->GetSceneInfo());
  GetEngine().Service<ViewManager>().RemoveAll();
}

void EventGameEnterScreen::OnHideAnimationEnd() {
  _seasonEvent.reset();
  _eventGame = nullptr;
}

void EventGameEnterView::InitializeScreen(EventGameEnterScreen& screen) {
  View<EventGameEnterScreen>::InitializeScreen(screen);
  screen.Setup(*this);
}

void EventGameEnterView::Show(std::shared_ptr<SeasonEvent> seasonEvent, EventGame& eventGame,
                              const EventGameViewModel& skin) {
  SetAssetKey(skin.EventGameEnterScreenKey());
  EventGame* game = &eventGame;
  const EventGameViewModel* look = &skin;
  ExecuteWhenScreenIsCreate([this, seasonEvent, game, look] {
    auto* screen = Screen();
    if (screen && screen->Show(seasonEvent, *game, *look)) OnScreenShown(ViewManager::EScreen::EventGameEnter);
  });
}

}  // namespace bw
