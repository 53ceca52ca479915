// The warehouse's amount, rounded to whole goods with its thousands suffix, after every change.
#include "production/world/WarehouseAmountText.h"

#include "engine/text/Text.h"
#include "framework/format/BigNumbersHelper.h"
#include "framework/format/NumberCulture.h"
#include "production/lines/WarehouseModel.h"

namespace bw {

// Redraws a text from a warehouse controller's current amount. Start reaches the controller
// through the model, subscribes one redraw to its amount changes and another to number-culture
// changes, then draws once so the text doesn't wait for either event.
BW_COMPONENT(WarehouseAmountText, "WarehouseAmountText");

void WarehouseAmountText::Describe(Fields& f) {
  f.Required("_warehouseModel", _warehouseModel);
  f.Required("_text", _text);
}

void WarehouseAmountText::SetParts(WarehouseModel* model, Text* text) {
  _warehouseModel.Set(model);
  _text.Set(text);
}

void WarehouseAmountText::Start() {
  WarehouseModel* model = _warehouseModel.Get();
  if (!model) return;
  WarehouseController& warehouse = model->GetController();
  _warehouseController.Reset(&warehouse);
  // The event's arguments are ignored: Show reads the amount afresh from the controller, so a
  // culture change, which brings no amount, can share the same path.
  _change = warehouse.OnAmountChange.Subscribe(*this, [this](WarehouseController&, double) { Show(); });
  GetEngine().Service<NumberCulture>().OnChanged.Subscribe(*this, [this] { Show(); });
  Show();
}

void WarehouseAmountText::Show() {
  WarehouseController* warehouse = _warehouseController.Get();
  if (!warehouse || !_text) return;
  _text->SetText(BigNumbersHelper::FormatWithSuffix(warehouse->CurrentAmount(), false));
}

void WarehouseAmountText::OnDestroy() { _change.Remove(); }

}  // namespace bw
