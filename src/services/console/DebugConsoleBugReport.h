// DebugConsoleBugReport: the console's bug report carrying the zipped saves, sent without a form.
#pragma once
#include "services/console/DebugConsoleVariables.h"

namespace bw {

class DebugConsoleBugReport : public DebugConsoleHandler {
 public:
  static constexpr const char* kBody = "Console Bug Report";
  void SendSaveData();

 protected:
  void Start() override;
};

}  // namespace bw
