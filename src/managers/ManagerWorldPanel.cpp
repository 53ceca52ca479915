// The world panel's binding to its line and its manager, the icon cycle, the ring and the use button.
#include "managers/ManagerWorldPanel.h"

#include "managers/GeneratorManagersController.h"
#include "managers/GeneratorManagersModule.h"
#include "managers/ManagerAssignView.h"
#include "managers/ManagerSkillEffect.h"
#include "presentation/audio/GameAudioController.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"
#include "production/lines/MergeableGeneratorController.h"

namespace bw {

namespace {
// The view model of a line action, or none for a kind the stylesheet does not name.
IActionViewModel* ViewModelOf(ActionViewModelStylesheet* sheet, IActionController& action) {
  // Checked before GetViewModel because that returns a reference; SetManager hides the icon on
  // null.
  return sheet && sheet->HasViewModel(action) ? &sheet->GetViewModel(action) : nullptr;
}
}  // namespace

BW_COMPONENT(ManagerWorldPanel, "ManagerWorldPanel");

using State = GeneratorManagerController::EManagerState;

namespace {
// An empty type whose only use is to name this event among the engine's class events.
struct InteractWithActiveSkillButtonEvent {};
}  // namespace
Event<GeneratorManagerController&>& ManagerWorldPanel::OnInteractWithActiveSkillButton(Engine& engine) {
  return engine.ClassEvent<InteractWithActiveSkillButtonEvent, GeneratorManagerController&>();
}

void ManagerWorldPanel::Describe(Fields& f) {
  f.Required("_button", _button);
  f.Required("_passiveSkillPanel", _passiveSkillPanel);
  f.Required("_activeSkillPanel", _activeSkillPanel);
  f.Required("_progressButton", _progressButton);
  f("_skillIcons", _skillIcons);
  f.Required("_progressFill", _progressFill);
  f.Required("_actionViewModelStylesheet", _actionViewModelStylesheet);
  f.Required("_unassignedIcon", _unassignedIcon);
  f.Required("_managerParent", _managerParent);
  f.Required("_managerAssignView", _managerAssignView);
  f.Required("_mergeableGeneratorModel", _mergeableGeneratorModel);
  f.Required("_openScreenButton", _openScreenButton);
  f.Required("_panel", _panel);
  f.Required("_buttonShine", _buttonShine);
  f("_fadeTime", _fadeTime);
  f("_idleIconDuration", _idleIconDuration);
  f.Action("UseSkill", [this] { UseSkill(); });
  f.Action("ShowManagerAssignView", [this] { ShowManagerAssignView(); });
}

Engine* ManagerWorldPanel::EngineOrNull() const { return &GetEngine(); }

void ManagerWorldPanel::Start() {
  auto* view = _managerAssignView.Get();
  // The module is reached through the assignment view; without either, the panel never binds.
  // Otherwise binding waits for the module and then, in WhenModuleReady, for the line to unlock.
  auto* module = view ? view->ManagersModule() : nullptr;
  _generatorManagersModule.Reset(module);
  if (!module) return;
  module->WhenInitialized(*this, _initialize, [this] { WhenModuleReady(); });
}

void ManagerWorldPanel::WhenModuleReady() {
  auto* model = _mergeableGeneratorModel.Get();
  auto* line = model ? model->Controller() : nullptr;
  if (!line) return;
  if (line->Unlocked()) {
    Bind();
    return;
  }
  _panel->SetActive(false);
  // One-shot: the subscription drops itself before Bind, so an unlock binds the panel only once.
  _unlock = line->OnUnlock.Subscribe(*this, [this] {
    _unlock.Remove();
    Bind();
  });
}

void ManagerWorldPanel::Bind() {
  auto* module = _generatorManagersModule.Get();
  auto* managers = module ? module->Controller() : nullptr;
  if (!managers) return;
  _panel->SetActive(true);
  // The change event tells only of later assignments, so a manager already on this line is looked
  // up here. The first match is shown, and none found leaves the empty seat.
  GeneratorManagerController* shown = nullptr;
  for (auto* manager : managers->Managers())
    if (manager->CurrentGenerator() == _mergeableGeneratorModel.Get()) {
      shown = manager;
      break;
    }
  SetManager(shown);
  _assigned = managers->OnManagerAssignedGeneratorChange.Subscribe(*this, &ManagerWorldPanel::OnAssignedChange);
}

// A manager arriving on this line replaces whoever is shown. Failing that, if the shown manager
// has gone to another line or to none, the seat is emptied. Changes that concern neither this line
// nor the shown manager are ignored.
void ManagerWorldPanel::OnAssignedChange(GeneratorManagerController& manager, MergeableGeneratorModel* line) {
  if (line && line == _mergeableGeneratorModel.Get()) {
    // The null call releases the earlier manager's loads and figure, which the call with a manager
    // does not do by itself.
    SetManager(nullptr);
    SetManager(&manager);
  } else if (&manager == _generatorManagerController.Get()) {
    SetManager(nullptr);
  }
}

// With a manager, fills the panel and adds to _loads; with null, gives all of that back and shows
// the empty seat. A manager may therefore be set only on an empty panel.
void ManagerWorldPanel::SetManager(GeneratorManagerController* manager) {
  // The first fade goes too, since its completion would start a new icon loop for the old manager.
  _firstFade.Kill();
  _sequence.Kill();
  auto& assets = GetEngine().Service<AssetsHelper>();
  if (manager) {
    _generatorManagerController.Reset(manager);
    const bool passive = manager->Model().Passive();
    if (_activeSkillPanel) _activeSkillPanel->SetActive(!passive);
    if (_passiveSkillPanel) _passiveSkillPanel->SetActive(passive);
    if (_button) _button->SetActive(true);
    if (_unassignedIcon) _unassignedIcon->GetObject().SetActive(false);
    // Icon keys are asked for at level 1 or above, so a manager at level 0 uses the keys of level
    // 1.
    const double level = manager->CurrentLevel() >= 1 ? manager->CurrentLevel() : 1;
    std::vector<IActionController*> actions;
    if (auto* mechanic = manager->ActionController())
      for (auto& action : mechanic->ActionControllers()) actions.push_back(action.get());
    const std::string group = manager->Model().Group() ? manager->Model().Group()->Key() : std::string();
    size_t shownIcons = 0;
    for (size_t i = 0; i < _skillIcons.size(); ++i) {
      Image* icon = _skillIcons[i].Get();
      if (!icon) continue;
      // Icon i stands for action i; a slot with no action or no view model is hidden.
      auto* viewModel = i < actions.size() ? ViewModelOf(_actionViewModelStylesheet.Get(), *actions[i]) : nullptr;
      if (!viewModel) {
        icon->GetObject().SetActive(false);
        continue;
      }
      ++shownIcons;
      icon->GetObject().SetActive(true);
      _loads.push_back(assets.SetSprite(*this, group + "_" + viewModel->GetIconKey(*actions[i], {level}), icon,
                                        SetSpriteDisableMode::WholeObject));
      Color c = icon->GetColor();
      c.a = i == 0 ? 1.f : 0.f;
      icon->SetColor(c);
    }
    // A single icon just stays lit. With more, icon 0 starts opaque and is faded out once, so that
    // the repeating sequence can begin each icon from transparent. At the default times an icon
    // takes 0.6 in, 0.2 held and 0.6 out, 1.4 in all, and two icons make a round of 2.8.
    if (shownIcons >= 2) {
      auto& tweens = GetEngine().Service<Tweens>();
      _firstFade = tweens.Fade(*_skillIcons[0], 0, _fadeTime).OnComplete([this, shownIcons] {
        auto& sequence = GetEngine().Service<Tweens>().NewSequence(*this);
        for (size_t i = 0; i < shownIcons; ++i) {
          Image* icon = _skillIcons[i].Get();
          if (!icon) continue;
          sequence.Append(GetEngine().Service<Tweens>().Fade(*icon, 1, _fadeTime));
          sequence.AppendInterval(_idleIconDuration);
          sequence.Append(GetEngine().Service<Tweens>().Fade(*icon, 0, _fadeTime));
        }
        sequence.SetLoops(-1);
        _sequence = sequence;
      });
    }
    if (!passive) {
      // The ring and the button are set from the current state at once; the subscription covers
      // what follows.
      UpdateProgress();
      _state = manager->OnStateChange.Subscribe(*this, &ManagerWorldPanel::OnStateChange);
      UpdateButtonInteractable(manager->State());
    }
    auto handle = Handle<GeneratorManagerController>(manager);
    _loads.push_back(assets.Instantiate<ManagerSkillEffect>(
        *this, manager->Model().Key(), _managerParent.Get(), [this, handle](ManagerSkillEffect* effect) {
          _skillEffect.Reset(effect);
          if (!effect) return;
          // The state is read when the delayed step runs, not when the load began, and through
          // handles, as the manager or the figure may be gone by then.
          GetEngine().Service<Routines>().Delay(*this, 0, [this, handle] {
            if (auto* shown = handle.Get(); shown && _skillEffect)
              _skillEffect->SetSkillActive(shown->State() == State::Active);
          });
        }));
    return;
  }
  // Late arrivals of an earlier manager are cancelled, and what arrived is released.
  for (auto& load : _loads) {
    if (!load) continue;
    // The figure is an instance and the icons are plain assets, and each kind has its own release
    // call, so the result's type decides.
    if (dynamic_cast<ManagerSkillEffect*>(load->Result())) {
      assets.ReleaseInstanceFromOperation(load);
    } else {
      assets.ReleaseObjectFromOperation(load);
    }
  }
  _loads.clear();
  _skillEffect.Reset();
  if (_unassignedIcon) _unassignedIcon->GetObject().SetActive(true);
  if (_button) _button->SetActive(false);
  if (_activeSkillPanel) _activeSkillPanel->SetActive(false);
  if (_passiveSkillPanel) _passiveSkillPanel->SetActive(false);
  _state.Remove();
  _generatorManagerController.Reset();
}

void ManagerWorldPanel::UpdateButtonInteractable(State state) {
  const bool available = state == State::Available;
  if (_progressButton) _progressButton->SetInteractable(available);
  if (_buttonShine) {
    if (available) {
      // A shine already running is left alone, so a repeated call does not restart it.
      if (!_buttonShine->IsPlaying()) _buttonShine->Play();
    } else {
      _buttonShine->Stop();
    }
  }
}

void ManagerWorldPanel::OnStateChange(GeneratorManagerController&, State state) {
  if (state == State::None) return;
  UpdateButtonInteractable(state);
  if (_skillEffect) _skillEffect->SetSkillActive(state == State::Active);
  _progressFill->GetObject().SetActive(true);
  // The fill for cooldown and active is left to the per-frame update.
  if (state == State::Available) _progressFill->SetFillAmount(1);
}

void ManagerWorldPanel::UpdateProgress() {
  auto* manager = _generatorManagerController.Get();
  if (!manager || manager->Model().Passive() || !_progressFill || !_progressFill->GetObject().ActiveInHierarchy())
    return;
  // An end time of 0 counts as a full part and avoids the division. With 5 of 20 left the part is
  // 0.25: a cooldown ring shows 0.25 and shrinks, an active one shows 0.75 and grows.
  const float end = manager->CurrentEndTime();
  const float part = end > 0 ? manager->RemainingTime() / end : 1;
  switch (manager->State()) {
    case State::Cooldown:
      _progressFill->SetFillAmount(part);
      break;
    case State::Active:
      _progressFill->SetFillAmount(1 - part);
      break;
    default:
      _progressFill->SetFillAmount(1);
      break;
  }
}

void ManagerWorldPanel::Update() { UpdateProgress(); }

void ManagerWorldPanel::UseSkill() {
  auto* manager = _generatorManagerController.Get();
  if (!manager) return;
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayManagerActiveSfx();
  // Raised before Active is called, so listeners see the manager as it was before the skill was
  // used.
  OnInteractWithActiveSkillButton(GetEngine()).Raise(*manager);
  manager->Active();
}

void ManagerWorldPanel::ShowManagerAssignView() {
  auto* model = _mergeableGeneratorModel.Get();
  auto* line = model ? model->Controller() : nullptr;
  if (line) _managerAssignView->Show(*line);
}

void ManagerWorldPanel::OnDestroy() {
  // Clearing the manager kills the icon tweens, releases the loads and drops the state
  // subscription; the three subscriptions left belong to the panel itself.
  SetManager(nullptr);
  _initialize.Remove();
  _unlock.Remove();
  _assigned.Remove();
}

}  // namespace bw
