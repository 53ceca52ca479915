// The root of a manager's figure beside its line: its particles play while the manager's skill is on.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/ParticleSystem.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class ManagerSkillEffect : public UiBehaviour {
 public:
  void Describe(Fields& f) override { f("_particleSystems", _particleSystems); }
  void SetSkillActive(bool value);

 private:
  std::vector<Ref<ParticleSystem>> _particleSystems;
};

}  // namespace bw
