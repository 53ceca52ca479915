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

// What every badge shares: it waits for its module's initialisation, then subscribes and recounts; its
// subscriptions end with it.
template <class M>
class ManagerBadge : public UiBehaviour {
 public:
  virtual void Recount() = 0;

 protected:
  void Start() override;
  void OnDestroy() override;
  // Subscribes whatever may change the badge's answer; the module is initialised and has its controller.
  virtual void Subscribe(M& module) = 0;
  void Keep(Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }
  void Show(bool shown);
  AssetRef<M> _module;

 private:
  std::vector<Subscription> _subscriptions;
  Subscription _initialize;
};

class ManagerCollectionLevelUpNotify : public ManagerBadge<GeneratorManagersModule> {
 public:
  void Describe(Fields& f) override { f.Required("_generatorManagersModule", _module); }
  void Recount() override;

 private:
  void Subscribe(GeneratorManagersModule& module) override;
};

class ManagerCollectionNewNotify : public ManagerBadge<GeneratorManagersModule> {
 public:
  void Describe(Fields& f) override {
    f.Required("_generatorManagersModule", _module);
    f.Required("_text", _text);
  }
  void Recount() override;

 private:
  void Subscribe(GeneratorManagersModule& module) override;
  Ref<Text> _text;
};

class FreeManagerContentPackNotify : public ManagerBadge<ManagerContentPacksModule> {
 public:
  void Describe(Fields& f) override { f.Required("_managerContentPacksModule", _module); }
  void Recount() override;

 private:
  void Subscribe(ManagerContentPacksModule& module) override;
};

}  // namespace bw
