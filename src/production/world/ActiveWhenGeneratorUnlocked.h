// Scene objects that change with a line's unlock: some appear, others go (a locked room's sign, its furniture).
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class MergeableGeneratorModel;
class MergeableGeneratorController;

class ActiveWhenGeneratorUnlocked : public Component {
 public:
  void Describe(Fields& f) override;
  void SetParts(MergeableGeneratorModel* model, std::vector<Object*> on, std::vector<Object*> off);

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Setup();
  void Switch(bool unlocked);

  AssetRef<MergeableGeneratorModel> _mergeableGeneratorModel;
  std::vector<Ref<Object>> _activeWhenUnlocked, _inactiveWhenUnlocked;
  Handle<MergeableGeneratorController> _mergeableGeneratorController;
  Subscription _setup, _unlock;
  bool _started = false;
};

}  // namespace bw
