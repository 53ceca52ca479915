// Runs every discount of the settings and decides which one each product gets: the first running discount, in
// the settings' order, that covers it. Running condition discounts are saved with their end, so they resume.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "monetisation/store/Discount.h"

namespace bw {

class InAppPurchaseProduct;

class InAppPurchasesDiscountsController : public Owner {
 public:
  explicit InAppPurchasesDiscountsController(InAppPurchasesModule& context);
  ~InAppPurchasesDiscountsController() override;
  void Init();
  void Dispose();
  // Empty before Init, after Dispose and without discounts.
  std::vector<std::shared_ptr<DiscountController>> GetCurrentDiscounts() const;
  std::vector<std::shared_ptr<DiscountController>> GetCurrentDiscountsWithPersistence() const;
  const std::vector<std::shared_ptr<DiscountController>>& DiscountsControllers() const { return _discountsControllers; }
  void CheckProductsDiscounts(const std::vector<InAppPurchaseProduct*>& products);
  void AddDiscount(DiscountController& discount);
  void RemoveDiscount(DiscountController& discount);
  // Raised for discounts that begin or end after initialisation.
  Event<DiscountController&> OnDiscountBegin;
  Event<DiscountController&> OnDiscountEnd;

 private:
  std::vector<InAppPurchaseProduct*> Catalogue() const;
  std::vector<InAppPurchaseProduct*> ProductsOf(DiscountController& discount) const;

  Handle<InAppPurchasesModule> _context;
  std::vector<std::shared_ptr<DiscountController>> _discountsControllers;
};

}  // namespace bw
