// Starting and stopping a figure's particles with the skill.
#include "managers/ManagerSkillEffect.h"

namespace bw {

BW_COMPONENT(ManagerSkillEffect, "ManagerSkillEffect");

void ManagerSkillEffect::SetSkillActive(bool value) {
  for (auto& particles : _particleSystems) {
    if (!particles) continue;
    if (value) {
      particles->Play();
    } else {
      particles->Stop();
    }
  }
}

}  // namespace bw
