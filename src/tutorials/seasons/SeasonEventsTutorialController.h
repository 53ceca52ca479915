// SeasonEventsTutorialController: shows a player the way through the running season, first into an event game
// (from the HUD's season button to the season's first game panel and the enter popup's play button, with a second
// arrow on the first game vehicle parked on the road), then to the first tier's free reward; taking it ends the
// tutorial for good. Whether the player has entered a game survives restarts in a preference.
#pragma once
#include <vector>

#include "seasons/domain/SeasonEventsModule.h"
#include "seasons/domain/SeasonReward.h"
#include "seasons/view/EventGameEntry.h"
#include "seasons/view/SeasonEventView.h"
#include "tutorials/modules/TutorialController.h"

namespace bw {

class SeasonEventsTutorialController : public TutorialController {
 public:
  static constexpr const char* Key = "OpenSeasonEventGame";
  enum class EStep { Idle, EnterFirstEventGame, ClaimFirstReward };
  enum class EPlace { SeasonButton, FirstEventGamePanel, FirstFreeReward, PlayButton };

  void Describe(Fields& f) override;
  // The parts a scene otherwise names: the season, its popup and HUD button, and the ways into its games.
  void Setup(SeasonEventsModule* module, SeasonEventView* view, Object* seasonButton, Component* enterView,
             Component* roadLane) {
    _seasonEventsModule.Set(module);
    _seasonEventView.Set(view);
    _seasonEventButton.Set(seasonButton);
    _eventGameEnterView.Set(enterView);
    _endlessRunnerEnterRoadPanel.Set(roadLane);
  }
  EStep Step() const { return _step; }
  TutorialArrow* GuideArrow() const { return _seasonEventButtonArrow.Get(); }
  TutorialArrow* RoadArrow() const { return _roadLaneArrow.Get(); }

 protected:
  void Initialize() override;
  void Terminate() override;
  void Update() override;

 private:
  SeasonEvent* Season() const;
  SeasonReward* FirstFreeReward() const;
  IEventGameEnterView* EnterView() const;
  IEventGameRoadLane* RoadLane() const;
  bool EnteredBefore() const;
  // Moves the guide arrow at once, so it never stays on a panel that is about to go; a target not there yet is
  // tried again each frame.
  void PlaceGuide(EPlace place);
  Object* GuideTarget(EPlace place) const;
  void StartEnterFirstEventGameStep();
  void EndEnterFirstEventGameStep();
  void InitializeClaimRewardStep();
  void FollowSeason();
  void OnSeasonChange();
  void OnSeasonViewShow();
  void OnSeasonViewHide();
  void OnEnterViewShow();
  void OnEnterViewHide();
  void OnAddButton(Object& button);
  void OnRemoveButton(Object& button);
  void MarkFirstVehicle(const Object* leaving = nullptr);
  void RemoveRoadArrow();
  void RemoveArrows();
  void EndTutorial();

  AssetRef<SeasonEventsModule> _seasonEventsModule;
  Ref<SeasonEventView> _seasonEventView;
  Ref<Component> _eventGameEnterView;
  Ref<Object> _seasonEventButton;
  Ref<Component> _endlessRunnerEnterRoadPanel;

  Handle<TutorialArrow> _seasonEventButtonArrow;
  Handle<TutorialArrow> _roadLaneArrow;
  Handle<Object> _currentRoadLaneButton;
  bool _guidePending = false;
  bool _roadPending = false;
  EPlace _place = EPlace::SeasonButton;
  bool _placed = true;
  EStep _step = EStep::Idle;
  std::vector<Subscription> _always;  // season changes and the season view
  std::vector<Subscription> _enterStep;
  Subscription _startPlaying, _claim;
};

}  // namespace bw
