// SortGroup: puts an object's subtree in a draw group; higher groups draw later (the HUD canvas over the world).
#pragma once
#include "engine/scene/Component.h"

namespace bw {

class SortGroup : public Component {
 public:
  void Describe(Fields& fields) override;
  SortGroup* AsSortGroup() final { return this; }
  int Order() const { return _order; }
  void SetOrder(int order);

 private:
  int _order = 0;
};

}  // namespace bw
