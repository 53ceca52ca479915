// The runner's look on the season screen: its previews sit in the runner's own folder, and its energy is the
// runner's fuel symbol.
#pragma once
#include <string>

#include "seasons/view/EventGameViewModel.h"

namespace bw {

class EndlessRunnerGameViewModel : public EventGameViewModel {
 public:
  std::string PanelPreviewSpriteKey() const override { return "EndlessRunner/Preview/" + _panelPreviewSpriteKey; }
  std::string EnergyTextSymbolsIconKey() const override { return _energyTextSymbolsIconKey + "RunnerGameEnergy"; }
};

}  // namespace bw
