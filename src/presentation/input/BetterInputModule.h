// BetterInputModule: the scene's UI input processing with a hook that may skip a frame's UI events.
#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace bw {

class BetterInputModule : public Component {
 public:
  // A handler gets a flag preset to true and returns false to skip this frame's UI event processing.
  using OnProcessEventHandler = std::function<bool(bool&)>;
  void SetOnProcess(OnProcessEventHandler handler) { _onProcess = std::move(handler); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  OnProcessEventHandler _onProcess;
};

}  // namespace bw
