// FileNotifications: the desktop's stand-in for the device's local notifications. What it schedules and cancels is
// added, a line each, to notifications.log in the data folder, and the set still scheduled, with the moment each
// falls due, written to notifications.txt, read back at the next start. The window hands those that fall due while
// it is minimised to the desktop (TakeDue). A batch writes each file once at its end, and none when it left the set
// as it was (the same texts falling due at the same moments), which is then no call at all. Beside it, the push
// messages' stand-in, which registers and receives nothing.
#pragma once
#include <functional>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/LocalNotifications.h"

namespace bw {

class FileNotifications final : public LocalNotifications {
 public:
  static constexpr const char* kLogFile = "notifications.log";
  static constexpr const char* kScheduleFile = "notifications.txt";
  // The log keeps its latest lines only, so a long life of pauses cannot fill the disk: lines are added at its end
  // unflushed (a crash loses at most the last of them, which no game reads), and once the file holds half as many
  // again it is written anew with the latest kLogLines.
  static constexpr size_t kLogLines = 2000;

  struct Scheduled {
    int64_t id = 0;
    int64_t due = 0;  // Unix seconds
    int repeat = 0;
    std::string title;
    std::string text;
  };

  // now gives Unix seconds of the wall clock.
  FileNotifications(FileSystem& files, std::function<int64_t()> now);

  int64_t Schedule(const LocalNotification& notification) override;
  void CancelAll() override;
  void BeginBatch() override;
  void EndBatch() override;
  const std::vector<Scheduled>& ScheduledNow() const { return _scheduled; }
  // Those due by now, each once and noted in the log: a one-off leaves the schedule, a repeating one waits for its
  // next turn after now.
  std::vector<Scheduled> TakeDue();

 private:
  void Load();
  void Store();
  void Note(const std::string& line);
  void WriteLog();

  // What a batch began with, to tell whether it changed anything.
  struct Before {
    std::vector<Scheduled> scheduled;
    size_t logLines = 0;
    int64_t nextId = 1;
    bool trimmed = false;
  };
  static bool SameSet(const std::vector<Scheduled>& a, const std::vector<Scheduled>& b);

  FileSystem& _files;
  int _batch = 0;
  Before _before;
  bool _scheduleChanged = false, _logChanged = false;
  std::function<int64_t()> _now;
  std::vector<Scheduled> _scheduled;
  std::vector<std::string> _log;
  std::vector<std::string> _unwritten;  // the log's lines not yet added to its file
  size_t _fileLines = 0;                // the lines its file holds
  bool _rewriteLog = false;             // the file ends in a cut line, or holds lines the log dropped
  int64_t _nextId = 1;
};

// No push message reaches a desktop: registering is noted in the log, and the handlers are never called.
class NotedPushMessaging final : public PushMessaging {
 public:
  void Register(Handler onToken, Handler onMessage) override;
  void Unregister() override;
  bool Registered() const { return _registered; }

 private:
  bool _registered = false;
};

}  // namespace bw
