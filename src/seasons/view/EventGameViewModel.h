// How one event game looks on the season screen: its title, panel pictures, energy symbol, the colour of its
// time while open and the popup it is entered through. The stylesheet picks a look by the game's key.
#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/OrderedMap.h"

namespace bw {

class EventGame;

class EventGameViewModel : public Asset {
 public:
  void Describe(Fields& f) override;
  virtual std::string PanelPreviewSpriteKey() const { return _panelPreviewSpriteKey; }
  virtual std::string EnergyTextSymbolsIconKey() const { return _energyTextSymbolsIconKey; }
  const std::string& TitleTerm() const { return _titleTerm; }
  const std::string& PanelPanelBackgroundSpriteKey() const { return _panelBackgroundSpriteKey; }
  Color PanelActiveRemainingTimeTextColor() const { return _activeRemainingTimeTextColor; }
  const std::string& EventGameEnterScreenKey() const { return _eventGameEnterScreenKey; }
  std::string OpenSeasonEventScreenButton() const {
    return "SeasonEvents/EventGames/OpenEventGameScreenButton/" + _openEventGameScreenButtonKey;
  }

  std::string _openEventGameScreenButtonKey;
  std::string _titleTerm;
  std::string _panelBackgroundSpriteKey;
  std::string _panelPreviewSpriteKey;
  Color _activeRemainingTimeTextColor{1, 1, 1, 1};
  std::string _energyTextSymbolsIconKey;
  std::string _eventGameEnterScreenKey;
};

class EventGameStylesheet : public Asset {
 public:
  void Describe(Fields& f) override { f("_skins", _skins); }
  // The look authored for the game's key; none when it has no entry.
  const EventGameViewModel* GetSkin(const EventGame& eventGame) const;
  OrderedMap<AssetRef<EventGameViewModel>> _skins;
};

}  // namespace bw
