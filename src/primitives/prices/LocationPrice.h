// LocationPrice: a restaurant location's price as the framework sees it, made of any price of the primitives.
#pragma once
#include <memory>

#include "framework/modules/PurchasePrice.h"
#include "primitives/holders/Blocks.h"

namespace bw {

class LocationPrice : public IPurchasePrice, public Owner {
 public:
  LocationPrice() = default;
  explicit LocationPrice(std::unique_ptr<IPrice> price);
  ~LocationPrice() override;
  void Describe(Fields& fields) override;

  IPrice* Price() const { return _price.get(); }
  bool CanPay() override;
  void Pay() override;
  std::string PriceString() override;

 private:
  // The framework listens to OnCanPayChange directly, so the inner price is followed from the start.
  void Watch();
  std::unique_ptr<IPrice> _price;
  Subscription _canPay;
};

}  // namespace bw
