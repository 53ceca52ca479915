// SaveFiles: the writes of save files, in the order they were asked for, on a worker or at once. A change that
// spans files goes through a journal written first, so a crash at any moment leaves all of it or none of it; a
// write that fails is kept, tried again later and with the next write of its files, and read back meanwhile. A
// read never waits for the worker: it gets the latest bytes asked for, whether they have landed or not.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Engine.h"
#include "platform/FileSystem.h"

namespace bw {

class SavedTogether;

// The files of one change, path to bytes.
using SaveChange = std::map<std::string, std::string>;

class SaveFiles : public EngineService, public Owner {
 public:
  // Journals are named "saves-N.journal", N rising with each change of several files.
  static constexpr std::string_view kJournalPrefix = "saves-";
  static constexpr std::string_view kJournalSuffix = ".journal";
  // The first try again after a failed write; each failure after it doubles the wait, up to the last.
  static constexpr double kFirstRetrySeconds = 5, kLastRetrySeconds = 300;

  // Finishes the changes that a game stopped during (see FinishSaveJournals) before any save is read.
  SaveFiles(Engine& engine, FileSystem& files);
  ~SaveFiles() override;  // lands every queued write

  FileSystem& Files() const { return _files; }
  const std::filesystem::path& Folder() const { return _files.Root(); }

  // Writes at once and waits for the disk, unless the thread has handed its writes to the worker (InBackground).
  bool WriteNow(const std::string& path, std::string_view bytes);
  // done(succeeded) runs on the main thread in a later frame.
  void WriteLater(const std::string& path, std::string bytes, std::function<void(bool)> done = {});
  // Writes the files as one change, on a worker.
  void WriteTogetherLater(SaveChange change, std::function<void(bool)> done = {});
  // The latest bytes asked for: what landed, or what a failed write keeps for its next try.
  std::optional<std::string> Read(const std::string& path);
  bool Exists(const std::string& path);
  // Whether a write of the path is queued, under way or kept after a failure: the disk does not hold its latest.
  bool Queued(const std::string& path);
  // Blocks until every queued write has landed (tests).
  void WaitAll();
  // Whether a write is queued or being written.
  bool Busy();
  // At quit: lands every queued write and tries the failed ones once more; what still fails is logged, and its
  // files keep what they held (or the next start finishes a change whose journal landed).
  void Flush();
  void WaitFor(const std::string& path);
  // Files whose last write failed and waits for its next try.
  std::vector<std::string> Failing();
  // The retries of failed writes.
  void Frame(FramePhase phase) override;

  // While one lives, the writes that its thread asks for at once are queued for the worker instead, each still
  // atomic and in request order, so a pause hands every record over without waiting on the disk. Nests.
  class InBackground {
   public:
    explicit InBackground(Engine& engine);
    ~InBackground();
    InBackground(const InBackground&) = delete;
    InBackground& operator=(const InBackground&) = delete;

   private:
    SaveFiles* _files;
  };

 private:
  friend class SavedTogether;
  struct Job {
    SaveChange files;
    std::vector<std::string> journals;  // left on disk by earlier tries of this change; deleted once it lands
    std::vector<std::function<void(bool)>> done;
    bool retried = false;  // holds a write that failed before
  };
  // With the mutex held: joins an older job to a newer one, takes the jobs that share a file into one, puts a
  // failed job where it is tried again, and a kept one back into the queue.
  static void MergeOlder(Job& into, Job& older);
  void Absorb(Job& job, std::deque<Job>& from);
  void Keep(Job job);
  void Requeue(Job job);
  bool Run(Job& job);  // without the mutex
  void Drain();
  void StartDrain();
  void WaitIdle(std::unique_lock<std::mutex>& lock);
  bool Gathers() const;
  bool Backgrounds() const;
  // With the mutex held: the bytes last asked for of a path that is queued, being written or kept after a
  // failure, or null when the disk holds its latest.
  const std::string* Pending(const std::string& key) const;
  void Enqueue(Job job, std::unique_lock<std::mutex>& lock);
  std::string Relative(const std::string& path) const;

  Engine& _engine;
  FileSystem& _files;
  std::mutex _mutex;
  std::condition_variable _changed;
  std::deque<Job> _jobs;
  std::deque<Job> _failed;
  bool _busy = false;
  const SaveChange* _running = nullptr;  // the files the worker is writing, readable under the mutex
  int _background = 0;
  std::thread::id _backgroundThread;
  uint64_t _nextJournal = 0;
  double _retryAt = -1, _retryWait = kFirstRetrySeconds;
  // The change being gathered on the main thread: its writes wait for its end.
  SavedTogether* _open = nullptr;
  std::thread::id _openThread;
  SaveChange _gathered;
  std::vector<std::function<void(bool)>> _gatheredDone;
};

// Completes the changes of journals left in the folder (oldest first) and deletes them: a change that was being
// written when the game stopped is then whole. A damaged journal is set aside as its name + ".unreadable".
// Returns the number of changes completed.
int FinishSaveJournals(FileSystem& files);
// A journal's bytes for a change, and back (nothing when they are no journal).
std::string EncodeSaveJournal(const std::vector<std::pair<std::string, std::string>>& files);
std::optional<std::vector<std::pair<std::string, std::string>>> DecodeSaveJournal(std::string_view bytes);

}  // namespace bw
