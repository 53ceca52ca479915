// The large card's loads, its level and bar, and what it releases when shown again or destroyed.
#include "managers/ManagerPanel.h"

#include "engine/text/Localization.h"
#include "framework/format/BigNumbersHelper.h"
#include "managers/ManagerPanelBackground.h"

namespace bw {

// Binds the card to one manager at a time and redraws it as that manager changes. Setup clears
// what was shown before, writes the name and starts loading the backdrop, group icon and picture;
// SyncValues then draws the level and token bar and subscribes to their changes. The event
// handlers redraw through SetLevel and SetProgress, which callers can also drive with numbers of
// their own. Setup drops the level and token subscriptions, so SyncValues has to come after it.
BW_COMPONENT(ManagerPanel, "ManagerPanel");

void ManagerPanel::Describe(Fields& f) {
  f.Required("_nameText", _nameText);
  f.Required("_progressText", _progressText);
  f.Required("_levelText", _levelText);
  f.Required("_backgroundSlot", _backgroundSlot);
  f.Required("_generatorGroupIcon", _generatorGroupIcon);
  f.Required("_fillImage", _fillImage);
  f.Required("_canLevelUpFillSprite", _canLevelUpFillSprite);
  f.Required("_cannotLevelUpFillSprite", _cannotLevelUpFillSprite);
  f.Required("_canLevelUpImage", _canLevelUpImage);
  f.Required("_levelBackground", _levelBackground);
  f.Required("_managerImage", _managerImage);
  f.Required("_maxedLevelBackgroundSprite", _maxedLevelBackgroundSprite);
  f.Required("_nonMaxedLevelBackgroundSprite", _nonMaxedLevelBackgroundSprite);
  f.Required("_progressSlider", _progressSlider);
  f.Required("_lockImage", _lockImage);
  f.Required("_lockedMaterial", _lockedMaterial);
  f.Required("_glowImage", _glowImage);
}

void ManagerPanel::Setup(GeneratorManagerController& manager) {
  // This goes first because the loads below overwrite the operations that Dispose needs in order
  // to release the earlier ones.
  Dispose();
  _generatorManagerController.Reset(&manager);
  _nameText->SetText(manager.Model().Name(GetEngine()));
  // A name can differ between languages: it follows a change while the card shows.
  _language.Remove();
  // Dispose leaves this subscription in place, so the handler asks for the current manager each
  // time and does nothing while the handle is empty.
  _language = GetEngine().Service<Localization>().OnLanguageChanged.Subscribe(*this, [this](const std::string&) {
    if (auto* current = _generatorManagerController.Get()) _nameText->SetText(current->Model().Name(GetEngine()));
  });
  auto& assets = GetEngine().Service<AssetsHelper>();
  auto* rarity = manager.Model().Rarity();
  Handle<GeneratorManagerController> handle(&manager);
  // The backdrop may land well after this call, so the callback reads the unlocked state at that
  // moment; SetLevel passes on changes that come once the backdrop exists.
  _backgroundLoadOperation = assets.Instantiate<ManagerPanelBackground>(
      *this, rarity ? rarity->BackdropAddress() : std::string(), _backgroundSlot.Get(),
      [this, handle](ManagerPanelBackground* background) {
        _background.Reset(background);
        if (background && handle) background->SetUnlocked(handle->Unlocked());
      });
  if (auto* group = manager.Model().Group())
    _groupIconLoad = assets.SetSprite(*this, group->Key() + "GroupIcon", _generatorGroupIcon.Get(),
                                      SetSpriteDisableMode::WholeObject);
  _pictureLoad = manager.Model().SetLargeIcon(*this, _managerImage.Get());
  if (rarity) _glowImage->SetColor(rarity->GetColor());
}

void ManagerPanel::SyncValues() {
  auto* manager = _generatorManagerController.Get();
  if (!manager) return;
  SetLevel(manager->CurrentLevel());
  SetProgress(manager->TokenProgress(), manager->CurrentLevel());
  // Old subscriptions go before new ones are made, so a repeated call still leaves one handler for
  // each event.
  _level.Remove();
  _tokens.Remove();
  _level = manager->OnLevelChange.Subscribe(*this, [this](GeneratorManagerController& m, int level) {
    SetLevel(level);
    SetProgress(m.TokenProgress(), m.CurrentLevel());
  });
  _tokens = manager->OnTokenAmountChange.Subscribe(
      *this, [this](GeneratorManagerController& m, int) { SetProgress(m.TokenProgress(), m.CurrentLevel()); });
}

void ManagerPanel::SetLevel(int level) {
  auto* manager = _generatorManagerController.Get();
  // Level 0 stands for locked: the lock and the locked material show and the number hides. From
  // level 1 on, the null material takes the locked look off again.
  _lockImage->GetObject().SetActive(level == 0);
  _levelText->GetObject().SetActive(level != 0);
  _levelText->SetText(std::to_string(level));
  _managerImage->SetMaterial(level == 0 ? _lockedMaterial.Get() : nullptr);
  if (manager)
    _levelBackground->SetSprite(manager->Maxed() ? _maxedLevelBackgroundSprite.Get()
                                                 : _nonMaxedLevelBackgroundSprite.Get());
  if (_background && manager) _background->SetUnlocked(manager->Unlocked());
}

void ManagerPanel::SetProgress(double tokenProgress, int level) {
  auto* manager = _generatorManagerController.Get();
  if (!manager) return;
  // Both tests are needed: a caller can pass a level below the manager's current one, say 4 for a
  // manager maxed at 5, and then still gets the bar and cost of level 4.
  if (manager->Maxed() && level >= manager->MaxLevel()) {
    _progressText->SetText(GetEngine().Service<Localization>().Translate("Modal_Max"));
    _progressSlider->SetNormalizedValue(1);
    SetLevelUp(false);
    return;
  }
  const double cost = manager->GetLevelTokenCost(level);
  if (_progressText)
    _progressText->SetText(BigNumbersHelper::FormatWithSuffix(tokenProgress, false) + "/" +
                           BigNumbersHelper::FormatWithSuffix(cost, false));
  // With 15 tokens against a cost of 20 the bar gets 0.75 and no level-up mark; with 20 tokens it
  // gets 1 and the mark. A cost of zero or less fills the bar instead of being divided by.
  _progressSlider->SetNormalizedValue(cost > 0 ? static_cast<float>(tokenProgress / cost) : 1.f);
  SetLevelUp(tokenProgress >= cost);
}

void ManagerPanel::SetLevelUp(bool value) {
  _canLevelUpImage->GetObject().SetActive(value);
  _fillImage->SetSprite(value ? _canLevelUpFillSprite.Get() : _cannotLevelUpFillSprite.Get());
}

void ManagerPanel::Dispose() {
  auto& assets = GetEngine().Service<AssetsHelper>();
  // Pending loads are cancelled, so none lands on this card after it shows someone else.
  assets.ReleaseInstanceFromOperation(_backgroundLoadOperation);
  assets.ReleaseObjectFromOperation(_groupIconLoad);
  assets.ReleaseObjectFromOperation(_pictureLoad);
  _backgroundLoadOperation.reset();
  _groupIconLoad.reset();
  _pictureLoad.reset();
  _background.Reset();
  _level.Remove();
  _tokens.Remove();
  _generatorManagerController.Reset();
}

}  // namespace bw
