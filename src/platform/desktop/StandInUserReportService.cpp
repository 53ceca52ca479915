// The report stand-in: answers at the pump, and the report as text with its attachments in the data folder.
#include "platform/desktop/StandInUserReportService.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace bw {

// Queues each request's answer and hands the answers out from Update, writing a sent report into a
// numbered folder on the way. The configured failure is read when a request is made, so a later
// SetFailure does not change an answer already queued. The writing happens at the pump, and a
// failed write also turns the answer false.
void StandInUserReportService::CreateUserReport(std::function<void(std::unique_ptr<UserReport>)> created) {
  const bool fails = _failure == Failure::Create;
  _pending.push_back([created = std::move(created), fails] {
    if (created) created(fails ? nullptr : std::make_unique<UserReport>());
  });
}

void StandInUserReportService::SendUserReport(std::unique_ptr<UserReport> report, std::function<void(bool)> sent) {
  const bool fails = _failure == Failure::Send || !report;
  // std::function needs a copyable closure, which a captured unique_ptr would prevent, so the
  // report moves into a shared_ptr.
  std::shared_ptr<UserReport> held(std::move(report));
  _pending.push_back([this, held, sent = std::move(sent), fails] {
    const bool ok = !fails && Write(*held);
    if (ok) ++_sent;
    if (sent) sent(ok);
  });
}

void StandInUserReportService::Update() {
  ++_pumps;
  if (_stalled) return;
  // Answers asked for while these run wait for the next pump.
  auto due = std::move(_pending);
  // A moved-from deque has no specified contents, so it is emptied before the answers can add to
  // it.
  _pending.clear();
  for (auto& answer : due) answer();
}

bool StandInUserReportService::Write(const UserReport& report) {
  std::string folder;
  for (int n = 1;; ++n) {
    folder = fmt::format("{}/{:04}", kFolder, n);
    // report.txt marks a folder as taken: with 0001 and 0002 holding one, this report goes to
    // 0003. It is written last, so a failed attachment leaves the number free.
    if (!_files.Exists(folder + "/report.txt")) break;
  }
  std::string text = "summary: " + report.summary + "\n";
  for (const auto& [key, value] : report.dimensions) text += "dimension " + key + ": " + value + "\n";
  for (const auto& [key, value] : report.fields) text += "field " + key + ":\n" + value + "\n";
  for (const auto& attachment : report.attachments) {
    text += fmt::format("attachment {} ({}, {} bytes, type \"{}\")\n", attachment.name, attachment.fileName,
                        attachment.data.size(), attachment.contentType);
    if (!_files.Write(folder + "/" + attachment.fileName, attachment.data)) return false;
  }
  if (!_files.Write(folder + "/report.txt", text)) return false;
  Log::Notice("Reports", "report stand-in: would send \"" + report.summary + "\"; written to " + folder);
  return true;
}

}  // namespace bw
