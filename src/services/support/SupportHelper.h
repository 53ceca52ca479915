// SupportHelper: sending a player's report to the report service, shared by the support forms and the console.
// Each send calls its callback exactly once, with false on any failure, and then stops pumping the service;
// callers that may be gone by then hold themselves by handle.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Engine.h"
#include "platform/UserReportService.h"

namespace bw {

// The report service as the game reaches it.
class UserReports : public EngineService {
 public:
  explicit UserReports(UserReportService& service) : _service(service) {}
  UserReportService& Service() const { return _service; }

 private:
  UserReportService& _service;
};

class SupportHelper {
 public:
  using Callback = std::function<void(bool)>;
  // The archive of the saves that a bug report carries, at the top of the data folder.
  static constexpr const char* kArchiveName = "savedata.zip";
  static constexpr const char* kSaveExtension = ".gd";

  // Attachments are paths in the data folder; each goes under its bare name.
  static void SendReport(Engine& engine, const std::string& subject, const std::string& body,
                         const std::string& reportType, Callback callback,
                         const std::vector<std::string>& attachmentPaths = {});
  // Zips every save at the top of the data folder (no backups, nothing below it) and sends it with content.
  static RoutineHandle SendBugReport(Engine& engine, std::string content, Callback onComplete);
  static Routine DoSendBugReport(Engine& engine, std::string content, Callback onComplete);

 private:
  static Routine Test(UserReportService& service);
};

}  // namespace bw
