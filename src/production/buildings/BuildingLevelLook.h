// Lets a building's look grow grander with its level: each listed decoration shows from its own level on.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class BuildingLevelLook : public UiBehaviour {
 public:
  struct Decoration : Describable {
    Ref<Object> _object;
    int32_t _fromLevel = 2;
    void Describe(Fields& f) override {
      f.Required("_object", _object);
      f("_fromLevel", _fromLevel);
    }
  };
  void Describe(Fields& f) override { f("_decorations", _decorations); }
  void ShowLevel(int level);

 private:
  std::vector<Decoration> _decorations;
};

}  // namespace bw
