// The little of a price that the framework needs (the locations' prices): can it be paid, pay it, and hear
// when that changes. The primitives' prices implement it.
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace bw {

class IPurchasePrice : public Describable {
 public:
  void Describe(Fields&) override {}
  Event<IPurchasePrice&, bool> OnCanPayChange;
  virtual bool CanPay() = 0;
  virtual void Pay() = 0;
  virtual std::string PriceString() = 0;
};

}  // namespace bw
