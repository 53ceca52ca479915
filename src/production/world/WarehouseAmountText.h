// The stock of a warehouse (the kitchen's pass, the loading bay's counter) shown in the world.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class Text;
class WarehouseModel;
class WarehouseController;

class WarehouseAmountText : public Component {
 public:
  void Describe(Fields& f) override;
  void SetParts(WarehouseModel* model, Text* text);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Show();

  AssetRef<WarehouseModel> _warehouseModel;
  Ref<Text> _text;
  // Empty once production has disposed of the warehouse: the text then keeps its last amount.
  Handle<WarehouseController> _warehouseController;
  Subscription _change;
};

}  // namespace bw
