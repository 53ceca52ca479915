// The save files that the shipped modules keep, and an empty record of each file's kind, found as the game finds
// them: from the content's module lists.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ManualClock.h"
#include "framework/locations/MultiManagementModule.h"
#include "framework/modules/ModulesManager.h"

namespace bw::test {

// The save files that the shipped modules keep, by name (those of the first scene's list and of every
// restaurant's), read from the content as the game reads it.
class SaveKinds {
 public:
  SaveKinds() {
    _assets.AddRoot(BRASSWICK_CONTENT_DIR);
    std::vector<std::string> lists{"FirstSceneModules"};
    if (auto* locations = _assets.LoadNow<MultiManagementSettings>("MultiManagementSettings"))
      for (const auto& location : locations->Locations())
        if (location.Scene()) lists.push_back(location.Scene()->Get().SceneName + "Modules");
    for (const auto& name : lists)
      if (auto* list = _assets.LoadNow<ModulesManager>(name))
        for (Module* module : list->Modules())
          if (std::string file = module->SaveFileName(); !file.empty()) _modules[file] = module;
  }
  // An empty record of the file's kind, or null for a file no module keeps.
  std::unique_ptr<Describable> RecordOf(const std::string& file) const {
    auto it = _modules.find(file);
    return it == _modules.end() ? nullptr : it->second->NewSaveRecord();
  }
  size_t Count() const { return _modules.size(); }
  std::vector<std::string> Files() const {
    std::vector<std::string> files;
    for (const auto& [file, module] : _modules) files.push_back(file);
    return files;
  }

 private:
  ManualClock _clock;
  Engine _engine{_clock};
  Assets& _assets = _engine.AddService<Assets>(_engine);
  std::map<std::string, Module*> _modules;
};

}  // namespace bw::test
