// The small card of a manager in an assignment row: portrait, level or lock, and a mark when a level-up waits.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/text/Text.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/behaviours/Behaviours.h"
#include "managers/GeneratorManagerController.h"

namespace bw {

// Holds the card's widgets, the manager it shows and the state of its subscriptions. Callers
// choose a manager with Setup, then may switch following on and off with Sync and Unsync. Clearing
// the card is private: it happens through the next Setup or on destruction.
class ManagerPanelBackground;

class ManagerPanelSmall : public UiBehaviour {
 public:
  void Describe(Fields& f) override;
  void Setup(GeneratorManagerController& manager, bool sync);
  void Sync();
  void Unsync();
  bool Synced() const { return _sync; }
  GeneratorManagerController* Manager() const { return _generatorManagerController.Get(); }

 protected:
  void OnDestroy() override;

 private:
  void Dispose();
  void ShowLevel();
  void ShowMark();

  Ref<Text> _levelText;
  Ref<Image> _canLevelUpImage;
  Ref<Image> _levelBackground;
  Ref<Image> _managerImage;
  AssetRef<Sprite> _maxedLevelBackgroundSprite;
  AssetRef<Sprite> _nonMaxedLevelBackgroundSprite;
  Ref<Image> _lockImage;
  AssetRef<Material> _lockedMaterial;
  Ref<Image> _glowImage;
  Ref<ManagerPanelBackground> _background;
  // Set by Sync once both subscriptions are made and cleared by Unsync; while it is true a further
  // Sync is refused.
  bool _sync = false;
  Handle<GeneratorManagerController> _generatorManagerController;
  OperationPtr _portraitLoad;
  Subscription _level, _tokens;
};

}  // namespace bw
