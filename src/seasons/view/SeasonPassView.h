// The season pass offer: its store price, what it opens, and the purchase through the store. A store answer that
// arrives after the offer closed still grants the pass; only the offer's own steps are skipped.
#pragma once
#include <memory>

#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"
#include "seasons/view/SeasonEventsStylesheet.h"

namespace bw {

class SeasonEvent;
class SeasonPassView;

class SeasonPassScreen : public PopupScreen {
 public:
  void Describe(Fields& f) override;
  bool Show(std::shared_ptr<SeasonEvent> season);
  void Purchase();
  bool Purchasing() const { return _purchasing; }

 protected:
  bool PlaysCloseSound() const override { return !_purchased && PopupScreen::PlaysCloseSound(); }
  void OnHideAnimationEnd() override { _season.reset(); }

 private:
  bool Show() override { return false; }
  Ref<Text> _priceText;
  Ref<LocalizedText> _skipDiscountText;
  std::shared_ptr<SeasonEvent> _season;
  bool _purchasing = false;
  bool _purchased = false;
};

class SeasonPassView : public View<SeasonPassScreen> {
 public:
  void Show(std::shared_ptr<SeasonEvent> season, const SeasonEventViewModel& skin);
  std::string AssetKey() const override { return _assetKey; }
  void HideIfVisible();
};

}  // namespace bw
