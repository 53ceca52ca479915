// The discounts' priority rule and their resumption from the save file.
#include "monetisation/store/InAppPurchasesDiscountsController.h"

#include <algorithm>

#include "framework/time/TimeHelper.h"
#include "monetisation/store/InAppPurchasesModule.h"

namespace bw {

// Runs one controller per discount of the settings and hands each product the first running
// discount that covers it. Init builds the list, resuming discounts whose saved end is still
// ahead, and then checks the whole catalogue. After that, begin and end events arrive at
// AddDiscount and RemoveDiscount, which check the products concerned again before relaying the
// event. The order of _discountsControllers is the priority, so it must stay that of the settings.
InAppPurchasesDiscountsController::InAppPurchasesDiscountsController(InAppPurchasesModule& context)
    : _context(&context) {}

InAppPurchasesDiscountsController::~InAppPurchasesDiscountsController() { Dispose(); }

void InAppPurchasesDiscountsController::Init() {
  InAppPurchasesModule* module = _context.Get();
  if (!module || !module->Settings() || !module->Persistence() || !module->GetEngine()) return;
  auto& persistence = *module->Persistence();
  const InAppPurchasesSaveData& record = persistence.Data();
  Engine& engine = *module->GetEngine();
  auto& time = engine.Service<TimeHelper>();
  const double now = engine.GetTime().realtimeSinceStartup;
  bool save = false;
  // Init can run again; the old controllers go first, so that no discount is run by two.
  Dispose();
  for (Discount& discount : module->Settings()->Discounts()) {
    auto controller = std::make_shared<DiscountController>(*module, discount);
    _discountsControllers.push_back(controller);
    const DiscountData* entry = record.GetDiscountByKey(discount.Key());
    const float endTime = entry ? time.TimestampToRealTime(entry->EndTimestamp()) : 0;
    // With now at 120, a saved end at 300 resumes until 300, while one at 90 is over and the
    // discount starts as if it had no entry.
    if (!entry || endTime <= now) {
      // The |= calls Init even when save is already true; a short-circuiting || would leave later
      // discounts uninitialised.
      save |= controller->Init();
    } else {
      save |= controller->Init(endTime);
    }
    // Subscribed after Init, so a begin raised inside it does not reach AddDiscount; the catalogue
    // check below covers those discounts.
    controller->OnDiscountBegin.Subscribe(*this, &InAppPurchasesDiscountsController::AddDiscount);
    controller->OnDiscountEnd.Subscribe(*this, &InAppPurchasesDiscountsController::RemoveDiscount);
  }
  if (save) persistence.Save();
  CheckProductsDiscounts(Catalogue());
  persistence.Clear();
}

void InAppPurchasesDiscountsController::Dispose() {
  // Products can share ownership of a controller, so emptying the list need not destroy it; each
  // is stopped explicitly first.
  for (auto& controller : _discountsControllers) controller->Dispose();
  _discountsControllers.clear();
}

std::vector<std::shared_ptr<DiscountController>> InAppPurchasesDiscountsController::GetCurrentDiscounts() const {
  std::vector<std::shared_ptr<DiscountController>> running;
  for (const auto& controller : _discountsControllers)
    if (controller->IsActive()) running.push_back(controller);
  return running;
}

std::vector<std::shared_ptr<DiscountController>> InAppPurchasesDiscountsController::GetCurrentDiscountsWithPersistence()
    const {
  auto running = GetCurrentDiscounts();
  std::erase_if(running,
                [](const auto& d) { return d->Model().ActivationMode() != EActivationMode::BeginsWithCondition; });
  return running;
}

// Say the first running discount lists only P and the second lists nothing: for P and Q, P gets
// the first and Q the second. Products that no running discount covers lose theirs.
void InAppPurchasesDiscountsController::CheckProductsDiscounts(const std::vector<InAppPurchaseProduct*>& products) {
  std::vector<InAppPurchaseProduct*> left = products;
  for (const auto& discount : GetCurrentDiscounts()) {
    if (left.empty()) break;
    if (discount->Model().DefineCoveredProducts()) {
      for (const auto& covered : discount->Model().CoveredProducts()) {
        auto it = std::find(left.begin(), left.end(), covered.Get());
        // Either not among the products asked about, or already taken by an earlier discount.
        if (it == left.end()) continue;
        (*it)->ApplyDiscount(discount);
        // Taken even if the product has no discount product and ApplyDiscount ignored the call.
        left.erase(it);
      }
    } else {
      for (auto* product : left) product->ApplyDiscount(discount);
      left.clear();
    }
  }
  for (auto* product : left) product->RemoveDiscount();
}

void InAppPurchasesDiscountsController::AddDiscount(DiscountController& discount) {
  CheckProductsDiscounts(ProductsOf(discount));
  OnDiscountBegin.Raise(discount);
}

void InAppPurchasesDiscountsController::RemoveDiscount(DiscountController& discount) {
  // A full check instead of a plain removal, so another running discount can take over these
  // products.
  CheckProductsDiscounts(ProductsOf(discount));
  OnDiscountEnd.Raise(discount);
}

std::vector<InAppPurchaseProduct*> InAppPurchasesDiscountsController::Catalogue() const {
  std::vector<InAppPurchaseProduct*> products;
  if (auto* module = _context.Get(); module && module->Settings())
    for (const auto& product : module->Settings()->ProductsCatalog())
      if (product) products.push_back(product.Get());
  return products;
}

std::vector<InAppPurchaseProduct*> InAppPurchasesDiscountsController::ProductsOf(DiscountController& discount) const {
  if (!discount.Model().DefineCoveredProducts()) return Catalogue();
  std::vector<InAppPurchaseProduct*> products;
  for (const auto& product : discount.Model().CoveredProducts())
    if (product) products.push_back(product.Get());
  return products;
}

}  // namespace bw
