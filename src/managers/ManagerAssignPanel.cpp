// An assignment row: its set-up, its following of the manager, its buttons and the shared press lock.
#include "managers/ManagerAssignPanel.h"

#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "framework/format/BigNumbersHelper.h"
#include "managers/ManagerInfoView.h"
#include "managers/ManagerPanelSmall.h"
#include "presentation/audio/GameAudioController.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"
#include "production/lines/MergeableGeneratorController.h"
#include "production/module/MergeableGeneratorsController.h"

namespace bw {

namespace {
// The view model of a line action, or none for a kind the stylesheet does not name.
IActionViewModel* ViewModelOf(ActionViewModelStylesheet* sheet, IActionController& action) {
  // A null result covers both a missing sheet and an unknown kind. The HasViewModel test comes
  // first, so GetViewModel is asked only for kinds the sheet has.
  return sheet && sheet->HasViewModel(action) ? &sheet->GetViewModel(action) : nullptr;
}
}  // namespace

BW_COMPONENT(ManagerAssignPanelStat, "ManagerAssignPanelStat");
BW_COMPONENT(ManagerAssignPanel, "ManagerAssignPanel");

// One flag for the whole class: a press on one row holds back presses on the others too. Setup of
// a row sets it to true again.
bool ManagerAssignPanel::_enabledButton = true;

// Binds this line to one action of the manager. The action is kept as a plain pointer and read
// again by each SetLevel, so it must live as long as levels are set here.
void ManagerAssignPanelStat::Setup(IActionController& action, GeneratorManagerController& manager,
                                   ActionViewModelStylesheet& sheet) {
  // A row can be set up again with the same lines. The earlier icon load is released here, before
  // _iconLoad is overwritten and the only hold on it is gone.
  Dispose();
  _action = &action;
  _viewModel = ViewModelOf(&sheet, action);
  // Level 0 is shown as level 1, so a manager not yet levelled up previews its first effect
  // instead of an effect for level 0.
  const int level = manager.CurrentLevel() >= 1 ? manager.CurrentLevel() : 1;
  const std::string group = manager.Model().Group() ? manager.Model().Group()->Key() : std::string();
  // The icon name joins the group key and the view model's icon key: a group "Grill" with icon key
  // "Speed" asks for "Grill_Speed". Without a view model neither icon nor text is touched.
  if (_viewModel)
    _iconLoad = GetEngine().Service<AssetsHelper>().SetSprite(
        *this, group + "_" + _viewModel->GetIconKey(action, {double(level)}), _image.Get(),
        SetSpriteDisableMode::WholeObject);
  SetLevel(level);
  _setup = true;
}

// Takes the level as given, so callers raise it to at least 1 first. Before Setup, or for an
// action without a view model, it does nothing.
void ManagerAssignPanelStat::SetLevel(int level) {
  if (_viewModel && _action) _effectText->SetText(_viewModel->GetEffectText(*_action, {double(level)}));
}

// Can be called repeatedly: _setup lets the release run once for each Setup, and a line that was
// never set up has nothing to release.
void ManagerAssignPanelStat::Dispose() {
  if (_setup) GetEngine().Service<AssetsHelper>().ReleaseObjectFromOperation(_iconLoad);
  _iconLoad.reset();
  _setup = false;
}

void ManagerAssignPanel::Describe(Fields& f) {
  f.Required("_managerPanelSlot", _managerPanelSlot);
  f.Required("_nameText", _nameText);
  f.Required("_effectDurationText", _effectDurationText);
  f.Required("_assignButton", _assignButton);
  f.Required("_unassignButton", _unassignButton);
  f.Required("_actionViewModelStylesheet", _actionViewModelStylesheet);
  f("_statPanels", _statPanels);
  f.Action("Assign", [this] { Assign(); });
  f.Action("Unassign", [this] { Unassign(); });
  f.Action("ShowManagerInfo", [this] { ShowManagerInfo(); });
}

// The handles are stored first because RefreshTime, Sync and the language handler read the manager
// and line through them. Sync comes last and subscribes only if the row is not following yet, so a
// row that is set up again should be unsynced before.
void ManagerAssignPanel::Setup(ManagerInfoView* info, GeneratorManagerController& manager,
                               MergeableGeneratorController& line) {
  _generator.Reset(&line);
  _managerInfoView.Reset(info);
  _generatorManagerController.Reset(&manager);
  _nameText->SetText(manager.Model().Name(GetEngine()));
  // The texts set here follow a change of language while the screen is open.
  _language.Remove();
  // The manager is looked up through the handle on each change of language, as it may be gone by
  // then. This subscription is separate from those of Sync, so an unsynced row still changes its
  // language.
  _language = GetEngine().Service<Localization>().OnLanguageChanged.Subscribe(*this, [this](const std::string&) {
    auto* current = _generatorManagerController.Get();
    if (!current) return;
    _nameText->SetText(current->Model().Name(GetEngine()));
    RefreshTime();
    for (auto& stat : _statPanels)
      if (stat && stat->GetObject().ActiveSelf()) stat->SetLevel(std::max(current->CurrentLevel(), 1));
  });
  _enabledButton = true;
  std::vector<IActionController*> actions;
  // A manager without an action controller leaves the list empty, which hides every skill line
  // below.
  if (auto* mechanic = manager.ActionController())
    for (auto& action : mechanic->ActionControllers()) actions.push_back(action.get());
  // Lines and actions are paired by index. With three lines and two actions the third line is
  // hidden; with four actions the fourth has no line and is not shown.
  for (size_t i = 0; i < _statPanels.size(); ++i) {
    auto* stat = _statPanels[i].Get();
    if (!stat) continue;
    const bool shown = i < actions.size();
    // The active flag is also the filter used later: level and language changes update only lines
    // that are active.
    stat->GetObject().SetActive(shown);
    if (shown && _actionViewModelStylesheet) stat->Setup(*actions[i], manager, *_actionViewModelStylesheet.Get());
  }
  RefreshTime();
  const std::string card = manager.Model().Rarity() ? manager.Model().Rarity()->SmallCardAddress() : std::string();
  // The card may arrive after the manager is gone, so the callback holds a handle and tests it
  // before use.
  auto handle = Handle<GeneratorManagerController>(&manager);
  _cardLoad = GetEngine().Service<AssetsHelper>().Instantiate<ManagerPanelSmall>(
      *this, card, _managerPanelSlot.Get(), [this, handle](ManagerPanelSmall* card) {
        if (!card || !handle) return;
        _managerPanelSmall.Reset(card);
        Object& o = card->GetObject();
        // Anchors at opposite corners with no size difference and no offset make the card fill its
        // slot, whatever the slot's size.
        o.SetAnchors({0, 0}, {1, 1});
        o.SetSizeDelta({0, 0});
        o.SetAnchoredPosition({0, 0});
        card->Setup(*handle.Get(), false);
        // A card that arrives after the row began to follow was missed by Sync, so it is synced
        // here. Sync itself covers the card that is already there.
        if (_sync && !card->Synced()) card->Sync();
      });
  Sync();
}

// A passive manager shows the translated word for "always" in place of a time. The value is then
// set into the translated sentence as its parameter "0", so word order stays with the translation.
void ManagerAssignPanel::RefreshTime() {
  auto* manager = _generatorManagerController.Get();
  if (!manager || !_effectDurationText) return;
  auto& l = GetEngine().Service<Localization>();
  const std::string value = manager->Model().Passive() ? "<style=Strong>" + l.Translate("Modal_Always") + "</style>"
                                                       : BigNumbersHelper::FormatAsTime(manager->ActiveTime(), true,
                                                                                        "{0:0.#}", "s", "m", "h", "d");
  _effectDurationText->SetText(
      l.Translate("GeneratorManager_SkillActiveTime_Description", TermParameters().Set("0", value)));
}

// Starts following the manager. A second call without Unsync is logged and refused, which keeps
// the row from subscribing twice. Without a manager it returns with _sync still false, so a later
// call can succeed.
void ManagerAssignPanel::Sync() {
  if (_sync) {
    Log::Error("ManagerAssignPanel", "Tried to subscribe to events multiple times");
    return;
  }
  auto* manager = _generatorManagerController.Get();
  if (!manager) return;
  _level = manager->OnLevelChange.Subscribe(*this, &ManagerAssignPanel::OnLevelChange);
  _assigned = manager->OnAssignedGeneratorChange.Subscribe(
      *this, [this](GeneratorManagerController&, MergeableGeneratorModel* line) { CheckGenerator(line); });
  // The subscription reports only later changes, so the present assignment is read once here to
  // set the buttons.
  CheckGenerator(manager->CurrentGenerator());
  // What changed while the row was not following shows now: level, time and skill lines.
  OnLevelChange(*manager, manager->CurrentLevel());
  _sync = true;
  if (auto* card = _managerPanelSmall.Get(); card && !card->Synced()) card->Sync();
}

// Stops following but keeps the manager, the line and the language subscription, so a later Sync
// can resume and catch up. Calls on a row that is not following do nothing.
void ManagerAssignPanel::Unsync() {
  if (!_sync) return;
  _level.Remove();
  _assigned.Remove();
  _sync = false;
  if (auto* card = _managerPanelSmall.Get()) card->Unsync();
}

// Chooses the button: on this row's line, only unassign; on another line or none, only assign, and
// that only for an owned manager. One that is not owned shows neither.
void ManagerAssignPanel::CheckGenerator(MergeableGeneratorModel* line) {
  auto* manager = _generatorManagerController.Get();
  auto* ours = _generator ? &_generator->Model() : nullptr;
  // The null test on line matters: with no assignment and this row's line gone, both pointers are
  // null and would otherwise count as a match.
  if (line && line == ours) {
    _assignButton->GetObject().SetActive(false);
    _unassignButton->GetObject().SetActive(true);
    return;
  }
  _unassignButton->GetObject().SetActive(false);
  _assignButton->GetObject().SetActive(manager && manager->Owned());
}

void ManagerAssignPanel::OnLevelChange(GeneratorManagerController& manager, int level) {
  RefreshTime();
  for (auto& stat : _statPanels)
    if (stat && stat->GetObject().ActiveSelf()) stat->SetLevel(level >= 1 ? level : 1);
  // A new level can change whether the manager is owned, and with it whether the assign button may
  // appear.
  CheckGenerator(manager.CurrentGenerator());
}

void ManagerAssignPanel::ShowManagerInfo() {
  if (auto* info = _managerInfoView.Get(); info && _generatorManagerController)
    info->Show(*_generatorManagerController);
}

// The unlock is scheduled with the assets service as its owner, not this row, and touches only the
// shared flag. A row destroyed during the delay therefore does not leave all rows locked.
void ManagerAssignPanel::DisableButton() {
  _enabledButton = false;
  GetEngine().Service<Routines>().Delay(GetEngine().Service<AssetsHelper>(), 0.2, [] { _enabledButton = true; });
}

// The lock is taken only once manager and line are known, so a press that does nothing does not
// block the next one. The buttons are not switched here: the manager's assignment event does that
// through CheckGenerator.
void ManagerAssignPanel::Assign() {
  if (!_enabledButton) return;
  auto* manager = _generatorManagerController.Get();
  auto* line = _generator.Get();
  if (!manager || !line) return;
  DisableButton();
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayClickSfx();
  // The swap also gets the context of the line's host; a host of another type gives null.
  auto* host = dynamic_cast<MergeableGeneratorsController*>(line->Host());
  manager->SwapCurrentGenerator(&line->Model(), host ? host->Context() : nullptr);
}

// Waits out the lock that Assign takes but takes none itself. A null line in the swap means the
// manager serves no line afterwards.
void ManagerAssignPanel::Unassign() {
  if (!_enabledButton) return;
  auto* manager = _generatorManagerController.Get();
  auto* line = _generator.Get();
  if (!manager || !line) return;
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayClickSfx();
  auto* host = dynamic_cast<MergeableGeneratorsController*>(line->Host());
  manager->SwapCurrentGenerator(nullptr, host ? host->Context() : nullptr);
}

// Releases what the row loaded, the icon of each skill line and the card, then ends the
// subscriptions made by Sync.
void ManagerAssignPanel::OnDestroy() {
  for (auto& stat : _statPanels)
    if (stat) stat->Dispose();
  GetEngine().Service<AssetsHelper>().ReleaseInstanceFromOperation(_cardLoad);
  Unsync();
}

}  // namespace bw
