// The HUD's season button: the running season's own icon and the time it has left; it pops in when a season
// starts and shrinks away when it ends, and opens the season popup.
#pragma once
#include "engine/text/Text.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/behaviours/Behaviours.h"
#include "seasons/domain/SeasonEventsModule.h"
#include "seasons/view/FirstTimeFlowGate.h"
#include "seasons/view/SeasonEventsStylesheet.h"

namespace bw {

class SeasonEventView;

class SeasonEventButton : public UiBehaviour {
 public:
  void Describe(Fields& f) override;
  void OpenCurrentSeasonEventScreen();
  SeasonEvent* CurrentEvent() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Initialize();
  void ShowEvent(SeasonEvent& season);
  void HideCurrentEvent();
  void SetCurrentEventToNull();
  void UpdateRemainingTimeText();

  AssetRef<SeasonEventsModule> _seasonEventsModule;
  AssetRef<SeasonEventsStylesheet> _seasonEventsStylesheet;
  AssetRef<GameStateModule> _gameStateModule;
  Ref<Component> _seasonEventView;
  Ref<Object> _button;
  Ref<Object> _iconSlot;
  Ref<Text> _remainingTimeText;

  Handle<SeasonEvent> _currentEvent;
  Handle<Object> _eventIcon;
  OperationPtr _iconLoad;
  RoutineHandle _updateTimeText;
  bool _hiding = false;
  Subscription _moduleReady, _start, _end;
  FirstTimeFlowGate _flow;
};

// The icon's hop and squash, looping while it is shown.
class SeasonEventIcon : public UiBehaviour {
 public:
  void Describe(Fields&) override {}

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float _originalPosY = 0;
  float _time = 0;
};

}  // namespace bw
