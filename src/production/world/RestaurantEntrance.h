// The way from the boot screen into the restaurants: its action switches on the objects that start the first
// scene's bootstrap, so the saved restaurant opens once per run.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"

namespace bw {

class RestaurantEntrance : public Component {
 public:
  void Describe(Fields& f) override {
    f("_activate", _activate);
    f.Action("Open", [this] { Open(); });
  }
  void Open() {
    for (auto& object : _activate)
      if (object) object->SetActive(true);
  }

 private:
  std::vector<Ref<Object>> _activate;
};

}  // namespace bw
