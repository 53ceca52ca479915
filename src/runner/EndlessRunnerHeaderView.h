// The header during a run: common and rare items against their goals, with a pulse for each new one, the distance
// against its goal, and the pause button.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/render/Image.h"
#include "engine/text/Text.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class EndlessRunnerSettings;
class EndlessRunnerController;
class EndlessRunnerMission;

class EndlessRunnerHeaderView : public UiBehaviour {
 public:
  void Describe(Fields& fields) override;
  void Initialize(EndlessRunnerSettings& settings);
  void Pause();

 protected:
  void OnDestroy() override;

 private:
  EndlessRunnerController* Controller() const;
  void SetItemText(Text& text, Image& icon, const EndlessRunnerMission& mission, bool pulse);
  void SetDistanceText();
  Ref<Image> _commonItemIcon;
  Ref<Text> _commonItemText;
  Ref<Image> _rareItemIcon;
  Ref<Text> _rareItemText;
  Ref<Image> _distanceIcon;
  Ref<Text> _currentDistanceText;
  EndlessRunnerSettings* _endlessRunnerSettings = nullptr;
  std::string _buffer;
};

}  // namespace bw
