// One queue for every write keeps them in request order across the worker threads; a change of several files is
// journalled, and a failed write is kept until a later try lands it.
#include "framework/persistence/SaveFiles.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "framework/persistence/RecordCodec.h"
#include "platform/Workers.h"

namespace bw {

namespace {

// Keeps save writes in request order and answers reads from bytes that have not landed yet. A
// write becomes a Job in _jobs; whoever set _busy takes the jobs from the front, folds in kept
// failures that share a file, and calls Run with the mutex released. A job that fails goes to
// _failed, where Frame, a newer write of its files or Flush picks it up. A change of several files
// is first written whole to a journal, which the constructor replays if the game stopped before
// deleting it.
struct JournalEntry : Describable {
  std::string _path;
  std::string _bytes;
  void Describe(Fields& f) override {
    // Journals use the positional layout, so this order is the format on disk: swapping the two
    // fields would misread journals left by an earlier run.
    f("_path", _path);
    f("_bytes", _bytes);
  }
};
struct JournalRecord : Describable {
  std::vector<JournalEntry> _files;
  void Describe(Fields& f) override { f("_files", _files); }
};

// Changes with a path in common must keep their order or be merged; changes with none can land in
// either order.
bool Shares(const SaveChange& a, const SaveChange& b) {
  for (const auto& [path, bytes] : a)
    if (b.count(path)) return true;
  return false;
}

std::string Names(const SaveChange& change) {
  std::string names;
  for (const auto& [path, bytes] : change) names += (names.empty() ? "" : ", ") + path;
  return names;
}

// The number of a journal's name, or nothing when the name is no journal's.
std::optional<uint64_t> JournalNumber(const std::string& name) {
  const auto prefix = SaveFiles::kJournalPrefix, suffix = SaveFiles::kJournalSuffix;
  // "saves-12.journal" passes with 12. "saves-.journal" is too short, and
  // "saves-7.journal.unreadable" fails on its ending, so a journal set aside is not picked up
  // again.
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
    return std::nullopt;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size() - suffix.size();
  uint64_t number = 0;
  const auto [end, error] = std::from_chars(first, last, number);
  // from_chars stops at the first character that is no digit, so "saves-1x.journal" is refused by
  // the end check; a number too large for 64 bits is refused by the error.
  if (error != std::errc() || end != last) return std::nullopt;
  return number;
}

std::string JournalName(uint64_t number) {
  return std::string(SaveFiles::kJournalPrefix) + std::to_string(number) + std::string(SaveFiles::kJournalSuffix);
}

// A journal whose change is not fully on disk, with the bytes its files should get.
struct Unfinished {
  std::string journal;
  SaveChange files;
};

// Writes the changes of the journals in the folder, oldest first, and deletes them. Those that cannot be written
// yet are returned with their journals still on disk. next becomes a number above every journal's.
std::vector<Unfinished> FinishJournals(FileSystem& files, uint64_t& next, int& finished) {
  std::vector<std::pair<uint64_t, std::string>> journals;
  for (const std::string& name : files.List())
    if (auto number = JournalNumber(name)) journals.emplace_back(*number, name);
  // Sorted by number, not by name: as text "saves-10" would come before "saves-2", and older bytes
  // would be written over newer ones.
  std::sort(journals.begin(), journals.end());
  // With journals 3 and 7 on disk the next is 8, so a new journal cannot overwrite one that is
  // still needed.
  next = journals.empty() ? 0 : journals.back().first + 1;
  std::vector<Unfinished> unfinished;
  for (const auto& [number, name] : journals) {
    const auto bytes = files.Read(name);
    const auto entries = bytes ? DecodeSaveJournal(*bytes) : std::nullopt;
    if (!entries) {
      // Journals are written whole or not at all: this one was damaged from outside, and its change is lost.
      Log::Error("SaveFiles", name + " is damaged; its change is set aside as " + name + ".unreadable");
      files.Move(name, name + ".unreadable");
      continue;
    }
    Unfinished change{name, {}};
    bool written = true;
    for (const auto& [path, content] : *entries) {
      change.files[path] = content;
      // Write stands first so that every file is attempted even after one has failed.
      written = files.Write(path, content) && written;
    }
    // The journal goes only after all its files are written. Replaying it again is harmless to a
    // half-written change, because it holds whole files and not differences.
    if (written && files.Delete(name)) {
      ++finished;
      Log::Notice("SaveFiles", "finished the change of " + Names(change.files) + " that a stopped game left");
    } else {
      Log::Error("SaveFiles", "cannot finish the change in " + name + " yet; it is tried again later");
      unfinished.push_back(std::move(change));
    }
  }
  return unfinished;
}

}  // namespace

std::string EncodeSaveJournal(const std::vector<std::pair<std::string, std::string>>& files) {
  JournalRecord record;
  for (const auto& [path, bytes] : files) {
    record._files.emplace_back();
    record._files.back()._path = path;
    record._files.back()._bytes = bytes;
  }
  return EncodeMsgPackRecord(record);
}

std::optional<std::vector<std::pair<std::string, std::string>>> DecodeSaveJournal(std::string_view bytes) {
  JournalRecord record;
  if (!DecodeMsgPackRecord(bytes, record).empty() || record._files.empty()) return std::nullopt;
  std::vector<std::pair<std::string, std::string>> files;
  for (auto& entry : record._files) {
    // One entry without a path rejects the whole journal, so a damaged change is not applied in
    // part.
    if (entry._path.empty()) return std::nullopt;
    files.emplace_back(std::move(entry._path), std::move(entry._bytes));
  }
  return files;
}

// Changes that cannot be finished stay in their journals on disk; there is no queue here to retry
// them from.
int FinishSaveJournals(FileSystem& files) {
  uint64_t next = 0;
  int finished = 0;
  FinishJournals(files, next, finished);
  return finished;
}

SaveFiles::SaveFiles(Engine& engine, FileSystem& files) : _engine(engine), _files(files) {
  int finished = 0;
  // The changes come oldest first, so each later one absorbs the earlier ones it shares a file
  // with. Kept jobs thus have no file in common, and Frame schedules their retries.
  for (auto& change : FinishJournals(_files, _nextJournal, finished)) {
    Job job;
    job.files = std::move(change.files);
    job.journals.push_back(std::move(change.journal));
    job.retried = true;
    Absorb(job, _failed);
    _failed.push_back(std::move(job));
  }
}

SaveFiles::~SaveFiles() { WaitAll(); }

void SaveFiles::Flush() {
  // Runs inside the game's destruction: nothing may leave it.
  try {
    WaitAll();
    std::unique_lock lock(_mutex);
    while (!_failed.empty()) {
      Job job = std::move(_failed.front());
      _failed.pop_front();
      lock.unlock();
      // A job that fails here is not put back, so each gets one try and the loop ends. The lock is
      // released meanwhile because Run waits on the disk.
      if (!Run(job))
        Log::Error("SaveFiles", "could not save " + Names(job.files) + " before quitting; " +
                                    (job.journals.empty() ? "the files keep what they held before"
                                                          : "the next start finishes the change"));
      lock.lock();
    }
  } catch (const std::exception& e) {
    Log::Exception("SaveFiles", e);
  }
}

// Gives the different spellings of a path one key, since pending bytes are looked up by it: with
// root "/s", both "/s/a/../b.json" and "b.json" become "b.json". An absolute path outside the root
// is returned as given.
std::string SaveFiles::Relative(const std::string& path) const {
  const std::filesystem::path given(path);
  if (!given.is_absolute()) return given.lexically_normal().string();
  const auto relative = given.lexically_normal().lexically_relative(_files.Root());
  if (relative.empty() || *relative.begin() == "..") return path;
  return relative.string();
}

// Only the thread that opened the gathering has its writes gathered; writes from other threads
// still go to the queue.
bool SaveFiles::Gathers() const { return _open && std::this_thread::get_id() == _openThread; }

bool SaveFiles::Backgrounds() const { return _background > 0 && std::this_thread::get_id() == _backgroundThread; }

SaveFiles::InBackground::InBackground(Engine& engine) : _files(engine.TryService<SaveFiles>()) {
  if (!_files) return;
  std::lock_guard lock(_files->_mutex);
  // The outermost guard records the thread; nested ones only raise the count.
  if (_files->_background++ == 0) _files->_backgroundThread = std::this_thread::get_id();
}

SaveFiles::InBackground::~InBackground() {
  if (!_files) return;
  std::lock_guard lock(_files->_mutex);
  --_files->_background;
}

void SaveFiles::WaitIdle(std::unique_lock<std::mutex>& lock) {
  // Both conditions are needed: the queue is already empty while its last job is still being
  // written, and _busy covers that time.
  _changed.wait(lock, [&] { return !_busy && _jobs.empty(); });
}

// The older job's callbacks are not carried over. That loses none, because a job gets here only
// after Keep cleared them or from a journal, which has none.
void SaveFiles::MergeOlder(Job& into, Job& older) {
  // The newer job's own bytes stay; the older change's other files join it, and so do its journals.
  for (auto& [path, bytes] : older.files) into.files.emplace(path, std::move(bytes));
  // Older journals go in front and Run deletes from the front, so a stop between two deletes
  // leaves the newer journal, whose replay does not bring older bytes back.
  into.journals.insert(into.journals.begin(), older.journals.begin(), older.journals.end());
  into.retried = true;
}

// Each merge can give the job new files, so passes repeat until one adds nothing. For job {a} and
// a list {b,c}, {a,b}, the first pass skips {b,c} and takes {a,b}; the second then takes {b,c}.
void SaveFiles::Absorb(Job& job, std::deque<Job>& from) {
  for (bool grew = true; grew;) {
    grew = false;
    for (auto it = from.begin(); it != from.end();) {
      if (!Shares(it->files, job.files)) {
        ++it;
        continue;
      }
      MergeOlder(job, *it);
      it = from.erase(it);
      grew = true;
    }
  }
}

void SaveFiles::Requeue(Job job) {
  // A queued write of one of its files is newer: the older change goes with it.
  for (auto& queued : _jobs)
    if (Shares(queued.files, job.files)) return MergeOlder(queued, job);
  job.retried = true;
  _jobs.push_back(std::move(job));
}

void SaveFiles::Keep(Job job) {
  job.done.clear();
  job.retried = true;
  // Jobs queued while this one ran are newer. The first match is enough: a later job with the same
  // file is written afterwards and wins.
  for (auto& queued : _jobs)
    if (Shares(queued.files, job.files)) return MergeOlder(queued, job);
  Absorb(job, _failed);
  _failed.push_back(std::move(job));
}

bool SaveFiles::Run(Job& job) {
  bool ok = true;
  if (job.files.size() == 1) {
    // A single file needs no journal, as its write replaces it whole.
    ok = _files.Write(job.files.begin()->first, job.files.begin()->second);
  } else if (!job.files.empty()) {
    std::vector<std::pair<std::string, std::string>> entries(job.files.begin(), job.files.end());
    const std::string journal = JournalName(_nextJournal++);
    ok = _files.Write(journal, EncodeSaveJournal(entries));
    if (ok) {
      // Recorded before the files are written. If the second of two files fails, the job keeps
      // this journal, and a retry or the next start can complete the change.
      job.journals.push_back(journal);
      for (const auto& [path, bytes] : job.files) ok = ok && _files.Write(path, bytes);
    }
  }
  // Earlier tries' journals go only once every file holds what they hold, or newer.
  if (ok) {
    for (const auto& journal : job.journals) ok = _files.Delete(journal) && ok;
    if (ok) job.journals.clear();
  }
  return ok;
}

// Call with _busy set and the mutex released: without a Workers service Drain runs right here and
// takes the mutex itself.
void SaveFiles::StartDrain() {
  if (auto* workers = _engine.TryService<Workers>()) {
    workers->Run([this] { Drain(); });
  } else {
    Drain();
  }
}

void SaveFiles::Drain() {
  std::unique_lock lock(_mutex);
  while (!_jobs.empty()) {
    Job job = std::move(_jobs.front());
    _jobs.pop_front();
    Absorb(job, _failed);
    // Lets Pending find these bytes while the mutex is free. It points into the local job, so it
    // is cleared under the mutex before Keep moves the job away.
    _running = &job.files;
    lock.unlock();
    const bool ok = Run(job);
    if (ok && job.retried) Log::Notice("SaveFiles", "saved " + Names(job.files) + " after a failed write");
    for (auto& done : job.done)
      if (done)
        _engine.Post([watch = Watch(), done = std::move(done), ok] {
          // Reports the outcome of this try: a callback told false is not called again when a
          // retry succeeds. It is dropped if SaveFiles is gone by then.
          if (watch.Alive()) done(ok);
        });
    lock.lock();
    _running = nullptr;
    if (!ok) Keep(std::move(job));
  }
  // Cleared under the same lock that saw the queue empty; otherwise Enqueue could add a job, see
  // _busy and leave it with nobody to write it.
  _busy = false;
  _changed.notify_all();
}

// True means the file landed, or, while gathering or in the background, only that the write was
// accepted.
bool SaveFiles::WriteNow(const std::string& path, std::string_view bytes) {
  std::unique_lock lock(_mutex);
  if (Gathers()) {
    _gathered[Relative(path)] = std::string(bytes);
    return true;
  }
  Job job;
  job.files[Relative(path)] = std::string(bytes);
  if (Backgrounds()) {
    // Queued: a failure is kept and tried again like any other write, and logged by the files.
    Enqueue(std::move(job), lock);
    return true;
  }
  // Earlier writes land first, which keeps request order for a write that skips the queue.
  WaitIdle(lock);
  Absorb(job, _failed);
  _busy = true;
  _running = &job.files;
  lock.unlock();
  const bool ok = Run(job);
  lock.lock();
  _running = nullptr;
  if (!ok) Keep(std::move(job));
  // Writes asked for while this one ran go on after it.
  if (!_jobs.empty()) {
    // _busy stays true across the hand-over, so no second drain can start; Drain clears it and
    // wakes the waiters.
    lock.unlock();
    StartDrain();
    return ok;
  }
  _busy = false;
  _changed.notify_all();
  return ok;
}

void SaveFiles::WriteLater(const std::string& path, std::string bytes, std::function<void(bool)> done) {
  SaveChange change;
  change[Relative(path)] = std::move(bytes);
  WriteTogetherLater(std::move(change), std::move(done));
}

void SaveFiles::WriteTogetherLater(SaveChange change, std::function<void(bool)> done) {
  std::unique_lock lock(_mutex);
  if (Gathers()) {
    for (auto& [path, bytes] : change) _gathered[Relative(path)] = std::move(bytes);
    if (done) _gatheredDone.push_back(std::move(done));
    return;
  }
  Job job;
  for (auto& [path, bytes] : change) job.files[Relative(path)] = std::move(bytes);
  if (done) job.done.push_back(std::move(done));
  if (job.files.empty()) return;
  Enqueue(std::move(job), lock);
}

// Releases the caller's lock before starting a drain. If one is already running, it will reach the
// new job, and the lock stays with the caller.
void SaveFiles::Enqueue(Job job, std::unique_lock<std::mutex>& lock) {
  _jobs.push_back(std::move(job));
  if (_busy) return;
  _busy = true;
  lock.unlock();
  StartDrain();
}

// The pointer leads into a job and is valid only while the mutex is held, which is why Read copies
// the bytes before unlocking.
const std::string* SaveFiles::Pending(const std::string& key) const {
  // Newest first: the queue from its end, the write under way, then what failed before either.
  for (auto job = _jobs.rbegin(); job != _jobs.rend(); ++job)
    if (auto it = job->files.find(key); it != job->files.end()) return &it->second;
  if (_running)
    if (auto it = _running->find(key); it != _running->end()) return &it->second;
  for (const auto& job : _failed)
    if (auto it = job.files.find(key); it != job.files.end()) return &it->second;
  return nullptr;
}

std::optional<std::string> SaveFiles::Read(const std::string& path) {
  const std::string key = Relative(path);
  std::unique_lock lock(_mutex);
  if (Gathers())
    if (auto it = _gathered.find(key); it != _gathered.end()) return it->second;
  if (const std::string* bytes = Pending(key)) return *bytes;
  // Nothing of it is queued: the disk holds its latest, and a write landing meanwhile replaces it whole.
  lock.unlock();
  return _files.Read(path);
}

bool SaveFiles::Exists(const std::string& path) {
  const std::string key = Relative(path);
  std::unique_lock lock(_mutex);
  if ((Gathers() && _gathered.count(key)) || Pending(key)) return true;
  lock.unlock();
  return _files.Exists(path);
}

bool SaveFiles::Queued(const std::string& path) {
  const std::string key = Relative(path);
  std::lock_guard lock(_mutex);
  return (Gathers() && _gathered.count(key)) || Pending(key);
}

// Waits for the whole queue whatever the path. Writes kept after a failure are not waited for.
void SaveFiles::WaitFor(const std::string&) {
  std::unique_lock lock(_mutex);
  WaitIdle(lock);
}

void SaveFiles::WaitAll() {
  std::unique_lock lock(_mutex);
  WaitIdle(lock);
}

bool SaveFiles::Busy() {
  std::lock_guard lock(_mutex);
  return _busy || !_jobs.empty();
}

std::vector<std::string> SaveFiles::Failing() {
  std::unique_lock lock(_mutex);
  std::vector<std::string> paths;
  for (const auto& job : _failed)
    for (const auto& [path, bytes] : job.files) paths.push_back(path);
  return paths;
}

void SaveFiles::Frame(FramePhase phase) {
  if (phase != FramePhase::End) return;
  std::unique_lock lock(_mutex);
  if (_failed.empty()) {
    _retryAt = -1;
    _retryWait = kFirstRetrySeconds;
    return;
  }
  const double now = _engine.GetTime().realtimeSinceStartup;
  // A negative _retryAt means no time is set. A failure first seen at 100 s with a wait of 5 s is
  // tried at the first frame end from 105 s on.
  if (_retryAt < 0) _retryAt = now + _retryWait;
  if (now < _retryAt) return;
  _retryAt = -1;
  _retryWait = std::min(_retryWait * 2, kLastRetrySeconds);
  // Older than any queued write: each goes with a queued write of its files, or after the queue.
  std::deque<Job> failed = std::move(_failed);
  // A moved-from deque has no guaranteed content, so it is emptied explicitly.
  _failed.clear();
  for (auto& job : failed) Requeue(std::move(job));
  // The drain under way also takes the jobs just put back.
  if (_busy) return;
  _busy = true;
  lock.unlock();
  StartDrain();
}

}  // namespace bw
