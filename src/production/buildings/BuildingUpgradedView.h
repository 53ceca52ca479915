// The building-upgraded popup: the building's icon and name at its new level, "built" or "upgraded" as title,
// and a tap to continue; its view opens it over the world or over the upgrade popup.
#pragma once
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"
#include "production/board/BuildingStyle.h"

namespace bw {

class BuildingController;
class Image;
class LocalizedText;
class Text;

class BuildingUpgradedScreen : public PopupScreen {
 public:
  void Describe(Fields& f) override;
  bool Show(BuildingController& building, int level, const BuildingStyle& style);
  using PopupScreen::Show;
  void Setup(BuildingController& building, int level, const BuildingStyle& style);

 protected:
  void OnDestroy() override;
  void PlayOpenSound() override;

 private:
  Ref<Text> _buildingNameText;
  Ref<Image> _buildingIcon;
  Ref<LocalizedText> _titleLocalize, _infoLocalize;
  OperationPtr _iconLoad;
};

class BuildingUpgradedView : public View<BuildingUpgradedScreen> {
 public:
  void Show(BuildingController& building, int level, const BuildingStyle& style);
};

}  // namespace bw
