// FrameworkContext: the device services the framework reads (files, preferences, reachability), handed over by
// the application so that tests and the playtest can give their own.
#pragma once
#include "engine/scene/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Preferences.h"
#include "platform/Reachability.h"

namespace bw {

class FrameworkContext : public EngineService {
 public:
  FrameworkContext(FileSystem& files, Preferences& preferences, Reachability* reachability = nullptr)
      : _files(files), _preferences(preferences), _reachability(reachability) {}

  FileSystem& Files() const { return _files; }
  Preferences& Prefs() const { return _preferences; }
  // No reachability service means the device is taken as online.
  bool InternetReachable() const { return !_reachability || _reachability->Current() != Reach::NotReachable; }

 private:
  FileSystem& _files;
  Preferences& _preferences;
  Reachability* _reachability;
};

}  // namespace bw
