// Filling the title, its buttons and its actions.
#include "runner/EndlessRunnerGameTitleScreen.h"

#include <optional>

#include "engine/routines/Routine.h"
#include "engine/scene/Engine.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/format/BigNumbersHelper.h"
#include "framework/format/Extensions.h"
#include "runner/EndlessRunnerController.h"
#include "runner/EndlessRunnerGameMissionPanel.h"
#include "runner/EndlessRunnerGameTitleView.h"
#include "runner/EndlessRunnerGameTittleBackground.h"

namespace bw {

// Runs the title screen between runs: it shows level, energy, season progress and missions, and
// offers one of start, retry or next level. Setup fills everything once, then keeps it current
// through a timer and two subscriptions. Starting pays the entry price, lands unfinished claims,
// hides the screen and only then starts the run through the controller. Closing lands the claims
// too and leaves through the host. Starting and closing share _actionTaken, so once either has
// gone through, further taps do nothing until Show clears it.
BW_COMPONENT(EndlessRunnerGameTitleScreen, "EndlessRunnerGameTitleScreen");

void EndlessRunnerGameTitleScreen::Describe(Fields& fields) {
  EndlessRunnerScreen::Describe(fields);
  fields.Required("_eventEnergyText", _eventEnergyText);
  fields.Required("_nextEnergyText", _nextEnergyText);
  fields.Required("_seasonProgressSlider", _seasonProgressSlider);
  fields.Required("_seasonProgressText", _seasonProgressText);
  fields.Required("_seasonNextLevelPanel", _seasonNextLevelPanel);
  fields.Required("_seasonNextLevelText", _seasonNextLevelText);
  fields.Required("_backgroundParent", _backgroundParent);
  fields.Required("_levelText", _levelText);
  fields.Required("_endlessRunnerGameMissionPanels", _endlessRunnerGameMissionPanels);
  fields.Required("_startButton", _startButton);
  fields.Required("_startCost", _startCost);
  fields.Required("_retryButton", _retryButton);
  fields.Required("_retryCost", _retryCost);
  fields.Required("_nextButton", _nextButton);
  fields("_duration", _duration);
  fields("_offset", _offset);
  fields("_distance", _distance);
  fields.Action("StartGame", [this] { StartGame(); });
  fields.Action("NextGameLevel", [this] { NextGameLevel(); });
  fields.Action("CloseEventGameScene", [this] { CloseEventGameScene(); });
}

EndlessRunnerController* EndlessRunnerGameTitleScreen::Controller() const {
  // The handle is tested beside the plain pointer, so a title view that has been destroyed gives
  // null here.
  return _contextOwner && _context ? _context->Controller() : nullptr;
}

void EndlessRunnerGameTitleScreen::Setup(EndlessRunnerGameTitleView& context) {
  _context = &context;
  _contextOwner.Reset(&context);
  EndlessRunnerController* controller = Controller();
  IEndlessRunnerHost* host = context.Host();
  if (!controller || !host) return;
  const std::string cost = "<sprite name=\"" + host->EnergyIconKey() + "\" tint=1> " +
                           std::to_string(controller->Settings().Model()._entryPrice);
  _startCost->SetText(cost);
  _retryCost->SetText(cost);
  UpdatePanel();
  // The wait for energy runs down without an event, so it is polled four times a second.
  GetEngine().Service<Routines>().Every(
      *this, 0.25, [this] { RefreshNextEnergy(); }, TimeKind::Real);
  // Stops at the shorter of the two lists, so a spare panel or a spare mission is left alone.
  for (size_t i = 0; i < _endlessRunnerGameMissionPanels.size() && i < controller->Missions().size(); ++i)
    if (auto* panel = _endlessRunnerGameMissionPanels[i].Get()) {
      panel->SetEffectPool(context.ProgressBurst());
      panel->Setup(*controller->Missions()[i]);
    }
  // Claiming the last mission is what makes the next-level button usable, so the buttons are
  // worked out again after a claim.
  controller->Settings().OnMissionClaim.Subscribe(*this, [this](double) { UpdateButtons(); });
  host->OnSeasonProgressChange.Subscribe(*this, [this] {
    UpdateLevelText();
    UpdateExperienceAmount();
  });
  const EndlessRunnerStylesheet& stylesheet = controller->Stylesheet();
  GetEngine().Service<AssetsHelper>().Instantiate<EndlessRunnerGameTittleBackground>(
      *this, stylesheet.TitleScreen(), _backgroundParent.Get(), [this](EndlessRunnerGameTittleBackground* background) {
        // The load answers later, so the background is set up here and not in the code after the
        // request.
        if (!background || !_context) return;
        _background.Reset(background);
        background->Setup(*_context);
      });
}

void EndlessRunnerGameTitleScreen::OnDestroy() {
  // The background was instantiated through AssetsHelper and is handed back the same way. It is
  // absent if its load never finished.
  if (auto* background = _background.Get())
    GetEngine().Service<AssetsHelper>().ReleaseInstance(&background->GetObject());
}

void EndlessRunnerGameTitleScreen::UpdatePanel() {
  EndlessRunnerController* controller = Controller();
  if (!controller) return;
  // Levels count from 0 in the controller and from 1 on screen, so level 0 reads 1.
  _levelText->SetParameter("LEVEL_VALUE", std::to_string(controller->Level() + 1));
  UpdateButtons();
  UpdateLevelText();
  UpdateExperienceAmount();
  UpdateEnergyText();
  RefreshNextEnergy();
}

void EndlessRunnerGameTitleScreen::UpdateButtons() {
  EndlessRunnerController* controller = Controller();
  IEndlessRunnerHost* host = _context ? _context->Host() : nullptr;
  if (!controller || !host) return;
  // All three are switched off first, so that exactly one is on at the end whatever was showing
  // before.
  _startButton->GetObject().SetActive(false);
  _retryButton->GetObject().SetActive(false);
  _nextButton->GetObject().SetActive(false);
  if (controller->AllMissionsComplete()) {
    _nextButton->GetObject().SetActive(true);
    // Complete and claimed are separate: with three missions complete and two claimed, the button
    // is visible but cannot be tapped yet.
    _nextButton->SetInteractable(controller->AllMissionsClaimed());
    return;
  }
  Button& play = controller->CurrentEndlessRunnerState() == EEndlessRunnerState::End ? *_retryButton : *_startButton;
  play.GetObject().SetActive(true);
  // Energy equal to the price is enough: with a price of 5, exactly 5 enables the button and 4.9
  // does not.
  play.SetInteractable(host->Energy() >= controller->Settings().Model()._entryPrice);
}

void EndlessRunnerGameTitleScreen::UpdateLevelText() {
  if (IEndlessRunnerHost* host = _context ? _context->Host() : nullptr)
    _seasonNextLevelText->SetText(std::to_string(host->SeasonLevel()));
}

void EndlessRunnerGameTitleScreen::UpdateExperienceAmount() {
  IEndlessRunnerHost* host = _context ? _context->Host() : nullptr;
  if (!host) return;
  const double e = host->NotUsedExperience(), c = host->NextLevelCost();
  if (host->SeasonMaxLevel()) {
    _seasonProgressText->SetText("MAX");
    _seasonNextLevelPanel->SetActive(false);
  } else {
    _seasonNextLevelPanel->SetActive(true);
    _seasonProgressText->SetText(BigNumbersHelper::FormatFixed(e, "F0") + "/" + BigNumbersHelper::FormatFixed(c, "F0"));
  }
  // Experience of 30 against a cost of 120 sets the slider to 0.25. A cost of 0 would divide by
  // zero, so the bar is shown full instead.
  _seasonProgressSlider->SetValue(c > 0 ? static_cast<float>(e / c) : 1.f);
}

void EndlessRunnerGameTitleScreen::UpdateEnergyText() {
  IEndlessRunnerHost* host = _context ? _context->Host() : nullptr;
  if (!host) return;
  _eventEnergyText->SetText("<sprite name=" + host->EnergyIconKey() + "> " +
                            BigNumbersHelper::FormatFixed(host->Energy(), "F0") + "/" +
                            BigNumbersHelper::FormatFixed(host->MaxEnergy(), "F0"));
}

void EndlessRunnerGameTitleScreen::RefreshNextEnergy() {
  EndlessRunnerController* controller = Controller();
  IEndlessRunnerHost* host = _context ? _context->Host() : nullptr;
  if (!controller || !host) return;
  // No wait is asked for once the season has ended. An empty answer becomes 0 seconds below, which
  // hides the countdown.
  const std::optional<double> wait =
      host->SeasonEnded() ? std::nullopt : host->SecondsUntilEnergy(controller->Settings().Model()._entryPrice);
  const double seconds = wait.value_or(0);
  const bool waiting = seconds > 0;
  // Acts on the change from waiting to not waiting, so the buttons and the energy text are
  // refreshed once when the price becomes affordable and not at every tick.
  if (_waitingForEnergy && !waiting) {
    UpdateButtons();
    UpdateEnergyText();
  }
  // Stored after the comparison above, which needs the value from the previous call.
  _waitingForEnergy = waiting;
  _nextEnergyText->GetObject().SetActive(waiting);
  if (waiting) _nextEnergyText->SetParameter("TIME", BigNumbersHelper::FormatAsTime(seconds, true, "{0:0.#}"));
}

bool EndlessRunnerGameTitleScreen::Show() {
  // A screen already visible keeps its _actionTaken, so a repeated Show cannot reopen the buttons
  // after a start has been paid for.
  if (_isVisible) return false;
  _actionTaken = false;
  return EndlessRunnerScreen::Show();
}

void EndlessRunnerGameTitleScreen::Hide() {
  // The controller may go while the screen is hiding, so the callback holds a handle and checks it
  // before starting the run.
  Handle<EndlessRunnerController> controller(Controller());
  HideThen([this, controller] {
    StopBackground();
    if (EndlessRunnerController* c = controller.Get()) c->StartGame();
  });
}

void EndlessRunnerGameTitleScreen::StopBackground() {
  if (auto* background = _background.Get()) background->Dispose();
}

void EndlessRunnerGameTitleScreen::StartGame() {
  EndlessRunnerController* controller = Controller();
  IEndlessRunnerHost* host = _context ? _context->Host() : nullptr;
  if (_actionTaken || !_isVisible || !controller || !host) return;
  // The button's state can be out of date by the time of the tap, so the host decides. On a
  // refusal the buttons are worked out again and the screen stays usable, because _actionTaken is
  // not set yet.
  if (!host->SpendEnergy(controller->Settings().Model()._entryPrice)) {
    UpdateButtons();
    return;
  }
  _actionTaken = true;
  FlushClaims();
  Hide();
}

void EndlessRunnerGameTitleScreen::FlushClaims() {
  // A reward still flying is added before the panels go, so no tapped claim is lost.
  for (auto& panel : _endlessRunnerGameMissionPanels)
    if (panel) panel->FlushClaim();
}

void EndlessRunnerGameTitleScreen::NextGameLevel() {
  EndlessRunnerController* controller = Controller();
  if (_actionTaken || !_isVisible || !controller || !controller->AllMissionsClaimed()) return;
  // The level changes before the animation, so the callbacks below find the new missions in the
  // controller.
  controller->NextLevel();
  auto& tweens = GetEngine().Service<Tweens>();
  // Keeps the button from being tapped again during the animation. UpdatePanel sets the buttons
  // afresh when the sequence completes.
  _nextButton->SetInteractable(false);
  Sequence& sequence = tweens.NewSequence(*this);
  for (size_t i = 0; i < _endlessRunnerGameMissionPanels.size(); ++i) {
    EndlessRunnerGameMissionPanel* panel = _endlessRunnerGameMissionPanels[i].Get();
    if (!panel) continue;
    Object& object = panel->GetObject();
    // The panels move one after another. With an offset of 0.1 and a duration of 0.3, panel 2
    // starts at 0.2, changes its mission at 0.5 and is back at 0.8.
    const float at = _offset * static_cast<float>(i);
    // The resting position is read before any tween runs, as the later steps return the panel to
    // it.
    const float x = object.Position().x;
    sequence.Insert(at, tweens.MoveX(object, x + _distance, _duration).SetEase(Ease::InQuad));
    Handle<EndlessRunnerGameMissionPanel> target(panel);
    Handle<EndlessRunnerController> owner(controller);
    sequence.InsertCallback(_duration + at, [target, owner, x, i, this] {
      EndlessRunnerGameMissionPanel* p = target.Get();
      EndlessRunnerController* c = owner.Get();
      if (!p || !c) return;
      // The panel has slid out to one side and jumps to the other before it returns. With x = 0
      // and a distance of 10 it goes to 10, jumps to -10 and slides back to 0, showing the new
      // mission on the way in.
      TransformExtensions::SetPositionX(p->GetObject(), x - _distance);
      p->Setup(*c->Missions().at(i));
    });
    sequence.Insert(_duration + at, tweens.MoveX(object, x, _duration).SetEase(Ease::OutQuad));
  }
  sequence.OnComplete([this] { UpdatePanel(); });
}

void EndlessRunnerGameTitleScreen::CloseEventGameScene() {
  IEndlessRunnerHost* host = _context ? _context->Host() : nullptr;
  if (_actionTaken || !host) return;
  // Set before Leave, so a start tapped while the screen is closing spends no energy.
  _actionTaken = true;
  // Pending claims land before the host leaves, while the season's progress can still be added to
  // from this visit.
  FlushClaims();
  StopBackground();
  host->Leave();
}

}  // namespace bw
