// The report service's stand-in: each step answers at the next pump; a sent report is written, with its
// attachments beside it, into "reports/" of the data folder instead of leaving the machine. A test (or the
// playtest's `fail reports` line) can make the creation or the sending fail.
#pragma once
#include <deque>
#include <functional>

#include "platform/FileSystem.h"
#include "platform/UserReportService.h"

namespace bw {

class StandInUserReportService final : public UserReportService {
 public:
  static constexpr const char* kFolder = "reports";
  enum class Failure { None, Create, Send };

  explicit StandInUserReportService(FileSystem& files) : _files(files) {}

  void Configure(const UserReportLimits& limits) override { _limits = limits; }
  void CreateUserReport(std::function<void(std::unique_ptr<UserReport>)> created) override;
  void SendUserReport(std::unique_ptr<UserReport> report, std::function<void(bool)> sent) override;
  void Update() override;

  void SetFailure(Failure failure) { _failure = failure; }
  // A stalled stand-in keeps its answers until it is let go.
  void Stall(bool stalled) { _stalled = stalled; }
  const UserReportLimits& Limits() const { return _limits; }
  int Sent() const { return _sent; }
  // How often the game has pumped it: never once a send has answered.
  int Pumps() const { return _pumps; }

 private:
  bool Write(const UserReport& report);

  FileSystem& _files;
  UserReportLimits _limits;
  Failure _failure = Failure::None;
  int _sent = 0;
  int _pumps = 0;
  bool _stalled = false;
  std::deque<std::function<void()>> _pending;
};

}  // namespace bw
