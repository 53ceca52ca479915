// One drainer per file at a time keeps its writes in request order across the worker threads.
#include "framework/persistence/SaveFiles.h"

#include "platform/Workers.h"

namespace bw {

SaveFiles::~SaveFiles() { WaitAll(); }

bool SaveFiles::WriteNow(const std::string& path, std::string_view bytes) {
  std::unique_lock lock(_mutex);
  auto& queue = _queues[path];
  _changed.wait(lock, [&] { return !queue.busy && queue.writes.empty(); });
  queue.busy = true;
  lock.unlock();
  const bool ok = _files.Write(path, bytes);
  lock.lock();
  // Writes asked for while this one ran go on after it.
  if (!queue.writes.empty()) {
    lock.unlock();
    StartDrain(path);
    return ok;
  }
  queue.busy = false;
  _changed.notify_all();
  return ok;
}

void SaveFiles::WriteLater(const std::string& path, std::string bytes, std::function<void(bool)> done) {
  std::unique_lock lock(_mutex);
  auto& queue = _queues[path];
  queue.writes.emplace_back(std::move(bytes), std::move(done));
  if (queue.busy) return;
  queue.busy = true;
  lock.unlock();
  StartDrain(path);
}

void SaveFiles::StartDrain(const std::string& path) {
  if (auto* workers = _engine.TryService<Workers>()) {
    workers->Run([this, path] { Drain(path); });
  } else {
    Drain(path);
  }
}

void SaveFiles::Drain(const std::string& path) {
  std::unique_lock lock(_mutex);
  auto& queue = _queues[path];
  while (!queue.writes.empty()) {
    auto [bytes, done] = std::move(queue.writes.front());
    queue.writes.pop_front();
    lock.unlock();
    const bool ok = _files.Write(path, bytes);
    if (done)
      _engine.Post([watch = Watch(), done = std::move(done), ok] {
        if (watch.Alive()) done(ok);
      });
    lock.lock();
  }
  queue.busy = false;
  _changed.notify_all();
}

std::optional<std::string> SaveFiles::Read(const std::string& path) {
  WaitFor(path);
  return _files.Read(path);
}

bool SaveFiles::Exists(const std::string& path) {
  WaitFor(path);
  return _files.Exists(path);
}

void SaveFiles::WaitFor(const std::string& path) {
  std::unique_lock lock(_mutex);
  auto& queue = _queues[path];
  _changed.wait(lock, [&] { return !queue.busy && queue.writes.empty(); });
}

void SaveFiles::WaitAll() {
  std::unique_lock lock(_mutex);
  _changed.wait(lock, [&] {
    for (auto& [path, queue] : _queues)
      if (queue.busy || !queue.writes.empty()) return false;
    return true;
  });
}

}  // namespace bw
