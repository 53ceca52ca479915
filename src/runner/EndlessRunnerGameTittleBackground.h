// The title screen's backdrop: the game's name and the time left to play it, counting down.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/routines/Routine.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class EndlessRunnerGameTitleView;

class EndlessRunnerGameTittleBackground : public UiBehaviour {
 public:
  void Describe(Fields& fields) override {
    fields("_gameTitle", _gameTitle);
    fields.Required("_gameRemainingTime", _gameRemainingTime);
  }
  void Setup(EndlessRunnerGameTitleView& context);
  void Dispose() { _updateRemainingTimeTextHandle.Stop(); }

 private:
  Routine Countdown();
  Ref<LocalizedText> _gameTitle;
  Ref<LocalizedText> _gameRemainingTime;
  EndlessRunnerGameTitleView* _context = nullptr;
  Handle<Component> _contextOwner;
  RoutineHandle _updateRemainingTimeTextHandle;
};

}  // namespace bw
