// The picture of one item on a board or in the hand: its look and level number, or a closed box while the item
// is inactive; and the small displays bound to an item (its cycle progress).
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "framework/behaviours/Behaviours.h"
#include "framework/pools/ObjectPool.h"
#include "production/board/RestaurantsStylesheet.h"
#include "production/lines/MergeableGeneratorItemController.h"

namespace bw {

class MergeableGeneratorsModule;

class Image;
class Text;

class MergeableGeneratorItemPanel : public UiBehaviour {
 public:
  using Item = MergeableGeneratorItemController;
  void Describe(Fields& f) override;

  int Level() const { return _level; }
  bool Active() const { return _active; }
  Item* GetItem() const { return _item.Get(); }
  Image* GetImage() const { return _image.Get(); }
  // What content sets, for pictures made in code.
  void SetParts(Image* image, Text* levelText);

  void SetItem(Item* item, const MergeableGeneratorStyle* style);
  void SetItem(int level, bool active);
  void Sync();
  void SpawnAnimation();
  void SetRegularColor();
  void SetNonInteractableColor();
  void Highlight(bool value);
  void ReleaseSprite();
  void Terminate();

 protected:
  void OnDestroy() override { Terminate(); }

 private:
  void CompleteTweens();

  Ref<Image> _image;
  Ref<Text> _levelText;
  Ref<Object> _levelBadge;
  Color _regularColor{1, 1, 1, 1};
  Color _nonInteractableColor{1, 1, 1, 0.45f};
  AssetRef<Material> _outlineMaterial;  // drawn while the item is a merge partner of the dragged one
  float _popupAnimationTime = 0.25f;
  Handle<Item> _item;
  int _level = -1;
  bool _active = false;
  bool _initialized = false;
  MergeableGeneratorStyle _style;
};

class MergeableGeneratorItemPanelPool : public UiObjectPool<MergeableGeneratorItemPanel> {};

// What boards and carriers bind to their item.
class IMergeableGeneratorItemDisplay {
 public:
  virtual ~IMergeableGeneratorItemDisplay() = default;
  virtual void Initialize(MergeableGeneratorItemController* item) = 0;
  virtual void Sync() = 0;
  virtual void UnSync() = 0;
};

// The fill of the item's current phase.
class MergeableGeneratorItemProgressDisplay : public UiBehaviour, public IMergeableGeneratorItemDisplay {
 public:
  void Describe(Fields& f) override;
  void Initialize(MergeableGeneratorItemController* item) override;
  void Sync() override {}
  void UnSync() override {}
  void CheckActive();

 protected:
  void OnEnable() override { CheckActive(); }
  void Update() override { CheckActive(); }

 private:
  Ref<Image> _slider;
  Ref<Object> _panel;
  std::vector<int32_t> _statesToDisplay;  // EItemState values
  Handle<MergeableGeneratorItemController> _controller;
};

// The amount the item carries, in the phases of its cycle that content lists; with the currency's icon when asked.
class MergeableGeneratorCarrierAmountDisplay : public UiBehaviour, public IMergeableGeneratorItemDisplay {
 public:
  void Describe(Fields& f) override;
  void Initialize(MergeableGeneratorItemController* item) override;
  void Sync() override;
  void UnSync() override;
  void Refresh();
  bool Shown() const { return _panel && _panel->ActiveSelf(); }
  void SetParts(Object* panel, Text* text, std::vector<int32_t> states);

 protected:
  void Update() override;
  void OnDestroy() override { UnSync(); }

 private:
  void ShowAmount();

  Ref<Object> _panel;
  Ref<Text> _text;
  bool _showCurrencyIcon = false;
  // The restaurant's production, whose collect currency formats the amount when the icon is shown.
  AssetRef<MergeableGeneratorsModule> _mergeableGeneratorsModule;
  std::vector<int32_t> _statesToDisplay;  // EItemState values
  Handle<MergeableGeneratorItemController> _controller;
  Subscription _stateChange;
};

}  // namespace bw
