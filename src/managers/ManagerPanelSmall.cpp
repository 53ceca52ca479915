// The small card's set-up, its following of the manager's level and tokens, and what it releases.
#include "managers/ManagerPanelSmall.h"

#include "engine/core/Log.h"
#include "managers/ManagerPanelBackground.h"

namespace bw {

// Draws a manager on a small card and, if asked, follows it. Setup draws the card in either case
// and calls Sync only when told to, so a card can show a manager without listening to it. Sync and
// Unsync turn the listening on and off, with one flag recording which state holds. The portrait
// load is handled apart from the rest: Setup and OnDestroy release it, Dispose does not.
BW_COMPONENT(ManagerPanelSmall, "ManagerPanelSmall");

void ManagerPanelSmall::Describe(Fields& f) {
  // The fields are registered without Required, so ShowLevel and ShowMark test each widget before
  // they use it.
  f("_levelText", _levelText);
  f("_canLevelUpImage", _canLevelUpImage);
  f("_levelBackground", _levelBackground);
  f("_managerImage", _managerImage);
  f("_maxedLevelBackgroundSprite", _maxedLevelBackgroundSprite);
  f("_nonMaxedLevelBackgroundSprite", _nonMaxedLevelBackgroundSprite);
  f("_lockImage", _lockImage);
  f("_lockedMaterial", _lockedMaterial);
  f("_glowImage", _glowImage);
  f("_background", _background);
}

void ManagerPanelSmall::Setup(GeneratorManagerController& manager, bool sync) {
  Dispose();
  _generatorManagerController.Reset(&manager);
  auto& assets = GetEngine().Service<AssetsHelper>();
  assets.ReleaseObjectFromOperation(_portraitLoad);
  _portraitLoad = manager.Model().SetPortraitIcon(*this, _managerImage.Get(), SetSpriteDisableMode::WholeObject);
  if (_glowImage && manager.Model().Rarity()) _glowImage->SetColor(manager.Model().Rarity()->GetColor());
  if (_background) _background->SetUnlocked(manager.CurrentLevel() > 0);
  ShowLevel();
  ShowMark();
  if (sync) Sync();
}

void ManagerPanelSmall::Sync() {
  if (_sync) {
    Log::Error("ManagerPanelSmall", "Tried to subscribe to events multiple times");
    return;
  }
  auto* manager = _generatorManagerController.Get();
  // Leaving here keeps the flag false, so Sync can be called again once Setup has given the card a
  // manager.
  if (!manager) return;
  _level = manager->OnLevelChange.Subscribe(*this, [this](GeneratorManagerController&, int) {
    ShowLevel();
    ShowMark();
  });
  _tokens = manager->OnTokenAmountChange.Subscribe(*this, [this](GeneratorManagerController&, int) { ShowMark(); });
  // The card may have been drawn some time before, as after a Setup without sync or after Unsync,
  // so it is redrawn to catch up with what changed meanwhile.
  ShowLevel();
  ShowMark();
  _sync = true;
}

void ManagerPanelSmall::Unsync() {
  if (!_sync) return;
  _level.Remove();
  _tokens.Remove();
  _sync = false;
}

void ManagerPanelSmall::Dispose() {
  if (!_generatorManagerController) return;
  Unsync();
  _generatorManagerController.Reset();
}

void ManagerPanelSmall::ShowLevel() {
  auto* manager = _generatorManagerController.Get();
  if (!manager) return;
  const int level = manager->CurrentLevel();
  if (_lockImage) _lockImage->GetObject().SetActive(level == 0);
  if (_levelText) {
    _levelText->GetObject().SetActive(level != 0);
    _levelText->SetText(std::to_string(level));
  }
  if (_managerImage) _managerImage->SetMaterial(level == 0 ? _lockedMaterial.Get() : nullptr);
  if (_levelBackground)
    _levelBackground->SetSprite(manager->Maxed() ? _maxedLevelBackgroundSprite.Get()
                                                 : _nonMaxedLevelBackgroundSprite.Get());
  if (_background) _background->SetUnlocked(level > 0);
}

void ManagerPanelSmall::ShowMark() {
  auto* manager = _generatorManagerController.Get();
  // The manager decides whether the mark shows; without a manager the mark stays as it was.
  if (manager && _canLevelUpImage) _canLevelUpImage->GetObject().SetActive(manager->CanLevelUp());
}

void ManagerPanelSmall::OnDestroy() {
  Dispose();
  GetEngine().Service<AssetsHelper>().ReleaseObjectFromOperation(_portraitLoad);
}

}  // namespace bw
