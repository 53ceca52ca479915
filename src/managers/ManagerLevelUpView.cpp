// The level-up celebration's set-up, its late close and its view.
#include "managers/ManagerLevelUpView.h"

#include "managers/GeneratorManagerController.h"
#include "managers/ManagerStatPanel.h"
#include "presentation/audio/GameAudioController.h"

namespace bw {

// Fills and opens the celebration popup, then holds it open until the player has had time to see
// it. The view's Show waits for the screen to exist and passes manager and level to the screen's
// two-argument Show, which fills the panels and ends in the plain Show. That one opens with the
// close trigger off; OnShowAnimationEnd turns it on after a delay, and Back obeys the same wait.
BW_COMPONENT(ManagerLevelUpScreen, "ManagerLevelUpScreen");
BW_COMPONENT(ManagerLevelUpView, "ManagerLevelUpView");

void ManagerLevelUpScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f("_itemNameText", _itemNameText);
  f("_activeTimeStatPanel", _activeTimeStatPanel);
  f("_coolDownStatPanel", _coolDownStatPanel);
  f("_skillStatPanels", _skillStatPanels);
  f("_itemIcon", _itemIcon);
  f("_tapToContinueText", _tapToContinueText);
  f("_titleLocalize", _titleLocalize);
}

bool ManagerLevelUpScreen::Show(GeneratorManagerController& manager, int level) {
  if (IsVisible()) return false;
  auto& assets = GetEngine().Service<AssetsHelper>();
  // One icon load is held at a time: the previous one is released before its handle is
  // overwritten, and OnDestroy releases the last.
  assets.ReleaseObjectFromOperation(_iconLoad);
  _iconLoad =
      assets.SetSprite(*this, manager.Model().LargeIconKey(), _itemIcon.Get(), SetSpriteDisableMode::WholeObject);
  if (_itemNameText) _itemNameText->SetText(manager.Model().Name(GetEngine()));
  // Level 1 gets the unlocked title, level 2 and above the level-up title.
  if (_titleLocalize)
    _titleLocalize->SetTerm(level > 1 ? "ManagerLevelUpScreen_Title" : "ManagerLevelUpScreenUnlocked_Title");
  if (_activeTimeStatPanel) _activeTimeStatPanel->Initialize(manager, nullptr, level);
  if (_coolDownStatPanel) {
    _coolDownStatPanel->GetObject().SetActive(!manager.Model().Passive());
    if (!manager.Model().Passive()) _coolDownStatPanel->Initialize(manager, nullptr, manager.CurrentLevel());
  }
  std::vector<IActionController*> actions;
  if (auto* mechanic = manager.ActionController())
    for (auto& action : mechanic->ActionControllers()) actions.push_back(action.get());
  for (size_t i = 0; i < _skillStatPanels.size(); ++i) {
    auto* stat = _skillStatPanels[i].Get();
    if (!stat) continue;
    // With three panels and two actions the first two are filled and the third is hidden; a
    // manager without an action controller hides them all.
    stat->GetObject().SetActive(i < actions.size());
    if (i < actions.size()) stat->Initialize(manager, actions[i], level);
  }
  return Show();
}

bool ManagerLevelUpScreen::Show() {
  // The flag is put back before the result is tested, so a refused opening does not leave the
  // screen muted.
  const bool sounds = _playSounds;
  _playSounds = false;  // the upgrade sound stands for the opening one
  const bool shown = PopupScreen::Show();
  _playSounds = sounds;
  if (!shown) return false;
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayUpgradeSfx();
  if (_tapToContinueText) _tapToContinueText->SetActive(false);
  if (_closeTrigger) _closeTrigger->SetInteractable(false);
  return true;
}

void ManagerLevelUpScreen::OnShowAnimationEnd() {
  // The close waits half a second more, so a tap meant for the screen below does not close it.
  if (_closeTrigger) _closeTrigger->SetInteractable(false);
  // Back tests this flag, so it is refused during the half second as well, not only the tap.
  SetFullyVisible(false);
  _hint = GetEngine().Service<Routines>().Delay(*this, 0.5, [this] {
    if (_tapToContinueText) _tapToContinueText->SetActive(true);
    if (_closeTrigger) _closeTrigger->SetInteractable(true);
    SetFullyVisible(true);
  });
}

bool ManagerLevelUpScreen::Back() {
  if (!IsFullyVisible()) return false;
  return PopupScreen::Back();
}

void ManagerLevelUpScreen::OnDestroy() { GetEngine().Service<AssetsHelper>().ReleaseObjectFromOperation(_iconLoad); }

void ManagerLevelUpView::Describe(Fields& f) { View<ManagerLevelUpScreen>::Describe(f); }

void ManagerLevelUpView::Start() {
  // Asked through a function because the screen may not exist yet; InitializeScreen applies the
  // state to it once it does.
  _stepAside.Watch(*this, [this]() -> Object* { return Screen() ? &Screen()->GetObject() : nullptr; });
}

void ManagerLevelUpView::InitializeScreen(ManagerLevelUpScreen& screen) {
  View<ManagerLevelUpScreen>::InitializeScreen(screen);
  screen.Setup(*this);
  _stepAside.Apply(screen.GetObject());
}

void ManagerLevelUpView::Show(GeneratorManagerController& manager, int level) {
  // The callback may run later, so it holds a handle and shows nothing if the manager is gone by
  // then. OnScreenShown is reached only when the screen accepted the call.
  Handle<GeneratorManagerController> handle(&manager);
  ExecuteWhenScreenIsCreate([this, handle, level] {
    if (auto* screen = Screen(); screen && handle && screen->Show(*handle.Get(), level))
      OnScreenShown(ViewManager::EScreen::ManagerLevelup);
  });
}

}  // namespace bw
