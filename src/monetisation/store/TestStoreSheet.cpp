// The sandbox's payment sheet.
#include "monetisation/store/TestStoreSheet.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/text/Localization.h"

namespace bw {

// Collects one answer for a sandbox purchase. Show must come first, as it stores the sandbox that
// waits; the three actions and the back key then lead to Reply, which passes the answer on and
// destroys the sheet. A non-null _store doubles as the sign that an answer is still owed.
BW_COMPONENT(TestStoreSheet, "TestStoreSheet");

void TestStoreSheet::Describe(Fields& fields) {
  fields("_productText", _productText);
  fields("_priceText", _priceText);
  fields.Action("Pay", [this] { Reply(SandboxStore::Answer::Pay); });
  fields.Action("Cancel", [this] { Reply(SandboxStore::Answer::Cancel); });
  fields.Action("Decline", [this] { Reply(SandboxStore::Answer::Decline); });
}

void TestStoreSheet::Show(SandboxStore& store, const std::string& productKey, const std::string& price) {
  _store = &store;
  GetEngine().Service<Input>().SetBackFocus(this);
  if (_productText) _productText->SetTerm("Product_" + productKey);
  if (_priceText) _priceText->SetParameter("PRICE", price);
}

void TestStoreSheet::Reply(SandboxStore::Answer answer) {
  // The pointer is cleared before the answer goes out, so OnDestroy, which follows from the
  // Destroy below, finds null and sends no second answer.
  if (auto* store = std::exchange(_store, nullptr)) store->Reply(answer);
  GetEngine().Destroy(GetObject());
}

void TestStoreSheet::Update() {
  if (_store && GetEngine().Service<Input>().BackPressed(*this)) Reply(SandboxStore::Answer::Cancel);
}

void TestStoreSheet::OnDestroy() {
  // A sheet that goes unanswered (the game quits) leaves the purchase cancelled, as closing a real sheet does.
  if (auto* store = std::exchange(_store, nullptr)) store->Reply(SandboxStore::Answer::Cancel);
}

}  // namespace bw
