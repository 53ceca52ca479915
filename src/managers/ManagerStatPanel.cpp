// A skill line's title, icon and value text, with the old and new values of a level change.
#include "managers/ManagerStatPanel.h"

#include "engine/text/Localization.h"
#include "framework/format/BigNumbersHelper.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"

namespace bw {

namespace {
// The view model of a line action, or none for a kind the stylesheet does not name.
IActionViewModel* ViewModelOf(ActionViewModelStylesheet* sheet, IActionController& action) {
  // GetViewModel hands back a reference, so the kind is checked first; one null then covers both a
  // missing stylesheet and an unnamed kind.
  return sheet && sheet->HasViewModel(action) ? &sheet->GetViewModel(action) : nullptr;
}
}  // namespace

BW_COMPONENT(ManagerStatPanel, "ManagerStatPanel");

void ManagerStatPanel::Describe(Fields& f) {
  f.Required("_effectText", _effectText);
  f.Required("_nameText", _nameText);
  f("_showPreviousLevel", _showPreviousLevel);
  f("_showNextLevel", _showNextLevel);
  f("_statType", _statType);
  f.Required("_icon", _icon);
  f("_changedColor", _changedColor);
  f.Required("_actionViewModelStyleSheet", _actionViewModelStyleSheet);
}

void ManagerStatPanel::Initialize(GeneratorManagerController& manager, IActionController* action, int level) {
  auto& assets = GetEngine().Service<AssetsHelper>();
  // Set-up runs again when the language changes, so the icon of the previous run is released
  // before a new load takes its place in _iconLoad.
  if (_initialized) assets.ReleaseObjectFromOperation(_iconLoad);
  _managerController.Reset(&manager);
  _actionController = action;
  auto& l = GetEngine().Service<Localization>();
  std::string title, icon;
  // The group's key prefixes the skill's title and icon keys: group A with title key Boost looks
  // up A_Boost.
  const std::string group = manager.Model().Group() ? manager.Model().Group()->Key() : std::string();
  if (_statType == EStatType::ActiveTime) {
    title = l.Translate("GeneratorManager_SkillActiveTime_Title");
    icon = "GeneratorManager_SkillActiveTimeIcon";
  } else if (_statType == EStatType::Cooldown) {
    title = l.Translate("GeneratorManager_SkillCooldown_Title");
    icon = "GeneratorManager_SkillCooldownIcon";
  } else if (action && _actionViewModelStyleSheet) {
    // Without a view model both strings stay empty: the title is cleared and no sprite is
    // requested.
    if (auto* viewModel = ViewModelOf(_actionViewModelStyleSheet.Get(), *action)) {
      title = l.Translate(group + "_" + viewModel->GetTitleKey(*action, {double(level)}));
      icon = group + "_" + viewModel->GetIconKey(*action, {});
    }
  }
  _nameText->SetText(title);
  if (!icon.empty()) _iconLoad = assets.SetSprite(*this, icon, _icon.Get(), SetSpriteDisableMode::WholeObject);
  _initialized = true;
  // Kept for the language callback, which repeats the whole set-up and needs the level again.
  _shownLevel = level;
  UpdateText(level);
  // Its title and value are set here: they follow a change of language while the line shows.
  if (!_language.Active())
    _language = l.OnLanguageChanged.Subscribe(*this, [this](const std::string&) {
      if (auto* shown = _managerController.Get()) Initialize(*shown, _actionController, _shownLevel);
    });
}

void ManagerStatPanel::UpdateText(int level) { _effectText->SetText(GetLevelText(level)); }

// Only the Skill kind reads the level; both times come from the manager as it stands now, so the
// level makes no difference to their text.
std::string ManagerStatPanel::GetStat(int level) const {
  auto* manager = _managerController.Get();
  if (!manager) return {};
  auto time = [](float seconds) {
    return BigNumbersHelper::FormatAsTime(seconds, true, "{0:0.#}", "s", "m", "h", "d");
  };
  switch (_statType) {
    case EStatType::Skill: {
      auto* viewModel = _actionController ? ViewModelOf(_actionViewModelStyleSheet.Get(), *_actionController) : nullptr;
      return viewModel ? viewModel->GetEffectText(*_actionController, {double(level)}) : std::string();
    }
    case EStatType::ActiveTime:
      if (manager->Model().Passive())
        return "<style=Strong>" + GetEngine().Service<Localization>().Translate("Modal_Always") + "</style>";
      return time(manager->ActiveTime());
    case EStatType::Cooldown:
      return time(manager->CooldownTime());
  }
  return {};
}

// Picks the levels to compare. At level 3 the previous-level flag gives 2 against 3 and takes
// precedence; the next-level flag alone gives 3 against 4, unless the manager is maxed. Level 1
// has no previous level to show, and at level 0 the next-level case returns the value of level 1
// alone.
std::string ManagerStatPanel::GetLevelText(int level) const {
  auto* manager = _managerController.Get();
  if (!manager) return {};
  std::string before, after;
  if (level > 1 && _showPreviousLevel) {
    before = GetStat(level - 1);
    after = GetStat(level);
  } else if (!_showNextLevel || manager->Maxed()) {
    return GetStat(level);
  } else {
    after = GetStat(level + 1);
    if (level == 0) return after;
    before = GetStat(level);
  }
  // Equal texts collapse to one value, as they do for the two times, which ignore the level.
  if (before == after) return after;
  // substr(1, 6) skips the first character of the hex text and keeps the next six, since the tag
  // supplies its own #.
  return before + " > <color=#" + _changedColor.ToHex().substr(1, 6) + ">" + after;
}

void ManagerStatPanel::OnDestroy() {
  if (_initialized) GetEngine().Service<AssetsHelper>().ReleaseObjectFromOperation(_iconLoad);
}

}  // namespace bw
