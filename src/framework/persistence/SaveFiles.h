// SaveFiles: the writes of save files, each file's in the order they were asked for, on a worker or at once;
// a read or a synchronous write of a file first waits for that file's queued writes.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/scene/Engine.h"
#include "platform/FileSystem.h"

namespace bw {

class SaveFiles : public EngineService, public Owner {
 public:
  SaveFiles(Engine& engine, FileSystem& files) : _engine(engine), _files(files) {}
  ~SaveFiles() override;

  FileSystem& Files() const { return _files; }
  const std::filesystem::path& Folder() const { return _files.Root(); }

  bool WriteNow(const std::string& path, std::string_view bytes);
  // done(succeeded) runs on the main thread in a later frame.
  void WriteLater(const std::string& path, std::string bytes, std::function<void(bool)> done = {});
  std::optional<std::string> Read(const std::string& path);
  bool Exists(const std::string& path);
  // Blocks until every queued write has landed (quit, tests).
  void WaitAll();
  void WaitFor(const std::string& path);

 private:
  struct Queue {
    std::deque<std::pair<std::string, std::function<void(bool)>>> writes;
    bool busy = false;
  };
  void StartDrain(const std::string& path);  // the queue is marked busy
  void Drain(const std::string& path);

  Engine& _engine;
  FileSystem& _files;
  std::mutex _mutex;
  std::condition_variable _changed;
  std::map<std::string, Queue> _queues;
};

}  // namespace bw
