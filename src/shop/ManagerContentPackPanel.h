// A manager chest in the shop: its name, description and ad or price button, and for the chests that the free
// chest trades places with, when the free one comes back or that it is waiting. A chest is bought as it was
// pressed, once, and opens in the shop's chest screen, whether or not this panel is still there by then.
#pragma once
#include <string>

#include "engine/render/Image.h"
#include "engine/routines/Routine.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/behaviours/Behaviours.h"
#include "managers/ManagerContentPacksModule.h"

namespace bw {

class FreeManagerContentPackModule;
class ShopScreen;
class ShopView;

class ManagerContentPackPanel : public UiBehaviour {
 public:
  // Heard by analytics only.
  static Event<ManagerContentPack&>& OnInteract(Engine& engine);
  static Event<std::string, std::string>& OnCanWatchAd(Engine& engine);

  void Describe(Fields& f) override;
  void Setup(ShopScreen& screen, ManagerContentPack& pack, ManagerContentPacksModule* packs,
             FreeManagerContentPackModule* freePack);
  void Purchase();
  void Hide();
  void Dispose();
  ManagerContentPack* Pack() const { return _contentPack.Get(); }
  const std::string& DescriptionShown() const { return _shownDescription; }

 protected:
  void OnDestroy() override { Dispose(); }

 private:
  void AddFreePackLine();
  std::string CountdownLine() const;
  Routine Countdown();
  void ShowDescription(const std::string& text);
  // Takes the chest and opens it in the shop's chest screen; needs no panel, as an ad may end after it left.
  static void Buy(ShopView* view, ManagerContentPack& pack);

  Ref<LocalizedText> _titleTextLocalize;
  Ref<Text> _titleText;
  Ref<Button> _purchaseButton;
  Ref<Button> _watchAdButton;
  Ref<Text> _priceText;
  Ref<Text> _descriptionText;
  Ref<Image> _icon;

  Handle<ShopScreen> _screen;
  Handle<ManagerContentPack> _contentPack;
  Handle<FreeManagerContentPackModule> _freeManagerContentPackModule;
  Handle<ManagerContentPacksModule> _managerContentPacksModule;
  std::string _description;
  std::string _shownDescription;
  OperationPtr _iconLoad;
  RoutineHandle _countdown;
  // A press waits for its confirmation or its ad: further presses are ignored until then.
  bool _pending = false;
  Subscription _removed, _freeInit, _confirmed, _confirmHidden, _language;
};

}  // namespace bw
