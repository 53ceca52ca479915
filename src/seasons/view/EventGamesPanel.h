// The season screen's column of event games. An open game shows its energy and the time until it ends and opens
// its enter popup when tapped; a game still to come is greyed, shows the time until it starts and says when to
// come back. When a shown game ends its panel moves on to the next game to come, or goes.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/Image.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "framework/assets/AssetsHelper.h"
#include "presentation/buttons/Button.h"
#include "seasons/view/EventGameViewModel.h"

namespace bw {

class EventGame;
class EventGameEnterView;
class SeasonEvent;
class SeasonEventScreen;
class Material;

class EventGamePanel : public SerializedUiBehaviour {
 public:
  void Describe(Fields& f) override;
  void Setup(SeasonEventScreen& seasonEventScreen);
  void SetEventGame(EventGame& eventGame, std::shared_ptr<SeasonEvent> seasonEvent,
                    const EventGameViewModel& eventGameViewModel, EventGameEnterView* eventGameEnterView);
  void Dispose();
  void OpenEventGameEnterScreen();
  void ShowActionFailed();
  EventGame* GetEventGame() const { return _eventGame; }
  bool ActiveState() const { return _active; }

 protected:
  void OnDestroy() override { Dispose(); }

 private:
  void SetActiveState();
  void SetInactiveState();
  void RefreshEnergy();
  void RefreshTime();
  void RefreshNextEnergy();

  Color _activeTitleColor{1, 1, 1, 1};
  Color _inactiveTitleColor{0.6f, 0.6f, 0.6f, 1};
  Color _inactiveRemainingTimeTextColor{0.6f, 0.6f, 0.6f, 1};
  AssetRef<Material> _inactiveMaterial;
  Ref<Image> _background;
  Ref<Image> _preview;
  Ref<Text> _titleText;
  Ref<LocalizedText> _title;
  Ref<Text> _remainingTimeText;
  Ref<LocalizedText> _remainingTimeLocalize;
  Ref<Text> _energyText;
  // The wait for the next whole energy, shown in the energy's place while the game has none.
  Ref<LocalizedText> _nextEnergyText;
  Ref<presentation::Button> _button;

  EventGame* _eventGame = nullptr;
  std::shared_ptr<SeasonEvent> _seasonEvent;
  const EventGameViewModel* _eventGameViewModel = nullptr;
  Handle<EventGameEnterView> _eventGameEnterView;
  Handle<SeasonEventScreen> _seasonEventScreen;
  std::vector<Subscription> _gameSubscriptions;
  std::vector<OperationPtr> _spriteLoads;
  RoutineHandle _updateRemainingTimeTextHandle;
  bool _active = false;
};

class EventGamesPanel : public SerializedUiBehaviour {
 public:
  void Describe(Fields& f) override;
  // Builds one panel per game of the season, open ones first, each group by its date.
  void Setup(SeasonEventScreen& screen, std::shared_ptr<SeasonEvent> seasonEvent);
  void Dispose();
  const std::vector<Handle<EventGamePanel>>& EventGamePanels() const { return _eventGamePanels; }

 protected:
  void OnDestroy() override { Dispose(); }

 private:
  void OnEnd(EventGame& eventGame);
  void Arrange();
  void RefreshEmpty();

  Ref<Object> _contentPanel;
  Ref<Object> _noMoreEventGamesPanel;
  AssetRef<EventGameStylesheet> _eventGameStylesheet;
  std::string _panelTemplate = "EventGamePanel";
  float _panelSpacing = 12;

  Handle<SeasonEventScreen> _screen;
  std::shared_ptr<SeasonEvent> _seasonEvent;
  std::vector<Handle<EventGamePanel>> _eventGamePanels;
  std::vector<OperationPtr> _activeOperations;
  std::vector<Subscription> _subscriptions;
};

}  // namespace bw
