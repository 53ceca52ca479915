// SeasonPassButton: the track's button that opens the pass offer; it switches itself off, with its glow, once the
// pass is owned, for the rest of the season.
#pragma once
#include <memory>
#include <vector>

#include "presentation/buttons/Button.h"
#include "seasons/view/SeasonEventsStylesheet.h"

namespace bw {

class SeasonEvent;
class SeasonPass;
class SeasonPassView;
class SkipTier;

class SeasonPassButton : public UiBehaviour {
 public:
  void Describe(Fields& f) override;
  void Setup(std::shared_ptr<SeasonEvent> seasonEvent, SeasonPass& seasonPass, SeasonPassView* seasonPassView,
             SkipTier& skipTier, const SeasonEventViewModel& seasonEventViewModel);
  void ShowSeasonPassView();
  void EnableButton();
  void DisableButton();
  void Dispose();

 protected:
  void OnDestroy() override { Dispose(); }

 private:
  std::vector<Ref<Object>> _activeEffectPanels;
  Ref<presentation::Button> _button;
  std::shared_ptr<SeasonEvent> _seasonEvent;
  Handle<SeasonPassView> _seasonPassView;
  SeasonPass* _seasonPass = nullptr;
  SeasonEventViewModel _seasonEventViewModel;
  SkipTier* _skipTier = nullptr;
  Subscription _onObtain;
};

}  // namespace bw
