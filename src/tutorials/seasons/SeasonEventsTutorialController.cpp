// The season tutorial's two steps and its two arrows: the guide arrow is made once and then only moved, the road
// arrow is made for each vehicle it marks.
#include "tutorials/seasons/SeasonEventsTutorialController.h"

#include "framework/context/FrameworkContext.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/view/EventGamesPanel.h"
#include "seasons/view/SeasonRewardTierPanel.h"

namespace bw {

BW_COMPONENT(SeasonEventsTutorialController, "SeasonEventsTutorialController");

void SeasonEventsTutorialController::Describe(Fields& f) {
  f.Required("_seasonEventsModule", _seasonEventsModule);
  TutorialController::Describe(f);
  f.Required("_seasonEventView", _seasonEventView);
  f("_eventGameEnterView", _eventGameEnterView);
  f.Required("_seasonEventButton", _seasonEventButton);
  f("_endlessRunnerEnterRoadPanel", _endlessRunnerEnterRoadPanel);
}

SeasonEvent* SeasonEventsTutorialController::Season() const {
  SeasonEventsModule* module = _seasonEventsModule.Get();
  return module ? module->CurrentEvent() : nullptr;
}

SeasonReward* SeasonEventsTutorialController::FirstFreeReward() const {
  SeasonEvent* season = Season();
  if (!season || season->SeasonRewardTiers().empty()) return nullptr;
  return &season->SeasonRewardTiers().front()->FreeReward();
}

IEventGameEnterView* SeasonEventsTutorialController::EnterView() const {
  return dynamic_cast<IEventGameEnterView*>(_eventGameEnterView.Get());
}

IEventGameRoadLane* SeasonEventsTutorialController::RoadLane() const {
  return dynamic_cast<IEventGameRoadLane*>(_endlessRunnerEnterRoadPanel.Get());
}

bool SeasonEventsTutorialController::EnteredBefore() const {
  return GetEngine().Service<FrameworkContext>().Prefs().GetInt(Key, 0) != 0;
}

void SeasonEventsTutorialController::Initialize() {
  if (!FirstFreeReward()) return;  // the init condition holds only while a season runs; nothing to show otherwise
  if (SeasonEventsController* controller = _seasonEventsModule->Controller()) {
    _always.push_back(controller->OnStartEvent.Subscribe(*this, [this](SeasonEvent&) { OnSeasonChange(); }));
    _always.push_back(controller->OnEndEvent.Subscribe(*this, [this](SeasonEvent&) { OnSeasonChange(); }));
  }
  SeasonEventView& view = *_seasonEventView.Get();
  _always.push_back(view.OnShow.Subscribe(*this, &SeasonEventsTutorialController::OnSeasonViewShow));
  _always.push_back(view.OnHide.Subscribe(*this, &SeasonEventsTutorialController::OnSeasonViewHide));

  // A tutorial already done by a claim made elsewhere puts out no arrow that nothing would take back.
  if (EnteredBefore() && FirstFreeReward()->Claimed()) {
    EndTutorial();
    return;
  }
  _guidePending = true;
  _place = EPlace::SeasonButton;
  View()->CreateArrow(_seasonEventButton.Get(), {0, 0, 0}, false, *this, [this](TutorialArrow* arrow) {
    if (!arrow) return;
    if (!_guidePending) {
      if (TutorialsView* v = View()) v->RemoveArrow(arrow);
      return;
    }
    _guidePending = false;
    _seasonEventButtonArrow.Reset(arrow);
    PlaceGuide(_place);
  });

  if (!EnteredBefore())
    StartEnterFirstEventGameStep();
  else
    InitializeClaimRewardStep();
}

Object* SeasonEventsTutorialController::GuideTarget(EPlace place) const {
  SeasonEventView* view = _seasonEventView.Get();
  SeasonEventScreen* screen = view && view->IsVisible() ? view->Screen() : nullptr;
  switch (place) {
    case EPlace::SeasonButton:
      return _seasonEventButton.Get();
    case EPlace::FirstEventGamePanel: {
      // Open games come first; a greyed game to come cannot be entered, so the arrow waits for an open one.
      Object* slot = screen ? screen->EventGamesSlot() : nullptr;
      auto* games = slot ? slot->GetComponent<EventGamesPanel>() : nullptr;
      if (!games || games->EventGamePanels().empty()) return nullptr;
      EventGamePanel* first = games->EventGamePanels().front().Get();
      return first && first->ActiveState() ? &first->GetObject() : nullptr;
    }
    case EPlace::FirstFreeReward: {
      if (!screen || !screen->PanelsReady() || screen->TierPanels().empty()) return nullptr;
      SeasonRewardTierPanel* tier = screen->TierPanels().front().Get();
      SeasonRewardPanel* free = tier ? tier->FreeSeasonRewardPanel() : nullptr;
      return free ? &free->GetObject() : nullptr;
    }
    case EPlace::PlayButton: {
      IEventGameEnterView* enter = EnterView();
      return enter ? enter->PlayButtonObject() : nullptr;
    }
  }
  return nullptr;
}

void SeasonEventsTutorialController::PlaceGuide(EPlace place) {
  _place = place;
  _placed = false;
  TutorialArrow* arrow = _seasonEventButtonArrow.Get();
  Object* target = GuideTarget(place);
  if (!arrow || !target) return;
  _placed = true;
  // The tiers are drawn bottom up: the first one comes last so its arrow is not hidden under the tier above.
  if (place == EPlace::FirstFreeReward && target->Parent()) target->Parent()->SetAsLastSibling();
  // The HUD button stands near the screen's left edge: the arrow rests at its right, pointing left.
  View()->PlaceArrow(*arrow, *target,
                     place == EPlace::SeasonButton ? TutorialArrow::ESide::Right : TutorialArrow::ESide::Top);
}

void SeasonEventsTutorialController::Update() {
  // A panel of the season screen may still be loading when it is asked for; the arrow goes there once it is.
  if (!_placed && _seasonEventButtonArrow.Get()) PlaceGuide(_place);
}

void SeasonEventsTutorialController::StartEnterFirstEventGameStep() {
  _step = EStep::EnterFirstEventGame;
  if (IEventGameRoadLane* lane = RoadLane()) {
    _enterStep.push_back(lane->ButtonAdded().Subscribe(*this, &SeasonEventsTutorialController::OnAddButton));
    _enterStep.push_back(lane->ButtonRemoved().Subscribe(*this, &SeasonEventsTutorialController::OnRemoveButton));
    MarkFirstVehicle();
  }
  if (IEventGameEnterView* enter = EnterView()) {
    _enterStep.push_back(enter->EnterShown().Subscribe(*this, &SeasonEventsTutorialController::OnEnterViewShow));
    _enterStep.push_back(enter->EnterHidden().Subscribe(*this, &SeasonEventsTutorialController::OnEnterViewHide));
  }
  FollowSeason();
  if (_seasonEventView->IsVisible()) OnSeasonViewShow();
}

void SeasonEventsTutorialController::EndEnterFirstEventGameStep() {
  auto& prefs = GetEngine().Service<FrameworkContext>().Prefs();
  prefs.SetInt(Key, 1);
  prefs.Save();
  RemoveRoadArrow();
  for (auto& s : _enterStep) s.Remove();
  _enterStep.clear();
  _startPlaying.Remove();
  SeasonReward* first = FirstFreeReward();
  if (!first || first->Claimed()) {
    RemoveArrows();
    EndTutorial();
  } else {
    InitializeClaimRewardStep();
  }
}

void SeasonEventsTutorialController::InitializeClaimRewardStep() {
  _step = EStep::ClaimFirstReward;
  FollowSeason();
  if (_seasonEventView->IsVisible()) OnSeasonViewShow();
}

// Listens to the season now running for the step's end, so a season that follows another still finishes it.
void SeasonEventsTutorialController::FollowSeason() {
  _startPlaying.Remove();
  _claim.Remove();
  SeasonEvent* season = Season();
  if (!season) return;
  if (_step == EStep::EnterFirstEventGame) {
    _startPlaying =
        season->OnStartPlayingEventGame.Subscribe(*this, [this](EventGame&) { EndEnterFirstEventGameStep(); });
  } else if (_step == EStep::ClaimFirstReward) {
    SeasonReward* first = FirstFreeReward();
    if (first && first->Claimed()) {
      RemoveArrows();
      EndTutorial();
      return;
    }
    if (first)
      _claim = first->OnClaim.Subscribe(*this, [this] {
        RemoveArrows();
        EndTutorial();
      });
  }
}

void SeasonEventsTutorialController::OnSeasonChange() {
  FollowSeason();
  if (_step != EStep::Idle && !_seasonEventView->IsVisible()) PlaceGuide(EPlace::SeasonButton);
}

void SeasonEventsTutorialController::OnSeasonViewShow() {
  // A screen without a game panel leaves the arrow where it is.
  PlaceGuide(EnteredBefore() ? EPlace::FirstFreeReward : EPlace::FirstEventGamePanel);
}

void SeasonEventsTutorialController::OnSeasonViewHide() { PlaceGuide(EPlace::SeasonButton); }

void SeasonEventsTutorialController::OnEnterViewShow() { PlaceGuide(EPlace::PlayButton); }

void SeasonEventsTutorialController::OnEnterViewHide() {
  PlaceGuide(_seasonEventView->IsVisible() ? EPlace::FirstEventGamePanel : EPlace::SeasonButton);
}

void SeasonEventsTutorialController::OnAddButton(Object&) {
  if (!_currentRoadLaneButton.Get() && !_roadPending) MarkFirstVehicle();
}

void SeasonEventsTutorialController::OnRemoveButton(Object& button) {
  if (&button != _currentRoadLaneButton.Get()) return;
  RemoveRoadArrow();
  // The arrow goes on to the next vehicle, never with the one leaving.
  if (!EnteredBefore()) MarkFirstVehicle(&button);
}

void SeasonEventsTutorialController::MarkFirstVehicle(const Object* leaving) {
  IEventGameRoadLane* lane = RoadLane();
  if (!lane) return;
  Object* first = nullptr;
  for (Object* button : lane->ButtonObjects())
    if (button != leaving) {
      first = button;
      break;
    }
  if (!first) return;
  _currentRoadLaneButton.Reset(first);
  _roadPending = true;
  View()->CreateArrow(first, {0, 0, 0}, false, *this, [this](TutorialArrow* arrow) {
    if (!arrow) return;
    Object* target = _currentRoadLaneButton.Get();
    if (!_roadPending || !target) {
      if (TutorialsView* v = View()) v->RemoveArrow(arrow);
      return;
    }
    _roadPending = false;
    _roadLaneArrow.Reset(arrow);
    View()->PlaceArrow(*arrow, *target);
  });
}

void SeasonEventsTutorialController::RemoveRoadArrow() {
  _roadPending = false;
  _currentRoadLaneButton.Reset();
  TutorialArrow* arrow = _roadLaneArrow.Get();
  _roadLaneArrow.Reset();
  if (arrow)
    if (TutorialsView* view = View()) view->RemoveArrow(arrow);
}

void SeasonEventsTutorialController::RemoveArrows() {
  RemoveRoadArrow();
  _guidePending = false;
  TutorialArrow* arrow = _seasonEventButtonArrow.Get();
  _seasonEventButtonArrow.Reset();
  if (arrow)
    if (TutorialsView* view = View()) view->RemoveArrow(arrow);
}

void SeasonEventsTutorialController::EndTutorial() {
  _step = EStep::Idle;
  CompleteTutorial(false);
}

void SeasonEventsTutorialController::Terminate() {
  TutorialController::Terminate();
  for (auto& s : _always) s.Remove();
  _always.clear();
  for (auto& s : _enterStep) s.Remove();
  _enterStep.clear();
  _startPlaying.Remove();
  _claim.Remove();
}

}  // namespace bw
