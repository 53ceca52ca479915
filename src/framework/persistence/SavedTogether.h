// SavedTogether: one change of the game that spans save files (a purchase: the price paid and what it bought),
// written as one. Every save asked for while it lives, and the economy's whenever a currency changes meanwhile,
// is written when it ends, through one journalled write, so that a crash at any moment leaves all or none of it.
// A purchase opens one at its start:
//   const SavedTogether purchase(engine);
#pragma once
#include <functional>
#include <thread>
#include <vector>

#include "engine/core/Owner.h"

namespace bw {

class Engine;
class SaveFiles;
class PersistenceManagerBase;

class SavedTogether {
 public:
  explicit SavedTogether(Engine& engine) : SavedTogether(&engine) {}
  explicit SavedTogether(Engine* engine);  // without an engine it gathers nothing
  // Saves the joined managers and hands their files over as one change; nothing leaves it.
  ~SavedTogether();
  SavedTogether(const SavedTogether&) = delete;
  SavedTogether& operator=(const SavedTogether&) = delete;

  // The change that the main thread has open on this engine and still takes managers, or null. One opened inside
  // another is part of the outer one.
  static SavedTogether* Open(Engine& engine);
  // The manager saves when the change ends, once however often it joins; onEnd follows the write. A manager
  // asked to save now (rather than a frame or a second later) also commits what it holds first.
  void Join(PersistenceManagerBase& manager, std::function<void()> onEnd = {}, bool now = false);
  // done(landed) runs on the main thread once the change's write has landed or failed, in a later frame; at its
  // end when the change holds nothing to write.
  void AfterWrite(std::function<void(bool)> done);

 private:
  struct Member {
    LifeWatch watch;
    PersistenceManagerBase* manager;
    bool now;
  };
  void RunAfterWrite(bool landed);

  SaveFiles* _files = nullptr;      // null for a change inside another, or without save files
  SavedTogether* _outer = nullptr;  // the change this one is part of
  std::vector<Member> _members;
  std::vector<std::function<void()>> _onEnd;
  std::vector<std::function<void(bool)>> _afterWrite;
  bool _ending = false;
};

}  // namespace bw
