// TutorialModule: the base of the tutorial modules, which stop for good once complete.
#pragma once
#include "framework/modules/Module.h"

namespace bw {

// Base of the tutorial modules: never initialised once complete.
class TutorialModule : public Module {
 public:
  bool IsCompleted() const { return _isCompleted; }
  Event<> OnComplete;
  void Init(Callback callback) override;
  void Stop() override;
  virtual void Complete();

 protected:
  void SetCompleted(bool completed) { _isCompleted = completed; }

 private:
  bool _isCompleted = false;
};

}  // namespace bw
