// The run's header.
#include "runner/EndlessRunnerHeaderView.h"

#include <charconv>

#include "engine/scene/Engine.h"
#include "engine/tween/Tween.h"
#include "framework/assets/AssetsHelper.h"
#include "runner/EndlessRunnerAudioController.h"
#include "runner/EndlessRunnerController.h"

namespace bw {

// Keeps the run's three labels in step with the controller: the distance and the two item counts,
// each against its mission's goal. Initialize subscribes to the controller, both item missions and
// the settings, and every event leads to one of two setters that rebuild a label's text in a
// shared buffer. The controller is looked up anew each time, and a null one skips the work.
// OnDestroy takes the subscriptions back.
BW_COMPONENT(EndlessRunnerHeaderView, "EndlessRunnerHeaderView");

namespace {
void AppendNumber(std::string& out, double value) {
  // The shortest form that reads back as the same double takes at most 24 characters, so 32 are
  // enough. No terminator is written, hence the append up to end.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec == std::errc()) out.append(buffer, end);
}
}  // namespace

void EndlessRunnerHeaderView::Describe(Fields& fields) {
  fields.Required("_commonItemIcon", _commonItemIcon);
  fields.Required("_commonItemText", _commonItemText);
  fields.Required("_rareItemIcon", _rareItemIcon);
  fields.Required("_rareItemText", _rareItemText);
  fields.Required("_distanceIcon", _distanceIcon);
  fields.Required("_currentDistanceText", _currentDistanceText);
  fields.Action("Pause", [this] { Pause(); });
}

EndlessRunnerController* EndlessRunnerHeaderView::Controller() const {
  return _endlessRunnerSettings ? _endlessRunnerSettings->Controller() : nullptr;
}

void EndlessRunnerHeaderView::Initialize(EndlessRunnerSettings& settings) {
  _endlessRunnerSettings = &settings;
  // Clearing a string keeps its capacity in practice, so the setters can reuse this room on every
  // change.
  _buffer.reserve(64);
  // A run's distance may reach many digits past its goal: its label takes that room before the run.
  _currentDistanceText->ReserveCharacters(32);
  const EndlessRunnerModel& model = settings.Model();
  auto& helper = GetEngine().Service<AssetsHelper>();
  helper.SetSprite(*this, model._commonItem + "Icon", _commonItemIcon.Get());
  helper.SetSprite(*this, model._rareItem + "Icon", _rareItemIcon.Get());
  helper.SetSprite(*this, EndlessRunnerStylesheet::Icon() + model._player, _distanceIcon.Get());
  EndlessRunnerController* controller = Controller();
  if (!controller) return;
  // A new run redraws everything without a pulse, since no item has just been picked up.
  controller->OnStartGame.Subscribe(*this, [this] {
    EndlessRunnerController* c = Controller();
    if (!c) return;
    SetDistanceText();
    SetItemText(*_commonItemText, *_commonItemIcon, c->CommonItemMission(), false);
    SetItemText(*_rareItemText, *_rareItemIcon, c->RareItemMission(), false);
  });
  controller->OnDistanceChange.Subscribe(*this, [this] { SetDistanceText(); });
  // Only a rise makes the icon pulse; a drop, such as a count going back to zero, just redraws the
  // label.
  controller->CommonItemMission().OnChangeValue.Subscribe(*this, [this](double change) {
    if (EndlessRunnerController* c = Controller())
      SetItemText(*_commonItemText, *_commonItemIcon, c->CommonItemMission(), change > 0);
  });
  controller->RareItemMission().OnChangeValue.Subscribe(*this, [this](double change) {
    if (EndlessRunnerController* c = Controller())
      SetItemText(*_rareItemText, *_rareItemIcon, c->RareItemMission(), change > 0);
  });
  settings.OnMissionComplete.Subscribe(*this, [this](EndlessRunnerMission&) {
    if (auto* audio = EndlessRunnerAudioController::Instance(GetEngine())) audio->PlayMissionCompleteSfx();
  });
  // The events above fire only on later changes, so the labels get their first values here.
  SetDistanceText();
  SetItemText(*_commonItemText, *_commonItemIcon, controller->CommonItemMission(), false);
  SetItemText(*_rareItemText, *_rareItemIcon, controller->RareItemMission(), false);
}

void EndlessRunnerHeaderView::OnDestroy() {
  // Without settings Initialize never ran, and there is nothing to unsubscribe.
  if (!_endlessRunnerSettings) return;
  _endlessRunnerSettings->OnMissionComplete.UnsubscribeAll(this);
  if (EndlessRunnerController* controller = Controller()) {
    controller->OnStartGame.UnsubscribeAll(this);
    controller->OnDistanceChange.UnsubscribeAll(this);
    controller->CommonItemMission().OnChangeValue.UnsubscribeAll(this);
    controller->RareItemMission().OnChangeValue.UnsubscribeAll(this);
  }
}

void EndlessRunnerHeaderView::SetDistanceText() {
  EndlessRunnerController* controller = Controller();
  if (!controller) return;
  // At distance 12 with a goal of 500 the buffer ends up as "12m./500m.".
  _buffer.clear();
  AppendNumber(_buffer, controller->Distance());
  _buffer += "m./";
  AppendNumber(_buffer, controller->DistanceMission().ConditionValue());
  _buffer += "m.";
  // An unchanged text is not set again, which spares the label needless work when the event brings
  // no visible change.
  if (_currentDistanceText->GetText() != _buffer) _currentDistanceText->SetText(_buffer);
}

void EndlessRunnerHeaderView::SetItemText(Text& text, Image& icon, const EndlessRunnerMission& mission, bool pulse) {
  // Room for the count at its goal and a digit past it, taken before the run, so counting up never grows the label.
  _buffer.clear();
  AppendNumber(_buffer, mission.ConditionValue());
  // A goal of 50 has two characters, so this reserves six: enough for "50/50" and also for
  // "100/50".
  text.ReserveCharacters(2 * _buffer.size() + 2);
  _buffer.clear();
  AppendNumber(_buffer, mission.CurrentValue());
  _buffer += "/";
  AppendNumber(_buffer, mission.ConditionValue());
  text.SetText(_buffer);
  if (!pulse) return;
  auto& tweens = GetEngine().Service<Tweens>();
  Object& target = icon.GetObject();
  // Items can come faster than a pulse lasts. The running one is finished and the scale put back
  // to 1 first, so that the new pulse starts from the normal size and returns to it instead of
  // growing from a half-scaled icon.
  tweens.Complete(&target);
  target.SetLocalScale({1, 1});
  tweens.Scale(target, 1.3f, 0.1f).SetEase(Ease::OutSine).SetLoops(2, LoopType::Yoyo);
}

void EndlessRunnerHeaderView::Pause() {
  EndlessRunnerController* controller = Controller();
  // Only during a run: a pause over the crash or the win would be undone by the run's end.
  if (controller && controller->CanMove()) controller->PauseGame();
}

}  // namespace bw
