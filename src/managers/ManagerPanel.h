// The large card of a manager (info, collection and chest screens): picture on the rarity's backdrop, name, line
// group icon, level or lock, and a token bar that turns into a level-up bar when the tokens suffice.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/text/Text.h"
#include "engine/ui/Slider.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/behaviours/Behaviours.h"
#include "managers/GeneratorManagerController.h"

namespace bw {

class ManagerPanelBackground;

class ManagerPanel : public UiBehaviour {
 public:
  void Describe(Fields& f) override;
  // Shows a manager without following it.
  void Setup(GeneratorManagerController& manager);
  void SyncValues();
  void SetLevel(int level);
  void SetProgress(double tokenProgress, int level);
  void Dispose();
  GeneratorManagerController* Manager() const { return _generatorManagerController.Get(); }

 protected:
  void OnDestroy() override { Dispose(); }

 private:
  void SetLevelUp(bool value);

  Ref<Text> _nameText;
  Ref<Text> _progressText;
  Ref<Text> _levelText;
  Ref<Object> _backgroundSlot;
  Ref<Image> _generatorGroupIcon;
  Ref<Image> _fillImage;
  AssetRef<Sprite> _canLevelUpFillSprite;
  AssetRef<Sprite> _cannotLevelUpFillSprite;
  Ref<Image> _canLevelUpImage;
  Ref<Image> _levelBackground;
  Ref<Image> _managerImage;
  AssetRef<Sprite> _maxedLevelBackgroundSprite;
  AssetRef<Sprite> _nonMaxedLevelBackgroundSprite;
  Ref<Slider> _progressSlider;
  Ref<Image> _lockImage;
  AssetRef<Material> _lockedMaterial;
  Ref<Image> _glowImage;

  OperationPtr _backgroundLoadOperation, _groupIconLoad, _pictureLoad;
  Handle<ManagerPanelBackground> _background;
  Handle<GeneratorManagerController> _generatorManagerController;
  Subscription _level, _tokens, _language;
};

}  // namespace bw
