// The large card's loads, its level and bar, and what it releases when shown again or destroyed.
#include "managers/ManagerPanel.h"

#include "engine/text/Localization.h"
#include "framework/format/BigNumbersHelper.h"
#include "managers/ManagerPanelBackground.h"

namespace bw {

BW_COMPONENT(ManagerPanel, "ManagerPanel");

void ManagerPanel::Describe(Fields& f) {
  f("_nameText", _nameText);
  f("_progressText", _progressText);
  f("_levelText", _levelText);
  f("_backgroundSlot", _backgroundSlot);
  f("_generatorGroupIcon", _generatorGroupIcon);
  f("_fillImage", _fillImage);
  f("_canLevelUpFillSprite", _canLevelUpFillSprite);
  f("_cannotLevelUpFillSprite", _cannotLevelUpFillSprite);
  f("_canLevelUpImage", _canLevelUpImage);
  f("_levelBackground", _levelBackground);
  f("_managerImage", _managerImage);
  f("_maxedLevelBackgroundSprite", _maxedLevelBackgroundSprite);
  f("_nonMaxedLevelBackgroundSprite", _nonMaxedLevelBackgroundSprite);
  f("_progressSlider", _progressSlider);
  f("_lockImage", _lockImage);
  f("_lockedMaterial", _lockedMaterial);
  f("_glowImage", _glowImage);
  f("_backgroundPrefix", _backgroundPrefix);
}

void ManagerPanel::Setup(GeneratorManagerController& manager) {
  Dispose();
  _generatorManagerController.Reset(&manager);
  if (_nameText) _nameText->SetText(manager.Model().Name(GetEngine()));
  auto& assets = GetEngine().Service<AssetsHelper>();
  auto* rarity = manager.Model().Rarity();
  Handle<GeneratorManagerController> handle(&manager);
  _backgroundLoadOperation = assets.Instantiate<ManagerPanelBackground>(
      *this, _backgroundPrefix + (rarity ? rarity->Key() : std::string()), _backgroundSlot.Get(),
      [this, handle](ManagerPanelBackground* background) {
        _background.Reset(background);
        if (background && handle) background->SetUnlocked(handle->Unlocked());
      });
  if (auto* group = manager.Model().Group())
    _groupIconLoad = assets.SetSprite(*this, group->Key() + "GroupIcon", _generatorGroupIcon.Get(),
                                      SetSpriteDisableMode::WholeObject);
  _pictureLoad = manager.Model().SetLargeIcon(*this, _managerImage.Get());
  if (_glowImage && rarity) _glowImage->SetColor(rarity->GetColor());
}

void ManagerPanel::SyncValues() {
  auto* manager = _generatorManagerController.Get();
  if (!manager) return;
  SetLevel(manager->CurrentLevel());
  SetProgress(manager->TokenProgress(), manager->CurrentLevel());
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
  if (_lockImage) _lockImage->GetObject().SetActive(level == 0);
  if (_levelText) {
    _levelText->GetObject().SetActive(level != 0);
    _levelText->SetText(std::to_string(level));
  }
  if (_managerImage) _managerImage->SetMaterial(level == 0 ? _lockedMaterial.Get() : nullptr);
  if (_levelBackground && manager)
    _levelBackground->SetSprite(manager->Maxed() ? _maxedLevelBackgroundSprite.Get()
                                                 : _nonMaxedLevelBackgroundSprite.Get());
  if (_background && manager) _background->SetUnlocked(manager->Unlocked());
}

void ManagerPanel::SetProgress(double tokenProgress, int level) {
  auto* manager = _generatorManagerController.Get();
  if (!manager) return;
  if (manager->Maxed() && level >= manager->MaxLevel()) {
    if (_progressText) _progressText->SetText(GetEngine().Service<Localization>().Translate("Modal_Max"));
    if (_progressSlider) _progressSlider->SetNormalizedValue(1);
    SetLevelUp(false);
    return;
  }
  const double cost = manager->GetLevelTokenCost(level);
  if (_progressText)
    _progressText->SetText(BigNumbersHelper::FormatWithSuffix(tokenProgress, false) + "/" +
                           BigNumbersHelper::FormatWithSuffix(cost, false));
  if (_progressSlider) _progressSlider->SetNormalizedValue(cost > 0 ? static_cast<float>(tokenProgress / cost) : 1.f);
  SetLevelUp(tokenProgress >= cost);
}

void ManagerPanel::SetLevelUp(bool value) {
  if (_canLevelUpImage) _canLevelUpImage->GetObject().SetActive(value);
  if (_fillImage) _fillImage->SetSprite(value ? _canLevelUpFillSprite.Get() : _cannotLevelUpFillSprite.Get());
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
