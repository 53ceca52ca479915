// The pass button's two states, following the pass.
#include "seasons/view/SeasonPassButton.h"

#include "seasons/domain/SeasonEvent.h"
#include "seasons/view/SeasonPassView.h"

namespace bw {

// Keeps the pass button on until the pass is obtained and sends its taps to the offer's view.
// Setup binds it to one season and may be called again, since it first drops the earlier binding.
// From then on the pass's own event switches the button off.
BW_COMPONENT(SeasonPassButton, "SeasonPassButton");

void SeasonPassButton::Describe(Fields& f) {
  f("_activeEffectPanels", _activeEffectPanels);
  f.Required("_button", _button);
  f.Action("ShowSeasonPassView", [this] { ShowSeasonPassView(); });
}

void SeasonPassButton::Setup(std::shared_ptr<SeasonEvent> seasonEvent, SeasonPass& seasonPass,
                             SeasonPassView* seasonPassView, SkipTier& skipTier,
                             const SeasonEventViewModel& seasonEventViewModel) {
  // The season comes in by value, so it survives this reset even when it is the one already held.
  Dispose();
  _seasonEvent = std::move(seasonEvent);
  _seasonPass = &seasonPass;
  _seasonPassView.Reset(seasonPassView);
  _skipTier = &skipTier;
  _seasonEventViewModel = seasonEventViewModel;
  if (seasonPass.Obtained()) {
    DisableButton();
    return;
  }
  // An earlier season may have left the button off.
  EnableButton();
  _onObtain = seasonPass.OnObtain.Subscribe(*this, [this] { DisableButton(); });
}

void SeasonPassButton::ShowSeasonPassView() {
  // An ended season's button stays readable while its screen closes, but opens no offer.
  if (!_seasonEvent || _seasonEvent->Ended()) return;
  if (auto* view = _seasonPassView.Get()) view->Show(_seasonEvent, _seasonEventViewModel);
}

void SeasonPassButton::EnableButton() {
  _button->SetEnabled(true);
  for (auto& panel : _activeEffectPanels)
    if (panel) panel->SetActive(true);
}

void SeasonPassButton::DisableButton() {
  for (auto& panel : _activeEffectPanels)
    if (panel) panel->SetActive(false);
  _button->SetEnabled(false);
}

// Leaves the button's look as it is; with no season held, a tap does nothing.
void SeasonPassButton::Dispose() {
  _onObtain.Remove();
  _seasonEvent.reset();
  _seasonPass = nullptr;
  _skipTier = nullptr;
}

}  // namespace bw
