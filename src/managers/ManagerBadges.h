// The badges that say where something about managers waits: a level-up, managers owned but not seen yet (with
// their count), a chest free or for an ad. Each switches its own object on and off and recounts on every event
// that may change its answer.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "engine/text/Text.h"
#include "framework/behaviours/Behaviours.h"
#include "managers/GeneratorManagersModule.h"
#include "managers/ManagerContentPacksModule.h"

namespace bw {

class ManagerCollectionLevelUpNotify : public UiBehaviour {
 public:
  void Describe(Fields& f) override { f.Required("_generatorManagersModule", _generatorManagersModule); }
  void Recount();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Initialize();
  AssetRef<GeneratorManagersModule> _generatorManagersModule;
  std::vector<Subscription> _subscriptions;
  Subscription _initialize;
};

class ManagerCollectionNewNotify : public UiBehaviour {
 public:
  void Describe(Fields& f) override {
    f.Required("_generatorManagersModule", _generatorManagersModule);
    f.Required("_text", _text);
  }
  void Recount();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Initialize();
  AssetRef<GeneratorManagersModule> _generatorManagersModule;
  Ref<Text> _text;
  std::vector<Subscription> _subscriptions;
  Subscription _initialize;
};

class FreeManagerContentPackNotify : public UiBehaviour {
 public:
  void Describe(Fields& f) override { f.Required("_managerContentPacksModule", _managerContentPacksModule); }
  void Recount();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Initialize();
  AssetRef<ManagerContentPacksModule> _managerContentPacksModule;
  Subscription _initialize, _added, _removed;
};

}  // namespace bw
