// Sending a report in its two steps, pumping the service each frame until the answer.
#include "services/support/SupportHelper.h"

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "framework/context/FrameworkContext.h"
#include "platform/DataFolder.h"
#include "platform/ZipArchive.h"

namespace bw {

namespace {

// One send on its way: it answers once, then stops the pump.
struct Send {
  // Set when the caller hands its callback to SendReport; it may be empty, and Answer then only
  // stops the pump.
  SupportHelper::Callback callback;
  RoutineHandle test;
  bool answered = false;
  void Answer(bool ok) {
    // The flag is raised before the callback runs, so a second answer, even one caused from inside
    // the callback, is dropped.
    if (answered) return;
    answered = true;
    // SendReport can fail before its pump has started; the handle is then still the default one.
    // After that point, this stop is what ends the loop in Test.
    test.Stop();
    if (callback) callback(ok);
  }
};

std::string BareName(const std::string& path) {
  // "savedata.zip" has no slash and comes back whole, while "logs/a.txt" becomes "a.txt".
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<std::vector<UserReportAttachment>> ReadAttachments(FileSystem& files,
                                                                 const std::vector<std::string>& paths,
                                                                 std::string& why) {
  std::vector<UserReportAttachment> read;
  for (const auto& path : paths) {
    auto data = files.Read(path);
    // One unreadable file gives up the whole list: the caller gets nullopt and the reason in why,
    // not a partial set.
    if (!data) {
      why = "cannot read " + BareName(path);
      return std::nullopt;
    }
    read.push_back({BareName(path), BareName(path), "", std::move(*data)});
  }
  return read;
}

}  // namespace

// The loop has no end of its own; it runs until Send::Answer stops its handle.
Routine SupportHelper::Test(UserReportService& service) {
  for (;;) {
    service.Update();
    co_await NextFrame();
  }
}

void SupportHelper::SendReport(Engine& engine, const std::string& subject, const std::string& body,
                               const std::string& reportType, Callback callback,
                               const std::vector<std::string>& attachmentPaths) {
  auto send = std::make_shared<Send>();
  send->callback = std::move(callback);
  auto fail = [send](const std::string& why) {
    Log::Error("Support", "Error, report not sent: " + why);
    send->Answer(false);
  };
  auto* reports = engine.TryService<UserReports>();
  auto* context = engine.TryService<FrameworkContext>();
  if (!reports || !context) return fail("no report service");
  FileSystem& files = context->Files();
  std::string why;
  // This first read only checks that the files can be read, before the service is configured or
  // pumped. Its data is dropped, and the callback below reads the files again, so the report
  // carries them as they are at that later moment.
  if (!ReadAttachments(files, attachmentPaths, why)) return fail(why);

  UserReportService& service = reports->Service();
  service.Configure(UserReportLimits{});
  Routines& routines = engine.Service<Routines>();
  // The pump's handle is stored before the report is requested, so an answer that comes at once
  // has something to stop.
  send->test = routines.Start(routines, Test(service), "SupportHelper::Test");

  // The engine may be gone when an answer arrives (a restart mid-send): then nobody is left to tell.
  Handle<Routines> alive(&routines);
  // The strings, the shared Send and the handle are copied because this call may have returned by
  // then. files and service are only references, so alive is tested before either is used.
  service.CreateUserReport([=, &files, &service](std::unique_ptr<UserReport> report) {
    if (!alive) return;
    if (!report) {
      Log::Warn("Support", "Error, report not sent: the report could not be created");
      return send->Answer(false);
    }
    report->dimensions = {{"Report Type", reportType}, {"Platform", PlatformName()}, {"Version", BRASSWICK_VERSION}};
    report->summary = subject;
    report->fields = {{"Content", body}};
    std::string why;
    auto attachments = ReadAttachments(files, attachmentPaths, why);
    if (!attachments) {
      Log::Error("Support", "Error, report not sent: " + why);
      return send->Answer(false);
    }
    report->attachments = std::move(*attachments);
    service.SendUserReport(std::move(report), [send, alive](bool ok) {
      if (alive) send->Answer(ok);
    });
  });
}

RoutineHandle SupportHelper::SendBugReport(Engine& engine, std::string content, Callback onComplete) {
  Routines& routines = engine.Service<Routines>();
  return routines.Start(routines, DoSendBugReport(engine, std::move(content), std::move(onComplete)),
                        "SupportHelper::DoSendBugReport");
}

// content and onComplete are taken by value so that they live in the coroutine's frame across its
// waits.
Routine SupportHelper::DoSendBugReport(Engine& engine, std::string content, Callback onComplete) {
  auto* context = engine.TryService<FrameworkContext>();
  if (!context) {
    if (onComplete) onComplete(false);
    Log::Error("Support", "no data folder to zip");
    co_return;
  }
  FileSystem& files = context->Files();
  std::vector<std::filesystem::path> saves;
  // The extension is three characters long, so the size test drops a file named just ".gd": "a.gd"
  // is taken, ".gd" and "a.gd.bak" are not.
  for (const auto& name : files.List())
    if (name.size() > 3 && name.ends_with(kSaveExtension)) saves.push_back(files.Root() / name);
  std::string failure;
  // The old archive must go first; otherwise the wait below could be satisfied by the saves of an
  // earlier report.
  if (!files.Delete(kArchiveName))
    failure = "cannot replace the old archive";
  else
    failure = ZipCompress(files.Root() / kArchiveName, saves);
  if (!failure.empty()) {
    if (onComplete) onComplete(false);
    Log::Error("Support", "the saves could not be zipped: " + failure);
    co_return;
  }
  while (!files.Exists(kArchiveName)) co_await NextFrame();
  // The callback is moved on, so from here the one answer is SendReport's to give.
  SendReport(engine, "Bug Report", content, "Bug", std::move(onComplete), {kArchiveName});
}

}  // namespace bw
