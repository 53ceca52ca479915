// The bridge in the world: faded with its buy button while locked, in full colour once bought, when the world
// camera may go down past it to the bottom of the last background.
#pragma once
#include "engine/text/LocalizedText.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/locations/MultiManagementModule.h"
#include "presentation/tooltip/ActionFailedTooltip.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"
#include "production/bridge/BridgeModule.h"

namespace bw {

class SpriteGraphic;
class SpriteRenderer;
class VerticalDraggableCamera;

class BridgePanel : public WorldBehaviour {
 public:
  void Describe(Fields& f) override;
  // The buy button's press: buys when affordable, else says which currency is short.
  void Press();
  void Purchase();
  void ShowNotEnoughCurrency();
  bool CanPay() const;
  // The parts content binds by path, for panels built in code.
  void SetParts(BridgeModule* bridge, VerticalDraggableCamera* camera, Object* button, ActionFailedTooltip* tooltip,
                SpriteGraphic* graphic, SpriteRenderer* lastBackground, float lockedAlpha) {
    _bridgeModule.Set(bridge);
    _cameraDrag.Set(camera);
    _purchaseButton.Set(button);
    _cannotBuyTooltip.Set(tooltip);
    _bridgeGraphic.Set(graphic);
    _lastBackground.Set(lastBackground);
    _lockedAlpha = lockedAlpha;
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Initialize();
  void ApplyUnlockedLook();
  void RefreshCanPay();
  void ShowCost();
  BridgeController* Controller() const;
  CurrencyPrice* Price() const;

  AssetRef<MultiManagementModule> _multiManagementModule;
  AssetRef<BridgeModule> _bridgeModule;
  Ref<VerticalDraggableCamera> _cameraDrag;
  Ref<LocalizedText> _localizationParams;
  Ref<Object> _purchaseButton;
  Ref<ActionFailedTooltip> _cannotBuyTooltip;
  Ref<SpriteGraphic> _bridgeGraphic;
  Ref<SpriteRenderer> _lastBackground;
  float _lockedAlpha = 0.5f;
  // World units of the screen's foot that the HUD covers: the camera goes that much further, so the last
  // background's bottom edge shows above it.
  float _hudBottomInset = 0;
  AssetRef<PriceViewModelStylesheet> _priceViewModelStylesheet;
  OperationPtr _spriteLoad;
  Subscription _initialize, _unlock, _canPayChange, _culture;
};

}  // namespace bw
