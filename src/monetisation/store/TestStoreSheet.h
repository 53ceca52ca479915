// TestStoreSheet: the sandbox store's own payment sheet, over everything. It says that nothing is charged, names
// the product and its price, and answers the store with the player's choice: pay, cancel, or a declined payment.
// The back key cancels, as it closes a real store's sheet, and reaches nothing below it.
#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"
#include "engine/text/LocalizedText.h"
#include "platform/desktop/SandboxStore.h"

namespace bw {

class TestStoreSheet : public Component {
 public:
  void Describe(Fields& fields) override;
  // productKey names the product's term, "Product_" + key.
  void Show(SandboxStore& store, const std::string& productKey, const std::string& price);
  void Reply(SandboxStore::Answer answer);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  Ref<LocalizedText> _productText;
  Ref<LocalizedText> _priceText;
  SandboxStore* _store = nullptr;
};

}  // namespace bw
