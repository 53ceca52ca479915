// A change gathers the writes of its members' saves in SaveFiles and hands them over as one.
#include "framework/persistence/SavedTogether.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/persistence/PersistenceManager.h"
#include "framework/persistence/SaveFiles.h"

namespace bw {

// Registers itself as the open change of the engine's SaveFiles, collects managers through Join,
// and on destruction saves them so that their files gather there and leave in one write. While one
// change is open, a second on the same thread only points at it, and one from another thread
// gathers nothing. The open change and the gathered files are shared state, touched under the
// SaveFiles mutex.
SavedTogether::SavedTogether(Engine* engine) {
  auto* files = engine ? engine->TryService<SaveFiles>() : nullptr;
  if (!files) return;
  std::lock_guard lock(files->_mutex);
  if (files->_open) {
    if (files->_openThread == std::this_thread::get_id()) _outer = files->_open;
    return;
  }
  files->_open = this;
  files->_openThread = std::this_thread::get_id();
  _files = files;
}

SavedTogether::~SavedTogether() {
  if (!_files) {
    // An inner change has already passed its callbacks to the outer one, so it has nothing to run.
    if (!_outer) RunAfterWrite(true);
    return;
  }
  // From here Open returns null, so no save below can reach Join and grow _members under the loop.
  _ending = true;
  try {
    // The members' saves write into the gathered change; a member may not join twice, nor anyone now.
    for (auto& member : _members)
      if (member.watch.Alive()) member.manager->SaveInChange(member.now);
  } catch (const std::exception& e) {
    Log::Exception("SavedTogether", e);
  }
  SaveChange change;
  std::vector<std::function<void(bool)>> done;
  {
    std::lock_guard lock(_files->_mutex);
    change = std::move(_files->_gathered);
    done = std::move(_files->_gatheredDone);
    _files->_gathered.clear();
    _files->_gatheredDone.clear();
    _files->_open = nullptr;
  }
  if (change.empty()) {
    RunAfterWrite(true);
    return;
  }
  try {
    // The callback owns the three lists and does not capture this, since the object is gone when a
    // later write reports.
    _files->WriteTogetherLater(std::move(change), [done = std::move(done), onEnd = std::move(_onEnd),
                                                   after = std::move(_afterWrite)](bool ok) {
      for (auto& d : done) d(ok);
      for (auto& e : onEnd)
        if (e) e();
      for (auto& a : after) a(ok);
    });
  } catch (const std::exception& e) {
    Log::Exception("SavedTogether", e);
  }
}

SavedTogether* SavedTogether::Open(Engine& engine) {
  auto* files = engine.TryService<SaveFiles>();
  if (!files) return nullptr;
  std::lock_guard lock(files->_mutex);
  SavedTogether* open = files->_open;
  if (!open || open->_ending || std::this_thread::get_id() != files->_openThread) return nullptr;
  return open;
}

void SavedTogether::AfterWrite(std::function<void(bool)> done) {
  if (_outer) return _outer->AfterWrite(std::move(done));
  if (done) _afterWrite.push_back(std::move(done));
}

void SavedTogether::RunAfterWrite(bool landed) {
  try {
    for (auto& after : _afterWrite) after(landed);
  } catch (const std::exception& e) {
    Log::Exception("SavedTogether", e);
  }
}

void SavedTogether::Join(PersistenceManagerBase& manager, std::function<void()> onEnd, bool now) {
  if (onEnd) _onEnd.push_back(std::move(onEnd));
  for (auto& member : _members)
    if (member.manager == &manager && member.watch.Alive()) {
      // An urgent request sticks: joining with false, then true, then false leaves true.
      member.now = member.now || now;
      return;
    }
  _members.push_back({manager.Watch(), &manager, now});
}

}  // namespace bw
