// Event-game looks and their lookup by key.
#include "seasons/view/EventGameViewModel.h"

#include "seasons/domain/EventGame.h"

namespace bw {

BW_REGISTER_TYPE(Asset, EventGameViewModel, "EventGameViewModel");
BW_REGISTER_TYPE(Asset, EventGameStylesheet, "EventGameStylesheet");

void EventGameViewModel::Describe(Fields& f) {
  f("_openEventGameScreenButtonKey", _openEventGameScreenButtonKey);
  f.Required("_titleTerm", _titleTerm);
  f("_panelBackgroundSpriteKey", _panelBackgroundSpriteKey);
  f("_panelPreviewSpriteKey", _panelPreviewSpriteKey);
  f("_activeRemainingTimeTextColor", _activeRemainingTimeTextColor);
  f("_energyTextSymbolsIconKey", _energyTextSymbolsIconKey);
  f.Required("_eventGameEnterScreenKey", _eventGameEnterScreenKey);
}

const EventGameViewModel* EventGameStylesheet::GetSkin(const EventGame& eventGame) const {
  const auto* skin = _skins.Find(eventGame.Key());
  return skin ? skin->Get() : nullptr;
}

}  // namespace bw
