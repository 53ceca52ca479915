// The console's bug report.
#include "services/console/DebugConsoleBugReport.h"

#include "services/support/SupportHelper.h"

namespace bw {

BW_COMPONENT(DebugConsoleBugReport, "DebugConsoleBugReport");

void DebugConsoleBugReport::Start() {
  RegisterAction("(Bug Report) Send Save data via Bug Report", [this] { SendSaveData(); });
}

// On the engine's scheduler, not this component's: the report goes on if the scene changes meanwhile.
void DebugConsoleBugReport::SendSaveData() { SupportHelper::SendBugReport(GetEngine(), kBody, nullptr); }

}  // namespace bw
