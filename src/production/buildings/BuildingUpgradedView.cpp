// Opening the building-upgraded popup once its screen exists, and filling it from the building's style.
#include "production/buildings/BuildingUpgradedView.h"

#include "engine/render/Image.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "presentation/audio/GameAudioController.h"
#include "production/buildings/BuildingModel.h"

namespace bw {

// Fills and opens the popup that follows a collected upgrade. The view waits until its screen
// exists, then the screen sets its texts and icon before it opens. The screen keeps the icon's
// load operation and releases it on destruction.
BW_COMPONENT(BuildingUpgradedScreen, "BuildingUpgradedScreen");
BW_COMPONENT(BuildingUpgradedView, "BuildingUpgradedView");

void BuildingUpgradedScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f.Required("_buildingNameText", _buildingNameText);
  f.Required("_buildingIcon", _buildingIcon);
  f("_titleLocalize", _titleLocalize);
  f("_infoLocalize", _infoLocalize);
}

void BuildingUpgradedScreen::Setup(BuildingController&, int level, const BuildingStyle& style) {
  _iconLoad = style.SetIcon(*this, GetEngine(), *_buildingIcon);
  _buildingNameText->SetText(style.GetName(GetEngine(), level));
  // Level 1 is a first build and takes the "built" title; level 2 and up take the "upgraded" one.
  if (_titleLocalize) _titleLocalize->SetTerm(level > 1 ? "BuildingUpgradedScreen_Title" : "BuildingBuiltScreen_Title");
  if (_infoLocalize) _infoLocalize->SetTerm(style.InfoKey());
}

bool BuildingUpgradedScreen::Show(BuildingController& building, int level, const BuildingStyle& style) {
  Setup(building, level, style);
  return PopupScreen::Show();
}

void BuildingUpgradedScreen::PlayOpenSound() {
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayUpgradeSfx();
}

void BuildingUpgradedScreen::OnDestroy() {
  if (_iconLoad) GetEngine().Service<AssetsHelper>().ReleaseObjectFromOperation(_iconLoad);
  _iconLoad.reset();
  PopupScreen::OnDestroy();
}

void BuildingUpgradedView::Show(BuildingController& building, int level, const BuildingStyle& style) {
  Handle<BuildingController> target(&building);
  // This may run after the caller has returned, so the style is captured by copy and the building
  // by a handle that is tested first.
  ExecuteWhenScreenIsCreate([this, target, level, style] {
    if (!target || !Screen()) return;
    // The view is told of the screen only if it really opened.
    if (Screen()->Show(*target, level, style)) OnScreenShown(ViewManager::EScreen::BuildingUpgraded);
  });
}

}  // namespace bw
